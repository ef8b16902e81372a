#!/bin/bash
# An 8-bit PseudoColor screen, with the default colormap and with a private
# one ("-owncmap"): the window shows the exact colours of the frame, also
# dimmed while paused in the private colormap. Paused in the default
# colormap, which has no room left for many of the dimmed colours, no pixel
# is black unless its dimmed colour is near black.
. "$(dirname "$0")/lib.sh"

# black_where_not_dark SNAPSHOT: counts the window's black pixels whose
# colour in SNAPSHOT (the frame in its full colours), halved, is not near
# black. Prints nothing unless both pictures gave pixels, as many each.
black_where_not_dark()
{
  import -window "$W" "$work/paused.png" 2>/dev/null || return 1
  convert "$1" -depth 8 "rgb:$work/frame.rgb" 2>/dev/null || return 1
  convert "$work/paused.png" -depth 8 "rgb:$work/paused.rgb" 2>/dev/null || return 1
  [ -s "$work/frame.rgb" ] && [ "$(stat -c %s "$work/frame.rgb")" = "$(stat -c %s "$work/paused.rgb")" ] ||
    return 1
  paste -d ' ' <(od -An -v -tu1 -w3 "$work/frame.rgb") <(od -An -v -tu1 -w3 "$work/paused.rgb") |
    awk '$4 + $5 + $6 == 0 && ($1 > 47 || $2 > 47 || $3 > 47) { n++ } END { print n + 0 }'
}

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
  import -window "$W" "$work/window.png" 2>/dev/null || fail "$colormap colormap: no picture of the window"
  diff=$(compare -metric AE "$HOME/Untitled.png" "$work/window.png" null: 2>&1)
  [ "$diff" = "0" ] || fail "$colormap colormap: window and snapshot differ in $diff pixels"
  release Up
  rm -f "$HOME/Untitled.png"

  if [ "$colormap" = default ]; then
    key Pause
    wait_log mute 1
    key F12
    wait_until grep -q "^Snapshot saved as $HOME/Untitled.png\$" "$work/err" ||
      fail "default colormap: no snapshot while paused"
    wait_until test "$(black_where_not_dark "$HOME/Untitled.png")" = 0 ||
      fail "default colormap: $(black_where_not_dark "$HOME/Untitled.png") paused pixels black"
    rm -f "$HOME/Untitled.png"
    key Pause
    wait_pixels "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"
  fi
  if [ "$colormap" = private ]; then
    key Pause
    wait_pixels "118,118,118 36,80,36" "$(band_point 0)" "$(band_point 8)"
    key Pause
    wait_pixels "$ONE $ZERO" "$(band_point 0)" "$(band_point 8)"
  fi
  quit_plarix "$colormap colormap"
done
echo "depth8: exact colours with the default and a private colormap"
