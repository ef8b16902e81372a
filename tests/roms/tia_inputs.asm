; Input registers. VBLANK bit 7 holds the paddle capacitors discharged
; until cycle 5 of the line before the window. Then every line reads, at
; fixed cycles, INPT0 (cycle 3), INPT1 (43), INPT4 (49), INPT5 (55) and
; INPT2 (61), and writes each value to COLUBK, so that the bands from
; columns 0, 70, 88, 106 and 124 show them: D7 from the input, the low bits
; the register number (the operand byte read before). After rows 0-40 the
; capacitors are dumped again for rows 41-44.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

; From the start of a line: the five reads and writes, up to cycle 64.
        MAC SAMPLE
        lda INPT0
        sta COLUBK
        SLEEP 34
        lda INPT1
        sta COLUBK
        lda INPT4
        sta COLUBK
        lda INPT5
        sta COLUBK
        lda INPT2
        sta COLUBK
        ENDM

        org $F000

start   START_UP
frame   lda #$80
        sta VBLANK      ; dump the capacitors
        VERTICAL_SYNC
        WAIT_LINES 37
        lda #0
        sta VBLANK      ; cycle 5: the capacitors start charging

        ldy #40
rows    sta WSYNC       ; rows 0-39
        SAMPLE
        dey
        bne rows
        sta WSYNC       ; row 40
        SAMPLE
        lda #$80
        sta VBLANK      ; cycle 69: dumped again
        ldy #4
dumped  sta WSYNC       ; rows 41-44
        SAMPLE
        dey
        bne dumped

        WAIT_LINES 20
        jmp frame

        VECTORS start
