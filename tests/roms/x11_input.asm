; Input test cartridge: shows what the console reads from its inputs.
; 262 scanlines. The picture starts with 18 bands of 5 lines, one per input
; bit: SWCHA bits 7 to 0, SWCHB bits 7 to 0, INPT4 bit 7, INPT5 bit 7. A band
; is light grey ($0E) when its bit reads 1 and green ($C6) when it reads 0.
; Below them, every line shows INPT0 bit 7 as read at the start of the line
; before it, in the same colours: the paddle capacitors are released at the
; first visible line, so the line where the colour turns grey tells the
; paddle 0 resistance.

        processor 6502
        include "vcs.inc"
        include "frame.inc"
        include "x11_frame.inc"

bands   = $80           ; 18 band colours
BAND_LINES   = 5
PADDLE_LINES = 192 - 18 * BAND_LINES
ONE     = $0E
ZERO    = $C6

        org $F000

start   CLEAR_START

frame   VERTICAL_BLANK $82      ; paddle capacitors held discharged

        lda SWCHA
        ldx #0
        jsr spread
        lda SWCHB
        jsr spread
        lda INPT4
        jsr bit7
        lda INPT5
        jsr bit7

        PICTURE_START

        SHOW_BANDS 18

        ldy #PADDLE_LINES
paddle  lda #ONE
        bit INPT0
        bmi charged
        lda #ZERO
charged sta WSYNC
        sta COLUBK
        dey
        bne paddle

        OVERSCAN $82
        jmp frame

; Stores the colours of the eight bits of A, bit 7 first, from bands + X.
spread  ldy #8
sbit    asl
        pha
        lda #ONE
        bcs sone
        lda #ZERO
sone    sta bands,x
        inx
        pla
        dey
        bne sbit
        rts

; Stores the colour of bit 7 of A at bands + X.
bit7    asl
        lda #ONE
        bcs bone
        lda #ZERO
bone    sta bands,x
        inx
        rts

        VECTORS start
