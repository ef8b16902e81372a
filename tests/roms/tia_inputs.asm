; Input registers. VBLANK bit 7 holds the paddle capacitors discharged
; until cycle 5 of the line before the window. Then every line reads, at
; fixed cycles, INPT0 (cycle 3), INPT1 (43), INPT4 (49), INPT5 (55) and
; INPT2 (61), and writes each value to COLUBK, so that the bands from
; columns 0, 70, 88, 106 and 124 show them: D7 from the input, the low bits
; the register number (the operand byte read before). After rows 0-40 the
; capacitors are dumped again for rows 41-44.

        processor 6502
        include "vcs.inc"

        MAC SLEEP
        IF [{1}] & 1
        bit $80
        REPEAT ([{1}] - 3) / 2
        nop
        REPEND
        ELSE
        REPEAT [{1}] / 2
        nop
        REPEND
        ENDIF
        ENDM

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

start   sei
        cld
        ldx #$FF
        txs

frame   lda #$80
        sta VBLANK      ; dump the capacitors
        lda #2
        sta WSYNC
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        ldx #36
vblank  sta WSYNC
        dex
        bne vblank
        sta WSYNC       ; line 37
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

        ldx #20
over    sta WSYNC
        dex
        bne over
        jmp frame

        org $FFFC
        .word start, start
