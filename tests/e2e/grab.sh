#!/bin/bash
# Pointer grab: "-grabmouse" grabs the pointer; a grab that another client
# holds is refused with "Couldn't grab mouse!!" and the program goes on;
# "g" releases the grab and grabs again.
. "$(dirname "$0")/lib.sh"

# refusals FILE COUNT: FILE holds COUNT refusals of the grab.
refusals() { [ "$(grep -c "^Couldn't grab mouse!!\$" "$1")" -eq "$2" ]; }

start_xvfb 24
start_plarix -grabmouse "$INPUT_ROM"
wait_window
first=$W
wait_pixels "$ONE" "$(band_point 0)"
refusals "$work/err" 0 || fail "the first grab was refused"

"$PLARIX_PROGRAM" -grabmouse "$INPUT_ROM" >"$work/out2" 2>"$work/err2" &
second_pid=$!
trap 'kill "$second_pid" 2>/dev/null; cleanup' EXIT
second=""
for i in $(seq 100); do
  second=$(xdotool search --onlyvisible --name '^Plarix: ' 2>/dev/null | grep -vx "$first" | head -n 1)
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "no second window"
wait_until refusals "$work/err2" 1 || fail "the second grab was not refused"

# The first program lets go: the pointer leaves its window. The second
# one's "g" releases its setting and its next "g" grabs, now without a
# refusal: the pointer is kept in its window (both are at 0,0).
W=$first
key g
wait_until pointer_ends_at 1000 700 1000,700 || fail "g did not release the grab"
W=$second
key g
key g
wait_until pointer_ends_at 1000 700 639,419 || fail "the second program did not grab"
refusals "$work/err2" 1 || fail "the grab after the release was refused"
# Now the first one cannot grab.
W=$first
key g
wait_until refusals "$work/err" 1 || fail "the grab held by the other program was not refused"

quit_plarix
W=$second
key Escape
for i in $(seq 100); do
  kill -0 "$second_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$second_pid" 2>/dev/null && fail "the second program did not end"
echo "grab: grabs, refusals and the g key as expected"
