; Audio registers. Frames are 262 lines; line 0 (the line of the frame-
; ending VSYNC write, at cycle 5) writes AUDC0, AUDC1, AUDF0, AUDF1, AUDV0
; and AUDV1 at cycles 10, 15, 20, 25, 30 and 35, AUDV1 through its mirror
; at $5A.

        processor 6502
        include "vcs.inc"

        org $F000

start   sei
        cld
        ldx #$FF
        txs

frame   sta WSYNC
        lda #2
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC       ; cycle 5 of line 0
        lda #$11
        sta AUDC0
        lda #$22
        sta AUDC1
        lda #$33
        sta AUDF0
        lda #$44
        sta AUDF1
        lda #$55
        sta AUDV0
        lda #$FF
        sta $5A         ; AUDV1
        ldx #250
wait    sta WSYNC       ; lines 1-250
        dex
        bne wait
        REPEAT 7
        sta WSYNC       ; lines 251-257
        REPEND
        jmp frame       ; line 258 starts at its WSYNC

        org $FFFC
        .word start, start
