; Plarix demo cartridge: a 4K NTSC program of 262 scanlines.
; The left joystick moves the yellow player, fire turns it red; a ball
; bounces across the middle of the screen. Reset restarts, Select steps the
; playfield pattern, the TV-type switch gives colour or greys, the left
; difficulty switch at A doubles the player's width and the right one at A
; makes the ball fast.

        processor 6502
        include "vcs.inc"

playerY     = $80       ; kernel line counter value of the player's bottom line
ballX       = $81       ; ball column, kept in step with its hardware motion
ballDir     = $82       ; 0 moving right, 1 moving left
pattern     = $83       ; playfield pattern 0-3
lastSwitch  = $84       ; SWCHB of the previous frame, for the Select edge
bgColor     = $85
playerColor = $86
pfColor     = $87
step        = $88       ; the ball's columns per frame

PLAYER_H    = 16
BALL_TOP    = 120       ; kernel counter values of the ball's rows
BALL_BOTTOM = 112

        org $F000

start   sei
        cld
        ldx #$FF
        txs
        lda #0
clear   sta $00,x       ; TIA registers and RAM
        dex
        bne clear
        sta $00
        lda #90
        sta playerY
        lda #$FF
        sta lastSwitch
        jsr place

frame   lda #$82        ; blank and hold the paddle inputs discharged
        sta VBLANK
        lda #2
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        lda #44         ; 37 lines of vertical blank
        sta TIM64T

        jsr switches
        jsr joystick
        jsr moveBall
        jsr colors

vbwait  lda INTIM
        bne vbwait
        sta WSYNC
        lda #0
        sta VBLANK

        ldy #192
kernel  sta WSYNC
        tya
        sec
        sbc playerY
        cmp #PLAYER_H
        bcs noPlayer
        tax
        lda shape,x
        sta GRP0
        jmp ball
noPlayer lda #0
        sta GRP0
ball    cpy #BALL_TOP
        bne ballOff
        lda #2
        sta ENABL
ballOff cpy #BALL_BOTTOM
        bne nextLine
        lda #0
        sta ENABL
nextLine dey
        bne kernel

        sta WSYNC
        lda #$82
        sta VBLANK
        lda #0
        sta GRP0
        sta ENABL
        ; The motion set up in vertical blank is applied on the first
        ; overscan line: it lies inside the display window and is blanked,
        ; so the HMOVE blank of its first 8 pixels shows nothing. An HMOVE
        ; above the window would blank the window's first line instead.
        sta WSYNC
        sta HMOVE
        ldx #28         ; rest of the overscan
oswait  sta WSYNC
        dex
        bne oswait
        jmp frame

; Puts the ball near the left edge and the player right of the middle.
place   sta WSYNC
        ldx #4
bwait   dex
        bne bwait
        sta RESBL
        ldx #5
pwait   dex
        bne pwait
        sta RESP0
        lda #13
        sta ballX
        lda #0
        sta ballDir
        rts

; Reset restarts the program; Select steps the pattern once per press;
; the left difficulty switch sets the player's width.
switches lda SWCHB
        lsr
        bcs noReset
        jmp start
noReset lsr
        bcs noSelect
        lda lastSwitch
        and #$02
        beq noSelect
        inc pattern
noSelect lda SWCHB
        sta lastSwitch
        ldx #0
        and #$40
        beq narrow
        ldx #5          ; double-width player
narrow  stx NUSIZ0
        lda pattern
        and #3
        tax
        lda pf1Pattern,x
        sta PF1
        lda pf2Pattern,x
        sta PF2
        lda #$21        ; mirrored playfield, ball four columns wide
        sta CTRLPF
        rts

; Left and right move the player one column a frame, up and down one line.
joystick lda SWCHA
        ldx #0
        asl
        bcs noRight
        ldx #$F0
noRight asl
        bcs noLeft
        ldx #$10
noLeft  stx HMP0
        asl
        bcs noDown
        ldx playerY
        cpx #2
        bcc noDown
        dec playerY
noDown  asl
        bcs noUp
        ldx playerY
        cpx #192-PLAYER_H
        bcs noUp
        inc playerY
noUp    rts

; The ball runs between columns 8 and 150, two columns a frame with the
; right difficulty switch at A.
moveBall ldx #1
        bit SWCHB
        bpl slow
        ldx #2
slow    lda ballDir
        bne goLeft
        txa
        clc
        adc ballX
        sta ballX
        cmp #150
        bcc moveRight
        lda #1
        sta ballDir
moveRight lda rightMotion-1,x
        sta HMBL
        rts
goLeft  stx step
        lda ballX
        sec
        sbc step
        sta ballX
        cmp #9
        bcs moveLeft
        lda #0
        sta ballDir
moveLeft lda leftMotion-1,x
        sta HMBL
        rts

; Fire turns the player red; black and white keeps only the luminance.
colors  lda #$84
        sta bgColor
        lda #$C6
        sta pfColor
        lda #$1E
        bit INPT4
        bmi noFire
        lda #$46
noFire  sta playerColor
        lda SWCHB
        and #$08
        bne colour
        ldx #2
grey    lda bgColor,x
        and #$0F
        sta bgColor,x
        dex
        bpl grey
colour  lda bgColor
        sta COLUBK
        lda playerColor
        sta COLUP0
        lda pfColor
        sta COLUPF
        rts

rightMotion .byte $F0, $E0
leftMotion  .byte $10, $20
pf1Pattern  .byte $00, $C0, $81, $AA
pf2Pattern  .byte $00, $00, $18, $55

; The player, bottom row first.
shape   .byte $3C, $3C, $66, $66, $C3, $C3, $FF, $FF
        .byte $DB, $DB, $FF, $FF, $7E, $7E, $3C, $3C

        org $FFFA
        .word start, start, start
