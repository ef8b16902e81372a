; Playfield: the repeated and reflected right half, CTRLPF switching the
; half mid-line, the write delays of PF0, PF1 and PF2 by the cycle of the
; write, score mode and priorities of the players, a missile and the ball.
; Window row r is frame line 38 + r; each line notes its row.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

        org $F000

start   START_UP
frame   COLOURS
        VERTICAL_SYNC
        WAIT_LINES 38   ; row 0, from cycle 0

; Pattern: PF0 bits 4, 6, PF1 bits 7, 0, PF2 bits 1, 7.
        lda #$50
        sta PF0
        lda #$81
        sta PF1
        lda #$82
        sta PF2
        sta WSYNC               ; row 0: repeated
        lda #1
        sta CTRLPF
        sta WSYNC               ; row 1: reflected
        lda #0
        sta CTRLPF
        lda #1
        SLEEP 38
        sta CTRLPF              ; row 2, cycle 48 (hpos 144): reflected at once
        sta WSYNC
        lda #0
        sta CTRLPF
        lda #1
        SLEEP 39
        sta CTRLPF              ; row 3, cycle 49 (hpos 147): still repeated
        sta WSYNC
        sta WSYNC               ; row 4: reflected from the line start
        lda #0
        sta CTRLPF
        sta WSYNC               ; row 5: repeated

; PF0 = $F0 written at cycles 24 to 27 (delays 4, 5, 2, 3 clocks).
        lda #0
        sta PF0
        sta PF1
        sta PF2
        lda #$F0
        SLEEP 8
        sta PF0                 ; row 6, cycle 24: from column 8
        sta WSYNC
        lda #0
        sta PF0
        lda #$F0
        SLEEP 15
        sta PF0                 ; row 7, cycle 25: from 12
        sta WSYNC
        lda #0
        sta PF0
        lda #$F0
        SLEEP 16
        sta PF0                 ; row 8, cycle 26: from 12
        sta WSYNC
        lda #0
        sta PF0
        lda #$F0
        SLEEP 17
        sta PF0                 ; row 9, cycle 27: left half untouched
        sta WSYNC
        lda #0
        sta PF0
        lda #$FF
        SLEEP 20
        sta PF1                 ; row 10, cycle 30: from 24
        sta WSYNC
        lda #0
        sta PF1
        lda #$FF
        SLEEP 30
        sta PF2                 ; row 11, cycle 40: from 56
        sta WSYNC
        lda #0
        sta PF2
        lda #$FF
        SLEEP 23
        sta PF1                 ; row 12, cycle 33: from 36
        sta WSYNC
        lda #0
        sta PF1
        sta WSYNC               ; row 13: empty

; Score mode and priority with the whole playfield lit.
        lda #$F0
        sta PF0
        lda #$FF
        sta PF1
        sta PF2
        lda #2
        sta CTRLPF
        sta WSYNC               ; row 14: score
        lda #6
        sta CTRLPF
        sta WSYNC               ; row 15: score and priority

; Players against PF1 = $FF: P0 at 12, P1 at 45.
        lda #0
        sta PF0
        lda #$FF
        sta PF1
        lda #0
        sta PF2
        sta CTRLPF
        SLEEP 4
        sta RESP0               ; cycle 25
        SLEEP 8
        sta RESP1               ; cycle 36
        sta WSYNC               ; row 16
        lda #$FF
        sta GRP0
        sta GRP1
        sta WSYNC               ; row 17: players in front
        lda #4
        sta CTRLPF
        sta WSYNC               ; row 18: playfield in front
        lda #6
        sta CTRLPF
        sta WSYNC               ; row 19: score changes nothing then
        lda #2
        sta CTRLPF
        sta WSYNC               ; row 20: score without priority
        lda #0
        sta GRP0
        sta GRP1
        sta CTRLPF
        sta PF1
        SLEEP 9
        sta RESP1               ; row 21, cycle 26: P1 to 15
        sta WSYNC
        lda #$FF
        sta GRP0
        sta GRP1
        sta WSYNC               ; row 22: P0 over P1
        lda #4
        sta CTRLPF
        sta WSYNC               ; row 23: whatever the priority
        lda #0
        sta GRP0
        sta GRP1
        sta CTRLPF
        sta WSYNC               ; row 24

; An 8-pixel ball at 41 on PF1 = $FF in score mode.
        lda #$FF
        sta PF1
        lda #$32
        sta CTRLPF
        SLEEP 22
        sta RESBL               ; row 25, cycle 35
        sta WSYNC
        lda #2
        sta ENABL
        sta WSYNC               ; row 26
        lda #0
        sta ENABL
        sta PF1
        sta CTRLPF
        sta WSYNC               ; row 27

; An 8-pixel ball at 53 and an 8-pixel missile 1 at 56.
        lda #$30
        sta CTRLPF
        sta NUSIZ1
        SLEEP 28
        sta RESBL               ; row 28, cycle 39
        sta WSYNC
        SLEEP 37
        sta RESM1               ; row 29, cycle 40
        sta WSYNC
        lda #2
        sta ENABL
        sta ENAM1
        sta WSYNC               ; row 30: the missile in front
        lda #$34
        sta CTRLPF
        sta WSYNC               ; row 31: the ball in front
        lda #0
        sta ENABL
        sta ENAM1
        sta CTRLPF
        sta NUSIZ1
        sta WSYNC               ; row 32

        WAIT_LINES 20
        jmp frame

        VECTORS start
