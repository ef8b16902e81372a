#!/bin/bash
# The Linux joystick devices "/dev/js0" (left) and "/dev/js1" (right), with
# FIFOs standing in for them: button and axis records reach the console,
# initial-state records count like live ones, a record split over two reads
# is applied once whole, a key held on the keyboard survives a stick at
# rest, and with "-paddle real" the devices drive the paddles. Needs root
# and no joystick devices (the FIFOs are created and removed here).
. "$(dirname "$0")/lib.sh"

# One run at a time on this machine, whichever build directory it is from.
exec 9>/tmp/plarix-joystick-devices.lock
flock -w 250 9 || fail "another run holds the joystick devices"
# A FIFO there is never a device: it is left from an interrupted run.
for device in /dev/js0 /dev/js1; do
  if [ -p "$device" ]; then rm -f "$device"; fi
done
if [ "$(id -u)" -ne 0 ] || [ -e /dev/js0 ] || [ -e /dev/js1 ]; then
  echo "joysticks: skipped, needs root and no /dev/js0 or /dev/js1"
  exit 77
fi
mkfifo /dev/js0 /dev/js1 || exit 77

# Another program that opens the devices meanwhile (a front end of another
# test run on this machine) takes records meant for ours: a failure then
# proves nothing and the test counts as skipped.
foreign_readers()
{
  local p
  for p in /proc/[0-9]*; do
    ls -l "$p/fd" 2>/dev/null | grep -qE ' -> /dev/js[01]$' || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "PLARIX_SOUND_LOG=$PLARIX_SOUND_LOG" && continue
    echo "${p#/proc/} $(cat "$p/comm" 2>/dev/null)"
  done
}
(while :; do foreign_readers >>"$work/foreign"; sleep 0.2; done) &
watcher=$!
trap 'kill "$watcher" 2>/dev/null; rm -f /dev/js0 /dev/js1; cleanup' EXIT
eval "original_$(declare -f fail)"
fail()
{
  if [ -s "$work/foreign" ]; then
    echo "joysticks: skipped, other programs read the devices: $(sort -u "$work/foreign" | tr '\n' ' ')"
    exit 77
  fi
  original_fail "$@"
}

record() { python3 "$(dirname "$0")/jsrecord.py" "$@" || fail "cannot write $1"; }

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window
wait_pixels "$ONE" "$(band_point 0)"

# device value type number | bands | their colours afterwards. Type 1 is a
# button, 2 an axis, 0x80 marks the initial state. Bands 0-3: left stick
# right, left, down, up; 4-7 the right stick; 16, 17 the fire buttons.
records="
/dev/js0 1 1 0|16|$ZERO
/dev/js0 0 1 0|16|$ONE
/dev/js0 -32767 2 0|0 1|$ONE $ZERO
/dev/js0 32767 2 0|0 1|$ZERO $ONE
/dev/js0 0 2 0|0 1|$ONE $ONE
/dev/js0 16385 2 1|2 3|$ZERO $ONE
/dev/js0 16384 2 1|2 3|$ONE $ONE
/dev/js0 -16385 2 1|2 3|$ONE $ZERO
/dev/js0 -16384 2 1|2 3|$ONE $ONE
/dev/js0 1 0x81 0|16|$ZERO
/dev/js0 0 0x81 0|16|$ONE
/dev/js1 1 1 0|17 16|$ZERO $ONE
/dev/js1 0 1 0|17|$ONE
/dev/js1 -32767 2 0|4 5 1|$ONE $ZERO $ONE
/dev/js1 32767 2 0|4 5|$ZERO $ONE
/dev/js1 0 2 0|4 5|$ONE $ONE
/dev/js1 32767 2 1|6 7|$ZERO $ONE
/dev/js1 -32767 2 1|6 7|$ONE $ZERO
/dev/js1 0 2 1|6 7|$ONE $ONE
--split /dev/js1 1 1 0|17|$ZERO
--split /dev/js1 0 1 0|17|$ONE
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
press Left
wait_pixels "$ZERO" "$(band_point 1)"
record /dev/js0 0 2 0
# The fire button after it shows in the same frame as any effect of it.
record /dev/js0 1 1 0
wait_pixels "$ZERO $ZERO" "$(band_point 1)" "$(band_point 16)"
record /dev/js0 0 1 0
wait_pixels "$ONE" "$(band_point 16)"
release Left
wait_pixels "$ONE" "$(band_point 1)"
quit_plarix

# Real paddles: axis 0 of "/dev/js0" is paddle 0's resistance (at 0 about
# 500,000: INPT0 turns to 1 at frame row 126), button 0 its fire button
# (SWCHA bit 7, band 0).
write_properties "$work/paddles.pro" "$INPUT_ROM" Controller.Left Paddles
start_plarix -paddle real -pro "$work/paddles.pro" "$INPUT_ROM"
wait_window
record /dev/js0 0 2 0
wait_pixels "$ZERO $ONE" "$(paddle_row 120)" "$(paddle_row 132)"
record /dev/js0 32767 2 0
wait_pixels "$ZERO $ZERO" "$(paddle_row 120)" "$(paddle_row 180)"
record /dev/js0 -32767 2 0
wait_pixels "$ONE $ONE" "$(paddle_row 100)" "$(paddle_row 180)"
record /dev/js0 1 1 0
wait_pixels "$ZERO" "$(band_point 0)"
record /dev/js0 0 1 0
wait_pixels "$ONE" "$(band_point 0)"
# The mouse does not drive a paddle in this mode: the fire button pressed
# after the move shows in the same frame as any effect of it.
xdotool mousemove --window "$W" 320 200 2>/dev/null
record /dev/js0 1 1 0
wait_pixels "$ZERO $ONE $ONE" "$(band_point 0)" "$(paddle_row 100)" "$(paddle_row 180)"
record /dev/js0 0 1 0
wait_pixels "$ONE" "$(band_point 0)"
quit_plarix
echo "joysticks: records of both devices reach the console"
