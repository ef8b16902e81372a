#!/bin/bash
# plarix.sdl's window: the zoom chosen at start (a requested zoom above
# the screen's maximum becomes the maximum), "=" and "-" stepping it with
# wrap-around, "-center" centring at each size, full screen from the start
# and by Alt+Return (the zoom keys do nothing there, the pointer is grabbed
# and hidden, Return with Alt does not fire), the pointer grab of
# "-grabmouse" and "g", frames of no width or height, and centring a window
# larger than the screen. The 1024 x 768 screen allows zoom 3 for the
# 160 x 210 frame.
. "$(dirname "$0")/sdl_lib.sh"

# wait_screen EXPECTED X,Y...: as wait_pixels, on the whole screen.
wait_screen()
{
  local expected=$1 got="" i
  shift
  for i in $(seq 50); do
    import -window root "$work/root.png" 2>/dev/null
    got=$(pixels "$work/root.png" "$@" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "screen shows '$got' at $*, expected '$expected'"
}

alt_return()
{
  xdotool keydown --window "$W" Alt_L 2>/dev/null
  press Return
  release Return
  xdotool keyup --window "$W" Alt_L 2>/dev/null
}

start_xvfb 24
start_plarix -zoom 9 "$INPUT_ROM"
wait_window
wait_geometry "960x630+0+0"
quit_plarix

check_zoom_steps

# Full screen from the start: the picture in the middle of the screen at
# zoom 2, the pointer held in the middle of it (grabbed and hidden, SDL
# keeps it there), "=", "-" and "g" change nothing (a grab that "g" turned
# on would show back in the window), "-center" waits for the window.
FULL_BAND0="594,179"
FULL_BAND8="594,259"
start_plarix -fullscreen -center "$INPUT_ROM"
wait_window
wait_screen "$ONE $ZERO" "$FULL_BAND0" "$FULL_BAND8"
xdotool mousemove 0 0 2>/dev/null
wait_until pointer_is 512,384 || fail "the pointer is not held in full screen"
key equal
key minus
key g
handled
wait_screen "$ONE $ZERO" "$FULL_BAND0" "$FULL_BAND8"

# Alt+Return: a window again, now centred, the pointer free; Return held
# with Alt does not fire the left joystick (band 16).
xdotool keydown --window "$W" Alt_L 2>/dev/null
press Return
wait_geometry "640x420+192+174"
xdotool keyup --window "$W" Alt_L 2>/dev/null
wait_pixels "$ONE" "$(band_point 16)"
release Return
# Held, the pointer would be brought back as soon as the program saw it
# move.
xdotool mousemove 0 0 2>/dev/null
handled
pointer_is 0,0 || fail "the pointer is still held in a window"
alt_return
wait_screen "$ONE $ZERO" "$FULL_BAND0" "$FULL_BAND8"
alt_return
wait_geometry "640x420+192+174"
quit_plarix "full screen"

# "-grabmouse" keeps the pointer in the window, also after Alt+Return
# twice; "g" lets it go.
start_plarix -grabmouse "$INPUT_ROM"
wait_window
wait_until pointer_ends_at 1000 700 639,419 || fail "the pointer is not kept in the window"
alt_return
wait_screen "$ONE" "$FULL_BAND0"
alt_return
wait_geometry "640x420+0+0"
wait_until pointer_ends_at 1000 700 639,419 || fail "the grab is gone after full screen"
key g
wait_until pointer_ends_at 1000 700 1000,700 || fail "g does not release the pointer"
quit_plarix

# A "Display.Width" or "Display.Height" of 0: the zoom computation must not
# divide by zero, the window keeps one pixel in that direction (SDL would
# take 0 for the screen's size), the mouse paddle ignores a window of no
# width, and the program runs and quits as usual.
# key | the window's geometry
cases="
Display.Width|1x210+0+0
Display.Height|320x1+0+0
"
while IFS='|' read -r property size; do
  [ -n "$property" ] || continue
  write_properties "$work/zero.pro" "$INPUT_ROM" "$property" 0 Controller.Left Paddles
  start_plarix -showinfo -pro "$work/zero.pro" "$INPUT_ROM"
  wait_window
  wait_geometry "$size"
  xdotool mousemove 0 0 mousemove 100 100 2>/dev/null
  handled
  quit_plarix "$property 0"
  grep -q "total frames drawn" "$work/out" || fail "$property 0: no statistics"
done <<<"$cases"

# A screen smaller than the window at zoom 1 (300 x 200 for 320 x 210):
# "-center" puts the middle of the window on the middle of the screen,
# partly off it; full screen finds no mode that large, so Alt+Return says
# so and the window plays on where it was.
kill "$xvfb_pid" 2>/dev/null
start_xvfb 24 300x200
start_plarix -center "$INPUT_ROM"
wait_window
wait_geometry "320x210+-10+-5"
alt_return
wait_line "$work/err" "^ERROR: Unable to open SDL window: "
wait_geometry "320x210+-10+-5"
# Band 3 at window pixel 200,17 is looked at on the screen: a picture of
# the window itself would lack the part off the screen.
press Up
wait_screen "$ZERO" "190,12"
release Up
wait_screen "$ONE" "190,12"
quit_plarix "small screen"
echo "sdl window: zoom, centring, full screen and pointer grab as expected"
