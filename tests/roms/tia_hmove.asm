; Horizontal motion. Most cases take four lines: player 0 is reset (to 78
; unless noted) with its motion nibble set, then HMOVE is written at a
; given cycle, then the player is shown, then hidden. Window row r is frame
; line 38 + r; each case notes its first row, the HMOVE cycle, the nibble
; and where the player ends up. An HMOVE up to cycle 20 blanks columns 0-7
; of its own line, one at cycle 75 those of the next line.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

; RESP0 ending at cycle {1} with HMP0 = {2}; HMOVE on the next line ending
; at cycle {3} (at most 73); then the show and hide lines.
        MAC HMCASE
        lda #{2}
        sta HMP0
        SLEEP [{1}] - 8
        sta RESP0
        sta WSYNC
        SLEEP [{3}] - 3
        sta HMOVE
        sta WSYNC
        SHOW GRP0, $FF
        ENDM

        org $F000

start   START_UP
frame   COLOURS
        sta HMCLR
        VERTICAL_SYNC
        WAIT_LINES 38   ; row 0, from cycle 0

        HMCASE 47, $70, 3       ; row 0: 7 left, 71
        HMCASE 47, $80, 3       ; row 4: 8 right, 86
        HMCASE 47, $10, 3       ; row 8: 1 left, 77
        HMCASE 47, $F0, 3       ; row 12: 1 right, 79
        HMCASE 47, $70, 5       ; row 16: 5 left, 73
        HMCASE 47, $70, 12      ; row 20: none, 78
        HMCASE 47, $80, 12      ; row 24: 8 right, 86
        HMCASE 47, $70, 16      ; row 28: 3 right, 81
        HMCASE 47, $00, 20      ; row 32: 6 right, 84
        HMCASE 47, $90, 20      ; row 36: 7 right, 85
        HMCASE 47, $00, 21      ; row 40: none, 78, no blank
        HMCASE 47, $80, 30      ; row 44: none, 78
        HMCASE 47, $30, 60      ; row 48: 1 left, 77
        HMCASE 47, $C0, 60      ; row 52: none, 78
        HMCASE 47, $00, 64      ; row 56: 1 left, 77
        HMCASE 47, $70, 64      ; row 60: 8 left, 70
        HMCASE 47, $00, 73      ; row 64: 8 left, 70
        HMCASE 47, $70, 73      ; row 68: 15 left, 63
        HMCASE 47, $F0, 73      ; row 72: 7 left, 71
        HMCASE 73, $80, 3       ; row 76: 156 + 8 wraps to 4
        HMCASE 10, $70, 3       ; row 80: 3 - 7 wraps to 156

; row 84: HMOVE at cycle 75, 7 left, 71; the blank falls on row 86.
        lda #$70
        sta HMP0
        SLEEP 39
        sta RESP0
        sta WSYNC
        SLEEP 72
        sta HMOVE
        lda #$FF
        sta GRP0
        sta WSYNC
        lda #0
        sta GRP0
        sta WSYNC

; row 88: two HMOVEs move twice: 78 - 2 = 76.
        lda #$10
        sta HMP0
        SLEEP 39
        sta RESP0
        sta WSYNC
        sta HMOVE
        sta WSYNC
        sta HMOVE
        sta WSYNC
        SHOW GRP0, $FF

; row 93: HMCLR clears the nibbles; the HMOVE at cycle 6 then moves nothing.
        lda #$70
        sta HMP0
        SLEEP 39
        sta RESP0
        sta WSYNC
        sta HMCLR
        sta HMOVE
        sta WSYNC
        SHOW GRP0, $FF

; row 97: every object moves by its own nibble: M0 20 - 3 = 17, P1 57 + 1,
; P0 78 - 1, M1 110 + 3, BL 131 + 8.
        lda #$10
        sta HMP0
        lda #$F0
        sta HMP1
        lda #$30
        sta HMM0
        lda #$D0
        sta HMM1
        lda #$80
        sta HMBL
        sta RESM0               ; cycle 28
        SLEEP 9
        sta RESP1               ; 40
        SLEEP 4
        sta RESP0               ; 47
        SLEEP 8
        sta RESM1               ; 58
        SLEEP 4
        sta RESBL               ; 65
        sta WSYNC
        sta HMOVE
        sta WSYNC
        lda #$FF
        sta GRP0
        sta GRP1
        sta ENAM0
        sta ENAM1
        sta ENABL
        sta WSYNC
        lda #0
        sta GRP0
        sta GRP1
        sta ENAM0
        sta ENAM1
        sta ENABL
        sta WSYNC

; row 101: HMM0 changed from 7 to 6 exactly 63 clocks after an HMOVE starts
; the starfield motion of missile 0, from 101 - 7 = 94: at the following
; line ends it goes to 61 (2 wide), 61 (hidden), 44, 26, 153 (2 wide);
; the HMOVE on row 107 stops it.
        sta HMCLR
        lda #$70
        sta HMM0
        SLEEP 44
        sta RESM0               ; cycle 55: 101
        sta WSYNC
        sta HMOVE               ; row 102, cycle 3
        lda #$60
        SLEEP 16
        sta HMM0                ; cycle 24
        sta WSYNC
        lda #2
        sta ENAM0               ; rows 103-106 show the steps
        sta WSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC               ; row 107: 153, 2 wide
        SLEEP 27
        sta HMOVE               ; row 108, cycle 30: 153, 1 wide
        sta WSYNC
        lda #0
        sta ENAM0
        sta HMCLR
        sta WSYNC               ; row 109

        WAIT_LINES 20
        jmp frame

        VECTORS start
