#!/bin/bash
# Expose: a window that covered the program's window goes away; the
# uncovered part is drawn again although the picture has not changed.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window
first=$W
wait_pixels "$ONE" "$(band_point 0)"

# The demo cartridge's window opens at the same place, on top.
"$PLARIX_PROGRAM" "$DEMO_ROM" >"$work/out2" 2>"$work/err2" &
second_pid=$!
trap 'kill "$second_pid" 2>/dev/null; cleanup' EXIT
second_window()
{
  W=$(xdotool search --onlyvisible --name '^Plarix: ' 2>/dev/null | grep -vx "$first" | head -n 1)
  [ -n "$W" ]
}
wait_until second_window || fail "no second window"
screen_point() { screen_pixels "$(band_point 0)"; }
# covered: the point shows the demo cartridge's blue background (its ball
# and player stay lower down) instead of the band.
covered() { [ "$(screen_point)" = "45,50,184" ]; }
wait_until covered || fail "the second window does not cover the first"
key Escape
timeout 10 tail --pid="$second_pid" -f /dev/null || fail "the second program did not end"

W=$first
uncovered() { [ "$(screen_point)" = "$ONE" ]; }
wait_until uncovered || fail "the uncovered window shows '$(screen_point)', expected '$ONE'"
quit_plarix
echo "expose: an uncovered window is drawn again"
