; Collision latches. All six objects can cover column 83: P0 and P1 at 81
; (8 wide), M0, M1 and the ball at 83, the playfield by PF0 bit 4 (columns
; 80-83). Each case takes four lines: one with its objects on, one with all
; off, a report line and a line that restores the background and clears
; the latches. The report line reads CXM0P to CXPPMM in order and writes
; each value to COLUBK, so columns 4, 22, 40, ... 130 start 18-pixel bands
; in the colour read: D7 and D6 from the latches, the low bits the operand
; byte that crossed the bus before the read (the register number). The last
; case overlaps only left of column 8.
; Window row r is frame line 38 + r; each case notes its rows.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

; One line with GRP0, ENAM0, GRP1, ENAM1, ENABL, PF0 = {1} to {6}.
        MAC OVERLAP
        lda #{6}
        sta PF0
        lda #{1}
        sta GRP0
        lda #{2}
        sta ENAM0
        lda #{3}
        sta GRP1
        lda #{4}
        sta ENAM1
        lda #{5}
        sta ENABL
        sta WSYNC
        ENDM

; The line with every object off, the report line, the restoring line.
        MAC REPORT
        lda #0
        sta PF0
        sta GRP0
        sta ENAM0
        sta GRP1
        sta ENAM1
        sta ENABL
        sta WSYNC
        SLEEP 18
        lda CXM0P
        sta COLUBK
        lda CXM1P
        sta COLUBK
        lda CXP0FB
        sta COLUBK
        lda CXP1FB
        sta COLUBK
        lda CXM0FB
        sta COLUBK
        lda CXM1FB
        sta COLUBK
        lda CXBLPF
        sta COLUBK
        lda CXPPMM
        sta COLUBK
        sta WSYNC
        lda #BK
        sta COLUBK
        sta CXCLR
        sta WSYNC
        ENDM

        MAC CASE
        OVERLAP {1}, {2}, {3}, {4}, {5}, {6}
        REPORT
        ENDM

        org $F000

start   START_UP
frame   COLOURS
        VERTICAL_SYNC
        WAIT_LINES 38   ; row 0, from cycle 0

        SLEEP 45
        sta RESP0               ; row 0, cycle 48: 81
        sta WSYNC
        SLEEP 45
        sta RESP1               ; row 1: 81
        sta WSYNC
        SLEEP 46
        sta RESM0               ; row 2, cycle 49: 83
        sta WSYNC
        SLEEP 46
        sta RESM1               ; row 3: 83
        sta WSYNC
        SLEEP 46
        sta RESBL               ; row 4: 83
        sta WSYNC
        sta CXCLR
        sta WSYNC               ; row 5

;            P0   M0 P1   M1 BL PF       first row, report row
        CASE 0,   2, $FF, 0, 0, 0       ; 6, 8: M0-P1
        CASE $FF, 2, 0,   0, 0, 0       ; 10, 12: M0-P0
        CASE $FF, 0, 0,   2, 0, 0       ; 14, 16: M1-P0
        CASE 0,   0, $FF, 2, 0, 0       ; 18, 20: M1-P1
        CASE $FF, 0, 0,   0, 0, $10     ; 22, 24: P0-PF
        CASE $FF, 0, 0,   0, 2, 0       ; 26, 28: P0-BL
        CASE 0,   0, $FF, 0, 0, $10     ; 30, 32: P1-PF
        CASE 0,   0, $FF, 0, 2, 0       ; 34, 36: P1-BL
        CASE 0,   2, 0,   0, 0, $10     ; 38, 40: M0-PF
        CASE 0,   2, 0,   0, 2, 0       ; 42, 44: M0-BL
        CASE 0,   0, 0,   2, 0, $10     ; 46, 48: M1-PF
        CASE 0,   0, 0,   2, 2, 0       ; 50, 52: M1-BL
        CASE 0,   0, 0,   0, 2, $10     ; 54, 56: BL-PF
        CASE $FF, 0, $FF, 0, 0, 0       ; 58, 60: P0-P1
        CASE 0,   2, 0,   2, 0, 0       ; 62, 64: M0-M1
        CASE $FF, 2, $FF, 2, 2, $10     ; 66, 68: all six

; All six under VBLANK: nothing drawn, nothing latched.
        lda #2
        sta VBLANK
        sta WSYNC               ; row 70
        OVERLAP $FF, 2, $FF, 2, 2, $10  ; row 71
        lda #0
        sta VBLANK
        REPORT                  ; rows 72-74, report on 73

; Registers $0E and $3E, and CXM0P at $30 with no latch, give the last
; bus value's low six bits: here the operand byte.
        SLEEP 18
        lda $0E
        sta COLUBK
        lda $3E
        sta COLUBK
        lda $30
        sta COLUBK
        sta WSYNC               ; row 75
        lda #BK
        sta COLUBK
        sta WSYNC               ; row 76

; P0 and P1 at 3 with GRP $F0 overlap only on columns 3-6.
        sta RESP0
        sta RESP1
        sta WSYNC               ; row 77
        CASE $F0, 0, $F0, 0, 0, 0       ; 78, 80: P0-P1 left of column 8

; CXM0P read right after the byte $FF crossed the bus: the operand of
; LDA $FF,X, and the byte at $FF, which a dummy read may fetch.
        lda #$FF
        sta $FF
        ldx #1
        SLEEP 14
        lda $FF,x
        sta COLUBK              ; row 82, cycle 28: from column 16
        sta WSYNC
        lda #BK
        sta COLUBK
        sta WSYNC               ; row 83

        WAIT_LINES 20
        jmp frame

        VECTORS start
