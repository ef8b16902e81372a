; A program that never writes VSYNC: one WSYNC to align to a line start,
; then JMP to itself (3 cycles) for ever. Every frame ends after 25,000
; instructions.

        processor 6502
        include "vcs.inc"
        include "frame.inc"

        org $F000

start   sta WSYNC
loop    jmp loop

        VECTORS start
