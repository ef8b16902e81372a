; Paddle charging across a frame change: the capacitors are released at
; cycle 12 of the line before vertical sync starts, four lines before the
; frame ends; in the next frame rows 0-39 each read INPT0 at cycle 3 and
; write it to COLUBK at cycle 6. Row j reads it 76 * (42 + j) - 9 cycles
; after the release. The capacitors are dumped again after row 39. After
; power-on they are not dumped, so the write in frame 1 releases nothing:
; frame 3 is the first to show the timing from a release write.

        processor 6502
        include "vcs.inc"

        org $F000

start   sei
        cld
        ldx #$FF
        txs
        sta WSYNC

frame   lda #0
        sta VBLANK      ; cycle 12: released
        sta WSYNC
        lda #2
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC       ; cycle 5: line 0
        ldx #37
vblank  sta WSYNC
        dex
        bne vblank
        ldy #40
rows    sta WSYNC       ; rows 0-39
        lda INPT0
        sta COLUBK
        dey
        bne rows
        lda #$80
        sta VBLANK
        ldx #20
over    sta WSYNC
        dex
        bne over
        jmp frame

        org $FFFC
        .word start, start
