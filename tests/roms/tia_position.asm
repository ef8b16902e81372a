; Object positions by the cycle of the reset write. Each case takes a few
; lines of the window: the line of the reset, then a line with the object
; shown, then one with it hidden again (the mid-line player resets take a
; setup line first). Window row r is frame line 38 + r; the row of every
; case is noted beside it. All positions follow from the processor cycle at
; which a store ends: the write sees the cycle count of its end.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

; On a new line, a store to register {1} ending at cycle {2}; then the next line.
        MAC RESAT
        SLEEP [{2}] - 3
        sta {1}
        sta WSYNC
        ENDM

; HMOVE ending at cycle {1}, then a store to register {2} ending at cycle {3}.
        MAC HMRES
        SLEEP [{1}] - 3
        sta HMOVE
        SLEEP [{3}] - [{1}] - 3
        sta {2}
        sta WSYNC
        ENDM

        org $F000

start   START_UP
frame   COLOURS
        VERTICAL_SYNC
        WAIT_LINES 38   ; row 0, from cycle 0

; RESP0 and RESP1: hblank gives 3, later (hpos - 63) mod 160.
        RESAT RESP0, 3          ; row 0, shown on row 1 at 3
        SHOW GRP0, $FF
        RESAT RESP0, 21         ; row 3 (hpos 63), row 4 at 3
        SHOW GRP0, $FF
        RESAT RESP0, 23         ; row 6 (hpos 69), row 7 at 6
        SHOW GRP0, $FF
        RESAT RESP0, 40         ; row 9, row 10 at 57
        SHOW GRP0, $FF
        RESAT RESP0, 73         ; row 12, row 13 at 156 (wraps to 0-3)
        SHOW GRP0, $FF
        RESAT RESP1, 40         ; row 15, row 16 at 57
        SHOW GRP1, $FF

; RESM0, RESM1, RESBL: hblank gives 2, later (hpos - 64) mod 160.
        RESAT RESM0, 3          ; row 18, row 19 at 2
        SHOW ENAM0, 2
        RESAT RESM0, 40         ; row 21, row 22 at 56
        SHOW ENAM0, 2
        RESAT RESM1, 73         ; row 24, row 25 at 155
        SHOW ENAM1, 2
        RESAT RESBL, 30         ; row 27, row 28 at 26
        SHOW ENABL, 2
        RESAT RESBL, 21         ; row 30 (hpos 63), row 31 at 2
        SHOW ENABL, 2

; Resets a fixed number of clocks after an HMOVE (no motion: all nibbles 0).
; Every HMOVE here is early enough to blank columns 0-7 of its line.
        HMRES 3, RESM0, 23      ; row 33, d 60 at hpos 69: row 34 at 8
        SHOW ENAM0, 2
        HMRES 3, RESM1, 6       ; row 36, d 9 at hpos 18: row 37 at 3
        SHOW ENAM1, 2
        HMRES 5, RESBL, 23      ; row 39, d 54 at hpos 69: row 40 at 10
        SHOW ENABL, 2
        HMRES 3, RESBL, 6       ; row 42, d 9 at hpos 18: row 43 at 3
        SHOW ENABL, 2
        HMRES 3, RESBL, 10      ; row 45, d 21 at hpos 30: row 46 at 6
        SHOW ENABL, 2
        HMRES 3, RESBL, 9       ; row 48, d 18 at hpos 27: row 49 at 5
        SHOW ENABL, 2
        HMRES 3, RESBL, 21      ; row 51, d 54 at hpos 63: row 52 at 2
        SHOW ENABL, 2
        SLEEP 75                ; row 54: the HMOVE ends at cycle 2 of row 55
        sta HMOVE
        SLEEP 15
        sta RESBL               ; row 55, d 54 at hpos 60: row 56 at 10
        sta WSYNC
        SHOW ENABL, 2

; RESM0 and RESBL draw 8 clocks late: an 8-pixel object moved from 11 to 86
; at hpos 150 still shows at 11, and at 86 only from column 90 on.
        lda #$30
        sta NUSIZ0
        RESAT RESM0, 25 - 5     ; row 58: M0 at 11, 8 wide
        lda #2
        sta ENAM0
        RESAT RESM0, 50 - 5     ; row 59: 11-18 and 90-93
        lda #0
        sta ENAM0
        sta NUSIZ0
        sta WSYNC               ; row 60
        lda #$30
        sta CTRLPF
        RESAT RESBL, 25 - 5     ; row 61: ball at 11, 8 wide
        lda #2
        sta ENABL
        RESAT RESBL, 50 - 5     ; row 62: 11-18 and 90-93
        lda #0
        sta ENABL
        sta CTRLPF
        sta WSYNC               ; row 63

; RESP0 while player 0 (at 39) is being drawn.
        RESAT RESP0, 34         ; row 64: P0 at 39
        lda #$FF
        sta GRP0
        RESAT RESP0, 36 - 5     ; row 65: to 45, within the copy: 39-46
        SHOW GRP0, $FF          ; row 66: 45-52
        RESAT RESP0, 34         ; row 68
        lda #$FF
        sta GRP0
        RESAT RESP0, 35 - 5     ; row 69: to 42, at the copy's start: 42-49
        SHOW GRP0, $FF          ; row 70: 42-49
        RESAT RESP0, 34         ; row 72
        lda #$FF
        sta GRP0
        RESAT RESP0, 41 - 5     ; row 73: to 60, past the copy: 39-46
        SHOW GRP0, $FF          ; row 74: 60-67
; A NUSIZ0 write just after the reset shows the first copy again.
        lda #7
        sta NUSIZ0
        RESAT RESP0, 34 - 5     ; row 76: quad-width P0 at 39
        lda #$FF
        sta GRP0
        lda #7
        SLEEP 50
        sta RESP0               ; row 77: to 117 at cycle 60
        sta NUSIZ0              ; cycle 63, drawn from column 133
        sta WSYNC
        SHOW GRP0, $FF          ; row 78: 118-149

; RESP0 with two copies (NUSIZ0 1) at 99, the second at 115: into the start
; of the second copy, into its body, past it.
        lda #1
        sta NUSIZ0
        RESAT RESP0, 54 - 5     ; row 80: P0 at 99
        lda #$FF
        sta GRP0
        RESAT RESP0, 60 - 5     ; row 81: to 117 at hpos 180
        SHOW GRP0, $FF          ; row 82: 117-124, 133-140
        RESAT RESP0, 54         ; row 84
        lda #$FF
        sta GRP0
        RESAT RESP0, 62 - 5     ; row 85: to 123 at hpos 186
        SHOW GRP0, $FF          ; row 86: 123-130, 139-146
        RESAT RESP0, 54         ; row 88
        lda #$FF
        sta GRP0
        RESAT RESP0, 64 - 5     ; row 89: to 129 at hpos 192
        SHOW GRP0, $FF          ; row 90: 129-136, 145-152
        lda #0
        sta NUSIZ0

        WAIT_LINES 20
        jmp frame

        VECTORS start
