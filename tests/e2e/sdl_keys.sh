#!/bin/bash
# Every console key binding of plarix.sdl reaches the console: the input
# test cartridge shows each input bit as a band. Letter keys match their
# rows with Shift held too (SDL reports the key, not the character).
. "$(dirname "$0")/sdl_lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window

# At power-on: joysticks at rest, both difficulties B, colour.
idle=""
for b in $(seq 0 17); do
  case $b in 8|9) idle="$idle $ZERO" ;; *) idle="$idle $ONE" ;; esac
done
points=""
for b in $(seq 0 17); do points="$points $(band_point "$b")"; done
wait_pixels "${idle# }" $points

# key, band, colour while held, colour after release. Bands 0-7: SWCHA bits
# 7-0 (left stick right, left, down, up, then the right stick); 8-15: SWCHB
# bits 7-0; 16, 17: the fire buttons INPT4, INPT5.
bindings="
Right 0 ZERO ONE
d 0 ZERO ONE
shift+d 0 ZERO ONE
Left 1 ZERO ONE
a 1 ZERO ONE
Down 2 ZERO ONE
s 2 ZERO ONE
Up 3 ZERO ONE
w 3 ZERO ONE
shift+w 3 ZERO ONE
semicolon 4 ZERO ONE
k 5 ZERO ONE
l 6 ZERO ONE
o 7 ZERO ONE
space 16 ZERO ONE
Return 16 ZERO ONE
Control_L 16 ZERO ONE
Tab 16 ZERO ONE
j 17 ZERO ONE
shift+j 17 ZERO ONE
F2 15 ZERO ONE
F1 14 ZERO ONE
F4 12 ZERO ZERO
F3 12 ONE ONE
F5 9 ONE ONE
F6 9 ZERO ZERO
F7 8 ONE ONE
F8 8 ZERO ZERO
"
while read -r k band held after; do
  [ -n "$k" ] || continue
  point=$(band_point "$band")
  press "$k"
  wait_pixels "${!held}" "$point"
  release "$k"
  wait_pixels "${!after}" "$point"
done <<<"$bindings"

# The switch keys announce themselves over the picture in colour 0x44 (red);
# each point is a pixel of the first letter that the letter shown before
# does not have.
RED="184,50,50"
wait_pixels "$ZERO" "46,373"
messages="
F4 11 186
F5 14 186
F7 14 185
F3 12 186
"
while read -r k column row; do
  [ -n "$k" ] || continue
  point="$(( 4 * column + 2 )),$(( 2 * row + 1 ))"
  press "$k"
  sleep 0.1
  release "$k"
  wait_pixels "$RED" "$point"
done <<<"$messages"

# F9 and F11 only answer that states are not kept; F10 says nothing.
for k in F9 F10 F11; do key "$k"; done
wait_line "$work/err" "^State loading not yet implemented$"
[ "$(cat "$work/err")" = "State saving not yet implemented
State loading not yet implemented" ] || fail "unexpected messages for F9 to F11"

quit_plarix
grep -qx close "$PLARIX_SOUND_LOG" || fail "the sound server was not closed"
echo "sdl keys: all bindings reach the console"
