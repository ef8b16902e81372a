; Paddle charging across a frame change: the capacitors are released at
; cycle 8 of the line before vertical sync starts, four lines before the
; frame ends; in the next frame rows 0-39 each read INPT0 at cycle 3 and
; write it to COLUBK at cycle 6. Row j reads it 76 * (42 + j) - 5 cycles
; after the release. The capacitors are dumped again after row 39. After
; power-on they are not dumped, so the write in frame 1 releases nothing:
; frame 3 is the first to show the timing from a release write.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

        org $F000

start   START_UP
        sta WSYNC

frame   lda #0
        sta VBLANK      ; cycle 8: released
        VERTICAL_SYNC
        WAIT_LINES 37
        ldy #40
rows    sta WSYNC       ; rows 0-39
        lda INPT0
        sta COLUBK
        dey
        bne rows
        lda #$80
        sta VBLANK
        WAIT_LINES 20
        jmp frame

        VECTORS start
