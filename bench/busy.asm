; A busy kernel for the frame benchmark: every one of the 192 picture lines
; moves all five objects with HMOVE and rewrites every colour, both player
; graphics and the whole playfield, so each line is drawn in many short
; runs with all objects enabled. 262 lines per frame, NTSC.
        processor 6502
        include "vcs.inc"

counter = $80

        org $F000
start   sei
        cld
        ldx #$FF
        txs
        lda #0
clear   sta 0,x
        dex
        bne clear
        lda #$03                ; three close copies of each player and missile
        sta NUSIZ0
        sta NUSIZ1
        lda #$31                ; reflected playfield, 8-pixel ball
        sta CTRLPF
        lda #2
        sta ENAM0
        sta ENAM1
        sta ENABL

frame   lda #2
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        ldx #37
vblank  sta WSYNC
        dex
        bne vblank
        sta VBLANK
        inc counter
        ldx counter
        ldy #192

line    sta WSYNC
        sta HMOVE
        stx COLUBK
        sty COLUP0
        stx COLUP1
        sty COLUPF
        stx GRP0
        sty GRP1
        stx PF0
        sty PF1
        stx PF2
        txa
        and #$F0
        sta HMP0
        sta HMM1
        eor #$F0
        sta HMP1
        sta HMM0
        sta HMBL
        inx
        dey
        bne line

        lda #2
        sta VBLANK
        ldx #30
overscan sta WSYNC
        dex
        bne overscan
        jmp frame

        org $FFFC
        .word start
        .word start
