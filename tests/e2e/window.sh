#!/bin/bash
# Window geometry: the zoom chosen at start (default 2, a requested zoom
# above the screen's maximum becomes the maximum), the "=" and "-" keys
# stepping it with wrap-around, "-center" centring the window at each size,
# and snapshots at the present zoom. The 1024 x 768 screen allows zoom 3
# for the 160 x 210 frame.
. "$(dirname "$0")/lib.sh"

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

check_zoom_steps
echo "window: zoom, its keys and centring as expected"
