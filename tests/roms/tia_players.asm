; Object shapes: NUSIZ copies and sizes of players and missiles, ball sizes,
; reflection, vertical delay of both players and the ball, and missiles
; locked to their players. Row 0 places P0 at 30, P1 at 99, both missiles
; at 2 and the ball at 119; the graphics are written at the start of each
; line. Window row r is frame line 38 + r; each line notes its row.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

; One line of player 0 with NUSIZ0 = {1} and GRP0 = $F1.
        MAC SIZE
        lda #{1}
        sta NUSIZ0
        lda #$F1
        sta GRP0
        sta WSYNC
        ENDM

; One line with NUSIZ0 = {1}.
        MAC NUSIZ
        lda #{1}
        sta NUSIZ0
        sta WSYNC
        ENDM

        org $F000

start   START_UP
frame   COLOURS
        VERTICAL_SYNC
        WAIT_LINES 38   ; row 0, from cycle 0

        sta RESM0               ; cycle 3: 2
        sta RESM1               ; 6: 2
        SLEEP 22
        sta RESP0               ; 31: 30
        SLEEP 20
        sta RESP1               ; 54: 99
        SLEEP 4
        sta RESBL               ; 61: 119
        sta WSYNC               ; row 0

        SIZE 0                  ; rows 1-8: the eight NUSIZ modes
        SIZE 1
        SIZE 2
        SIZE 3
        SIZE 4
        SIZE 5
        SIZE 6
        SIZE 7
        lda #0
        sta NUSIZ0
        lda #8
        sta REFP0
        sta WSYNC               ; row 9: reflected
        sta REFP0
        sta WSYNC               ; row 10: bit 3 again changes nothing
        NUSIZ 5                 ; row 11: reflected, double width
        lda #0
        sta REFP0
        sta NUSIZ0
        sta WSYNC               ; row 12
        sta GRP0
        sta WSYNC               ; row 13

; Vertical delay: GRP1 copies GRP0 into the delayed graphics of player 0,
; GRP0 copies GRP1 into those of player 1.
        lda #$F0
        sta GRP0
        lda #0
        sta GRP1
        lda #$0F
        sta GRP0
        lda #1
        sta VDELP0
        sta WSYNC               ; row 14: the delayed $F0
        lda #0
        sta VDELP0
        sta WSYNC               ; row 15: the new $0F
        lda #1
        sta VDELP0
        lda #$AA
        sta GRP0
        sta WSYNC               ; row 16: still $F0
        sta GRP1
        sta WSYNC               ; row 17: $AA for both players
        lda #0
        sta VDELP0
        sta GRP0
        sta GRP1
        sta WSYNC               ; row 18
        lda #1
        sta VDELP1
        sta WSYNC               ; row 19: P1 shows the delayed $AA
        lda #0
        sta VDELP1
        sta GRP0
        sta WSYNC               ; row 20
        lda #2
        sta ENABL
        lda #1
        sta VDELBL
        sta WSYNC               ; row 21: the delayed enable is off
        lda #0
        sta GRP1
        sta WSYNC               ; row 22: GRP1 copied the enable
        lda #0
        sta ENABL
        sta WSYNC               ; row 23: still the delayed one
        sta VDELBL
        sta WSYNC               ; row 24

; Missile 0 at 2 in several modes and sizes.
        lda #2
        sta ENAM0
        NUSIZ $00               ; row 25
        NUSIZ $10               ; row 26
        NUSIZ $20               ; row 27
        NUSIZ $30               ; row 28
        NUSIZ $36               ; row 29
        NUSIZ $11               ; row 30
        NUSIZ $24               ; row 31
        NUSIZ $25               ; row 32
        NUSIZ $37               ; row 33
        NUSIZ $03               ; row 34
        lda #0
        sta ENAM0
        sta NUSIZ0
        sta WSYNC               ; row 35
        lda #2
        sta ENAM1
        lda #$22
        sta NUSIZ1
        sta WSYNC               ; row 36: missile 1, mode 2, 4 wide
        lda #0
        sta ENAM1
        sta WSYNC               ; row 37
        lda #6
        sta NUSIZ1
        lda #$F1
        sta GRP1
        sta WSYNC               ; row 38: player 1, three copies from 99
        lda #0
        sta GRP1
        sta NUSIZ1
        sta WSYNC               ; row 39

; The ball at 119 in sizes 2, 4 and 8.
        lda #2
        sta ENABL
        lda #$10
        sta CTRLPF
        sta WSYNC               ; row 40
        lda #$20
        sta CTRLPF
        sta WSYNC               ; row 41
        lda #$30
        sta CTRLPF
        sta WSYNC               ; row 42
        lda #0
        sta ENABL
        sta CTRLPF
        sta WSYNC               ; row 43

; Missile 0 locked to player 0 (at 30), then released at its centre.
        lda #2
        sta ENAM0
        sta RESMP0
        sta WSYNC               ; row 44: hidden
        lda #0
        sta RESMP0
        sta WSYNC               ; row 45: 34
        lda #5
        sta NUSIZ0
        lda #2
        sta RESMP0
        lda #0
        sta RESMP0
        sta WSYNC               ; row 46: 38
        lda #7
        sta NUSIZ0
        lda #2
        sta RESMP0
        lda #0
        sta RESMP0
        sta WSYNC               ; row 47: 46
        sta ENAM0
        sta NUSIZ0
        sta WSYNC               ; row 48

        WAIT_LINES 20
        jmp frame

        VECTORS start
