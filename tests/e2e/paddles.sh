#!/bin/bash
# The mouse as a paddle: with a "Paddles" controller in the left port, the
# pointer's column sets the resistance of the paddle "-paddle" names and a
# button its fire button. The input test cartridge shows paddle 0 as the
# frame row where INPT0 turns to 1: about resistance x 19,040 / 1,000,000
# cycles after the release, 76 cycles a line, so row 126 at 500,000.
. "$(dirname "$0")/lib.sh"

write_properties "$work/paddles.pro" "$INPUT_ROM" Cartridge.Name "Paddle Test" \
  Controller.Left Paddles

start_xvfb 24
start_plarix -pro "$work/paddles.pro" "$INPUT_ROM"
W=$(timeout 10 xdotool search --sync --onlyvisible --name '^Plarix: "Paddle Test"$' 2>/dev/null | head -n 1)
[ -n "$W" ] || fail "no window titled with the cartridge name"

# pointer column in the 640-pixel window | rows 100, 120, 132, 180
positions="
320|$ZERO $ZERO $ONE $ONE
560|$ONE $ONE $ONE $ONE
80|$ZERO $ZERO $ZERO $ZERO
"
while IFS='|' read -r column expected; do
  [ -n "$column" ] || continue
  xdotool mousemove --window "$W" "$column" 200 2>/dev/null
  wait_pixels "$expected" "$(paddle_row 100)" "$(paddle_row 120)" "$(paddle_row 132)" "$(paddle_row 180)"
done <<<"$positions"

# Paddle 0's fire button is pin 4 of the left port, SWCHA bit 7 (band 0).
xdotool mousedown --window "$W" 1 2>/dev/null
wait_pixels "$ZERO $ONE" "$(band_point 0)" "$(band_point 1)"
xdotool mouseup --window "$W" 1 2>/dev/null
wait_pixels "$ONE $ONE" "$(band_point 0)" "$(band_point 1)"

key F12
wait_until grep -q "^Snapshot saved as $HOME/Paddle_Test.png\$" "$work/err" ||
  fail "snapshot not named after the cartridge"
quit_plarix

# "-paddle 1": the mouse drives paddle 1, whose fire button is pin 3
# (band 1); paddle 0 stays at resistance 0, charged at once.
start_plarix -paddle 1 -pro "$work/paddles.pro" "$INPUT_ROM"
wait_window
xdotool mousemove --window "$W" 320 200 2>/dev/null
xdotool mousedown --window "$W" 1 2>/dev/null
wait_pixels "$ONE $ZERO $ONE" "$(band_point 0)" "$(band_point 1)" "$(paddle_row 120)"
xdotool mouseup --window "$W" 1 2>/dev/null
wait_pixels "$ONE" "$(band_point 1)"
quit_plarix
echo "paddles: the mouse position and button reach the console"
