#!/bin/bash
# plarix.sdl on 8-bit (PseudoColor, SDL's shared palette and with
# "-owncmap" its own), 15-, 16- and 24-bit screens: the window shows the
# frame's colours, the same picture as the F12 snapshot, and the colours
# dimmed to half while paused. 15- and 16-bit screens keep only the high
# bits of each component, so their colours are compared within 8.
. "$(dirname "$0")/sdl_lib.sh"

# wait_near EXPECTED X,Y...: waits until every component of the points is
# within 8 of EXPECTED ("r,g,b" values joined by blanks).
wait_near()
{
  local expected=$1 got="" i
  shift
  for i in $(seq 50); do
    got=$(window_pixels "$@" | tr '\n' ' ' | sed 's/ $//')
    if awk -v a="$expected" -v b="$got" 'BEGIN {
         n = split(a, x, /[ ,]/); if (split(b, y, /[ ,]/) != n) exit 1
         for (k = 1; k <= n; k++) if (x[k] - y[k] > 8 || y[k] - x[k] > 8) exit 1 }'; then
      return 0
    fi
    sleep 0.1
  done
  fail "window shows '$got' at $*, expected about '$expected'"
}

# depth | options | fuzz of the window against the snapshot
cases="
8||0
8|-owncmap|0
15||3%
16||3%
24||0
"
while IFS='|' read -r depth args fuzz; do
  [ -n "$depth" ] || continue
  start_xvfb "$depth"
  # shellcheck disable=SC2086
  start_plarix $args "$INPUT_ROM"
  wait_window
  wait_near "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"

  press Up
  wait_near "$ZERO" "$(band_point 3)"
  rm -f "$HOME/Untitled.png"
  key F12
  wait_line "$work/err" "^Snapshot saved as $HOME/Untitled.png\$"
  import -window "$W" "$work/window.png" 2>/dev/null || fail "depth $depth $args: no picture of the window"
  diff=$(compare -metric AE -fuzz "$fuzz" "$HOME/Untitled.png" "$work/window.png" null: 2>&1)
  [ "$diff" = "0" ] || fail "depth $depth $args: window and snapshot differ in $diff pixels"
  release Up

  key Pause
  wait_near "$DIM_ONE $DIM_ZERO" "$(band_point 0)" "$(band_point 8)"
  key Pause
  wait_near "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"
  quit_plarix "depth $depth $args"
  rm -f "$work/err"
  kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done <<<"$cases"
echo "sdl depths: the frame's colours on 8-, 15-, 16- and 24-bit screens, dimmed while paused"
