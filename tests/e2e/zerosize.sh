#!/bin/bash
# A "Display.Width" or "Display.Height" of 0 gives a frame of no pixels in
# that direction: the zoom computation must not divide by zero, the window
# keeps one pixel there, the mouse paddle ignores a window of no width,
# and the program runs and quits as usual.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
# key | the window's width and height
cases="
Display.Width|1 210
Display.Height|320 1
"
while IFS='|' read -r property size; do
  [ -n "$property" ] || continue
  write_properties "$work/zero.pro" "$INPUT_ROM" "$property" 0 Controller.Left Paddles
  start_plarix -showinfo -pro "$work/zero.pro" "$INPUT_ROM"
  wait_window
  got=$(xwininfo -id "$W" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
  [ "$got" = "$size" ] || fail "$property 0: window size $got, expected $size"
  xdotool mousemove --window "$W" 0 0 2>/dev/null
  handled
  quit_plarix "$property 0"
  grep -q "total frames drawn" "$work/out" || fail "$property 0: no statistics"
done <<<"$cases"
echo "zerosize: a frame of no width or height runs and quits"
