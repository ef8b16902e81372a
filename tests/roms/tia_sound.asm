; Audio registers. Frames are 262 lines; line 0 (the line of the frame-
; ending VSYNC write, at cycle 5) writes AUDC0, AUDC1, AUDF0, AUDF1, AUDV0
; and AUDV1 at cycles 10, 15, 20, 25, 30 and 35, AUDV1 through its mirror
; at $5A.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

        org $F000

start   START_UP
frame   VERTICAL_SYNC   ; line 0, from cycle 5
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
        WAIT_LINES 200
        WAIT_LINES 58   ; line 258; sync starts on line 259
        jmp frame

        VECTORS start
