; Keypad test cartridge: shows the twelve keys of each keypad as 24 bands
; of 5 lines, left keypad first, row by row (1 2 3 / 4 5 6 / 7 8 9 / * 0 #),
; so band n is the key of event 32 + n. 262 scanlines. Each frame selects
; one keypad row at a time on both ports through port A and reads the
; columns: INPT0, INPT1, INPT4 on the left, INPT2, INPT3, INPT5 on the
; right. A band is light grey ($0E) when its input reads 1 and green ($C6)
; when it reads 0, so a pressed key shows green. With booster grips in the
; ports every row shows the same three inputs: pin 9, pin 5, fire.

        processor 6502
        include "vcs.inc"
        include "frame.inc"
        include "x11_frame.inc"

bands   = $80           ; 24 band colours
BAND_LINES = 5
ONE     = $0E
ZERO    = $C6

        org $F000

start   CLEAR_START
        lda #$FF        ; port A drives the keypad rows
        sta SWACNT

frame   VERTICAL_BLANK 2        ; the keypad columns read with the dump off

        ldy #0          ; keypad row
        ldx #0          ; its first left band
row     lda rowSelect,y
        sta SWCHA
        lda INPT0
        jsr store
        lda INPT1
        jsr store
        lda INPT4
        jsr store
        txa             ; the right keypad's bands are 12 further on
        clc
        adc #9
        tax
        lda INPT2
        jsr store
        lda INPT3
        jsr store
        lda INPT5
        jsr store
        txa
        sec
        sbc #12
        tax
        iny
        cpy #4
        bne row

        PICTURE_START

        SHOW_BANDS 24

        lda #0
        ldy #192 - 24 * BAND_LINES
rest    sta WSYNC
        sta COLUBK
        dey
        bne rest

        OVERSCAN 2
        jmp frame

; Stores the colour of bit 7 of A at bands + X and steps X.
store   asl
        lda #ONE
        bcs high
        lda #ZERO
high    sta bands,x
        inx
        rts

; Row r is selected on both ports while port A bit 4 + r (left) and bit r
; (right) are low.
rowSelect .byte $EE, $DD, $BB, $77

        VECTORS start
