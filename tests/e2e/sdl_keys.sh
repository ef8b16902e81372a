#!/bin/bash
# Every console key binding of plarix.sdl reaches the console: the input
# test cartridge shows each input bit as a band. Letter keys match their
# rows with Shift held too (SDL reports the key, not the character).
. "$(dirname "$0")/sdl_lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window

# Letter keys with Shift: SDL reports the key, so the row acts.
check_key_bindings "
shift+d 0 ZERO ONE
shift+w 3 ZERO ONE
shift+j 17 ZERO ONE"

quit_plarix
wait_until logged close 1 || fail "the sound server was not closed"
echo "sdl keys: all bindings reach the console"
