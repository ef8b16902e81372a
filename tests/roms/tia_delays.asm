; Write delays of COLUBK (none), GRP0 and REFP0 (1 clock) and NUSIZ0
; (12 clocks), each seen in the columns a mid-line write splits; an HMOVE
; on the line above the window, whose blank falls on row 0, and one whose
; blank outlasts a write at column 4. Player 0 is at 30. Window row r is
; frame line 38 + r; each line notes its row.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

        org $F000

start   START_UP
frame   COLOURS
        VERTICAL_SYNC
        WAIT_LINES 37
        sta HMOVE       ; line 37, cycle 3: outside the window
        sta WSYNC

        SLEEP 28
        sta RESP0               ; row 0, cycle 31: 30
        sta WSYNC
        lda #$4A
        SLEEP 31
        sta COLUBK              ; row 1, cycle 36 (hpos 108): from column 40
        sta WSYNC
        lda #BK
        sta COLUBK
        sta WSYNC               ; row 2
        lda #$FF
        sta GRP0
        lda #0
        SLEEP 24
        sta GRP0                ; row 3, cycle 34: drawn up to column 34
        sta WSYNC
        lda #$F0
        sta GRP0
        lda #8
        SLEEP 24
        sta REFP0               ; row 4, cycle 34: reflected from column 35
        sta WSYNC
        lda #0
        sta REFP0
        sta GRP0
        sta WSYNC               ; row 5
        lda #1
        sta NUSIZ0
        lda #$FF
        sta GRP0
        lda #0
        SLEEP 20
        sta NUSIZ0              ; row 6, cycle 35: two copies up to column 48
        sta WSYNC
        lda #0
        sta GRP0
        sta WSYNC               ; row 7
        sta HMOVE               ; row 8, cycle 3: blank pending
        lda #$4A
        SLEEP 16
        sta COLUBK              ; cycle 24 (hpos 72): columns 4-7 still blank
        sta WSYNC
        lda #BK
        sta COLUBK
        sta WSYNC               ; row 9

        WAIT_LINES 20
        jmp frame

        VECTORS start
