; Frame timing and blanking. Vertical sync is set at cycle 8 of a line and
; cleared 75 cycles later (225 clocks: too early to end the frame), set
; again at cycle 12 and cleared exactly 228 clocks after that, which ends
; the frame: that line is line 0. Every line k from 1 to 258 writes 2k
; (mod 256) to COLUBK at cycle 3, so the window row r (line 38 + r) shows
; colour 76 + 2r. Line 100 shows the playfield on columns 0-3, in COLUPF as
; set once at power-on, and sets VBLANK bit 1 at cycle 40; line 101 clears
; it at cycle 30. Frames alternate between 263 lines (one extra line before
; the set; the first full frame) and 262 lines.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

odd     = $80           ; 1 in a frame that gets the extra line

        org $F000

start   START_UP
        lda #0
        sta odd
        lda #$C6
        sta COLUPF      ; never written again
        sta WSYNC

frame   lda #2
        sta VSYNC       ; cycle 8
        SLEEP 70
        lda #0
        sta VSYNC       ; cycle 7 of the next line: 225 clocks, no frame end
        lda #2
        sta VSYNC       ; cycle 12: sync again
        SLEEP 71
        lda #0
        sta VSYNC       ; cycle 12 of the next line: the frame ends, line 0

        ldx #2
        ldy #99
lines1  sta WSYNC       ; lines 1-99
        stx COLUBK
        inx
        inx
        dey
        bne lines1
        sta WSYNC       ; line 100
        stx COLUBK
        inx
        inx
        lda #$10
        sta PF0         ; columns 0-3 of this line only
        lda #2
        SLEEP 23
        sta VBLANK      ; cycle 40
        sta WSYNC       ; line 101
        stx COLUBK
        inx
        inx
        lda #0
        sta PF0
        SLEEP 15
        sta VBLANK      ; cycle 30
        ldy #157
lines2  sta WSYNC       ; lines 102-258
        stx COLUBK
        inx
        inx
        dey
        bne lines2

        lda odd
        eor #1
        sta odd
        beq even
        sta WSYNC       ; the extra line
even    sta WSYNC
        sta WSYNC
        jmp frame

        VECTORS start
