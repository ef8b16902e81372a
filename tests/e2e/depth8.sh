#!/bin/bash
# An 8-bit PseudoColor screen, with the default colormap and with a private
# one ("-owncmap"): the window shows the exact colours of the frame, also
# dimmed while paused in the private colormap.
. "$(dirname "$0")/lib.sh"

start_xvfb 8
xdpyinfo | grep -q "PseudoColor" || fail "the screen has no PseudoColor visual"

for colormap in default private; do
  args=""
  [ "$colormap" = private ] && args="-owncmap"
  # shellcheck disable=SC2086
  start_plarix $args "$INPUT_ROM"
  wait_window
  wait_pixels "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"

  press Up
  wait_pixels "$ZERO" "$(band_point 3)"
  key F12
  wait_until grep -q "^Snapshot saved as $HOME/Untitled.png\$" "$work/err" ||
    fail "$colormap colormap: no snapshot"
  import -window "$W" "$work/window.png"
  diff=$(compare -metric AE "$HOME/Untitled.png" "$work/window.png" null: 2>&1)
  [ "$diff" = "0" ] || fail "$colormap colormap: window and snapshot differ in $diff pixels"
  release Up
  rm -f "$HOME/Untitled.png"

  if [ "$colormap" = private ]; then
    key Pause
    wait_pixels "118,118,118 36,80,36" "$(band_point 0)" "$(band_point 8)"
    key Pause
    wait_pixels "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"
  fi
  quit_plarix "$colormap colormap"
done
echo "depth8: exact colours with the default and a private colormap"
