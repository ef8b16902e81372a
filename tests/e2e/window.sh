#!/bin/bash
# Window geometry: the zoom chosen at start (default 2, a requested zoom
# above the screen's maximum becomes the maximum), the "=" and "-" keys
# stepping it with wrap-around, "-center" centring the window at each size,
# and snapshots at the present zoom. The 1024 x 768 screen allows zoom 3
# for the 160 x 210 frame.
. "$(dirname "$0")/lib.sh"

geometry()
{
  xwininfo -id "$W" 2>/dev/null |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }'
}

# wait_geometry WxH+X+Y
wait_geometry()
{
  local i got=""
  for i in $(seq 50); do
    got=$(geometry)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window geometry $got, expected $1"
}

start_xvfb 24
start_plarix -zoom 9 "$INPUT_ROM"
wait_window
wait_geometry "960x630+0+0"
# The window manager is asked to keep the window at exactly its size.
properties=$(xprop -id "$W" WM_NAME WM_ICON_NAME WM_PROTOCOLS WM_NORMAL_HINTS | tr -s '\t ' ' ')
expected='WM_NAME(STRING) = "Plarix: "Untitled""
WM_ICON_NAME(STRING) = "plarix"
WM_PROTOCOLS(ATOM): protocols WM_DELETE_WINDOW
WM_NORMAL_HINTS(WM_SIZE_HINTS):
 program specified size: 960 by 630
 program specified minimum size: 960 by 630
 program specified maximum size: 960 by 630'
[ "$properties" = "$expected" ] || fail "window properties: $properties"
quit_plarix

start_plarix -center "$INPUT_ROM"
wait_window
wait_geometry "640x420+192+174"
steps="
equal 960x630+32+69
equal 320x210+352+279
minus 960x630+32+69
minus 640x420+192+174
minus 320x210+352+279
"
while read -r k expected; do
  [ -n "$k" ] || continue
  key "$k"
  wait_geometry "$expected"
done <<<"$steps"

# At zoom 1 frame pixel (c, r) is window pixel (2c, r); the whole frame is
# drawn again at the new size.
wait_pixels "$ONE $ZERO" "200,2" "200,42"
key F12
wait_until grep -q "^Snapshot saved as $HOME/Untitled.png\$" "$work/err" || fail "no snapshot"
size=$(identify -format '%w %h' "$HOME/Untitled.png")
[ "$size" = "320 210" ] || fail "snapshot size $size at zoom 1"
quit_plarix
echo "window: zoom, its keys and centring as expected"
