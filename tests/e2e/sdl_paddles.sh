#!/bin/bash
# The mouse as a paddle in plarix.sdl: with a "Paddles" controller in the
# left port, relative motion moves a column of 0 to the window width W
# (zoom x the motion in window pixels) that sets the resistance
# 1,000,000 x (W - column) / W of the paddle "-paddle" names; a button is
# its fire button. The input test cartridge shows paddle 0 as the frame row
# where INPT0 turns to 1: about resistance x 19,040 / 1,000,000 cycles
# after the release, 76 cycles a line, so row 126 at 500,000.
. "$(dirname "$0")/sdl_lib.sh"

digest=$(md5sum "$INPUT_ROM" | cut -d' ' -f1)
cat >"$work/paddles.pro" <<PRO
"Cartridge.MD5" "$digest"
"Cartridge.Name" "Paddle Test"
"Controller.Left" "Paddles"
""
PRO

start_xvfb 24
start_plarix -pro "$work/paddles.pro" "$INPUT_ROM"
W=$(timeout 10 xdotool search --sync --onlyvisible --name '^Plarix: "Paddle Test"$' 2>/dev/null | head -n 1)
[ -n "$W" ] || fail "no window titled with the cartridge name"

# pointer column in the 640-pixel window at zoom 2 | the paddle column, its
# resistance | rows 100, 120, 132, 180. The column stops at 0 and 640, so
# the pointer's first move to the left edge starts it at 0 from wherever
# the pointer was, and the way back from past the right edge starts at 640.
positions="
0|0, 1,000,000|$ZERO $ZERO $ZERO $ZERO
160|320, 500,000|$ZERO $ZERO $ONE $ONE
280|560, 125,000|$ONE $ONE $ONE $ONE
40|80, 875,000|$ZERO $ZERO $ZERO $ZERO
400|640, 0|$ONE $ONE $ONE $ONE
160|160, 750,000|$ZERO $ZERO $ZERO $ZERO
200|240, 625,000|$ZERO $ZERO $ZERO $ONE
"
while IFS='|' read -r column paddle expected; do
  [ -n "$column" ] || continue
  xdotool mousemove --window "$W" "$column" 200 2>/dev/null
  wait_pixels "$expected" "$(paddle_row 100)" "$(paddle_row 120)" "$(paddle_row 132)" "$(paddle_row 180)" ||
    fail "paddle at $paddle"
done <<<"$positions"

# Paddle 0's fire button is pin 4 of the left port, SWCHA bit 7 (band 0).
# The buttons go through the X server (the pointer is over the picture):
# SDL takes them from its inner window, not from the one xdotool finds.
xdotool mousedown 1 2>/dev/null
wait_pixels "$ZERO $ONE" "$(band_point 0)" "$(band_point 1)"
xdotool mouseup 1 2>/dev/null
wait_pixels "$ONE $ONE" "$(band_point 0)" "$(band_point 1)"
quit_plarix

# "-paddle 1": the mouse drives paddle 1, whose fire button is pin 3
# (band 1); paddle 0 stays at resistance 0, charged at once. The moves and
# the button reach the program in order: the frame that shows the button
# shows the paddles after both moves.
start_plarix -paddle 1 -pro "$work/paddles.pro" "$INPUT_ROM"
wait_window
xdotool mousemove --window "$W" 0 200 2>/dev/null
xdotool mousemove --window "$W" 160 200 2>/dev/null
xdotool mousedown 1 2>/dev/null
wait_pixels "$ONE $ZERO $ONE" "$(band_point 0)" "$(band_point 1)" "$(paddle_row 120)"
xdotool mouseup 1 2>/dev/null
wait_pixels "$ONE" "$(band_point 1)"
quit_plarix
# With the pointer grabbed and hidden a motion counts 1.5 x zoom, else
# zoom: from 0 (the move to column 100 is to the left of wherever the
# pointer was), 100 pixels to the right make the column 300 (resistance
# 531,250, row 134) or 200 (687,500, row 173). Rows 120, 150, 180.
modes="
-grabmouse -hidecursor|$ZERO $ONE $ONE
-grabmouse|$ZERO $ZERO $ONE
"
while IFS='|' read -r options expected; do
  [ -n "$options" ] || continue
  # shellcheck disable=SC2086
  start_plarix $options -pro "$work/paddles.pro" "$INPUT_ROM"
  wait_window
  xdotool mousemove 100 200 2>/dev/null
  wait_pixels "$ZERO $ZERO $ZERO" "$(paddle_row 120)" "$(paddle_row 150)" "$(paddle_row 180)"
  xdotool mousemove 200 200 2>/dev/null
  wait_pixels "$expected" "$(paddle_row 120)" "$(paddle_row 150)" "$(paddle_row 180)" ||
    fail "$options: paddle column"
  quit_plarix "$options"
done <<<"$modes"
echo "sdl paddles: the mouse motion and button reach the console"
