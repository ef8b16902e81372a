#!/bin/bash
# SDL joysticks, with FIFOs standing in for the devices (SDL_JOYSTICK_DEVICE
# names them; each is held open for reading and writing here, so that SDL's
# blocking opens return): button and axis events of joystick 0 drive the
# left port, those of joystick 1 the right one, a key held on the keyboard
# survives a stick at rest, and with "-paddle real" joystick 0 drives
# paddles 0 and 1. One joystick alone is the left one.
. "$(dirname "$0")/sdl_lib.sh"

record() { python3 "$(dirname "$0")/jsrecord.py" "$@" || fail "cannot write $1"; }

js0="$work/js0"
js1="$work/js1"
mkfifo "$js0" "$js1" || fail "cannot make the FIFOs"
exec 4<>"$js0" 5<>"$js1"

start_xvfb 24
export SDL_JOYSTICK_DEVICE="$js0:$js1"
start_plarix "$INPUT_ROM"
wait_window
wait_pixels "$ONE" "$(band_point 0)"

# device value type number | bands | their colours afterwards. Type 1 is a
# button, 2 an axis, 0x80 marks the initial state. Bands 0-3: left stick
# right, left, down, up; 4-7 the right stick; 16, 17 the fire buttons.
records="
$js0 1 1 0|16|$ZERO
$js0 0 1 0|16|$ONE
$js0 -32767 2 0|0 1|$ONE $ZERO
$js0 32767 2 0|0 1|$ZERO $ONE
$js0 0 2 0|0 1|$ONE $ONE
$js0 16385 2 1|2 3|$ZERO $ONE
$js0 16384 2 1|2 3|$ONE $ONE
$js0 -16385 2 1|2 3|$ONE $ZERO
$js0 -16384 2 1|2 3|$ONE $ONE
$js0 1 0x81 0|16|$ZERO
$js0 0 0x81 0|16|$ONE
$js1 1 1 0|17 16|$ZERO $ONE
$js1 0 1 0|17|$ONE
$js1 -32767 2 0|4 5 1|$ONE $ZERO $ONE
$js1 32767 2 0|4 5|$ZERO $ONE
$js1 0 2 0|4 5|$ONE $ONE
$js1 32767 2 1|6 7|$ZERO $ONE
$js1 -32767 2 1|6 7|$ONE $ZERO
$js1 0 2 1|6 7|$ONE $ONE
"
while IFS='|' read -r fields bands expected; do
  [ -n "$fields" ] || continue
  # shellcheck disable=SC2086
  record $fields
  points=""
  for b in $bands; do points="$points $(band_point "$b")"; done
  # shellcheck disable=SC2086
  wait_pixels "$expected" $points
done <<<"$records"

# The Left key held: a stick at rest gives the key's state back.
# SDL reports an axis only when its value changes: it is moved away first.
press Left
wait_pixels "$ZERO" "$(band_point 1)"
record "$js0" -32767 2 0
record "$js0" 0 2 0
# The fire button after it shows in the same frame as any effect of it.
record "$js0" 1 1 0
wait_pixels "$ZERO $ZERO" "$(band_point 1)" "$(band_point 16)"
record "$js0" 0 1 0
wait_pixels "$ONE" "$(band_point 16)"
release Left
wait_pixels "$ONE" "$(band_point 1)"
quit_plarix
# The standard output stream is a file here: its lines are there at the end.
[ "$(cat "$work/out")" = "Left joystick is a $js0 with 2 buttons.
Right joystick is a $js1 with 2 buttons." ] || fail "joystick notices"

# Real paddles: axis 0 of joystick 0 is paddle 0's resistance (at 0 about
# 500,000: INPT0 turns to 1 at frame row 126), button 0 its fire button
# (SWCHA bit 7, band 0). One joystick: it is the left one.
write_properties "$work/paddles.pro" "$INPUT_ROM" Controller.Left Paddles
export SDL_JOYSTICK_DEVICE="$js0"
start_plarix -paddle real -pro "$work/paddles.pro" "$INPUT_ROM"
wait_window
wait_pixels "$ONE" "$(band_point 0)"
# SDL starts its axes at 0 and reports changes only.
record "$js0" 100 2 0 0 2 0
wait_pixels "$ZERO $ONE" "$(paddle_row 120)" "$(paddle_row 132)"
record "$js0" 32767 2 0
wait_pixels "$ZERO $ZERO" "$(paddle_row 120)" "$(paddle_row 180)"
record "$js0" -32767 2 0
wait_pixels "$ONE $ONE" "$(paddle_row 100)" "$(paddle_row 180)"
record "$js0" 1 1 0
wait_pixels "$ZERO" "$(band_point 0)"
record "$js0" 0 1 0
wait_pixels "$ONE" "$(band_point 0)"
# The mouse does not drive a paddle in this mode: the fire button pressed
# after the move shows in the same frame as any effect of it.
xdotool mousemove --window "$W" 320 200 2>/dev/null
record "$js0" 1 1 0
wait_pixels "$ZERO $ONE $ONE" "$(band_point 0)" "$(paddle_row 100)" "$(paddle_row 180)"
record "$js0" 0 1 0
wait_pixels "$ONE" "$(band_point 0)"
quit_plarix
[ "$(cat "$work/out")" = "Left joystick is a $js0 with 2 buttons.
Right joystick not present, use keyboard instead." ] || fail "notices for one joystick"
echo "sdl joysticks: events of both joysticks reach the console"
