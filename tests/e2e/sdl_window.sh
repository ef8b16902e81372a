#!/bin/bash
# plarix.sdl's window: the zoom chosen at start (a requested zoom above
# the screen's maximum becomes the maximum), "=" and "-" stepping it with
# wrap-around, "-center" centring at each size, full screen from the start
# and by Alt+Return (the zoom keys do nothing there, the pointer is grabbed
# and hidden, Return with Alt does not fire), a key held through each of
# these changes staying held, the pointer grab of "-grabmouse" and "g",
# frames of no width or height, and centring a window larger than the
# screen. The 1024 x 768 screen allows zoom 3 for the 160 x 210 frame.
. "$(dirname "$0")/sdl_lib.sh"

# wait_screen EXPECTED X,Y...: as wait_pixels, on the whole screen.
wait_screen()
{
  local expected=$1 got="" i
  shift
  for i in $(seq 50); do
    got=$(screen_pixels "$@")
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "screen shows '$got' at $*, expected '$expected'"
}

# screen_band ZOOM X Y BAND: the screen point of frame column 150 in BAND
# of a picture at ZOOM whose top left corner is at X, Y on the screen.
screen_band()
{
  echo "$(( $2 + 300 * $1 + $1 )),$(( $3 + (5 * $4 + 2) * $1 + $1 / 2 ))"
}

# shown_with_up UP_POINT EXPECTED POINTS...: holds Up (the left joystick's
# up, band 3) until one picture of the screen shows it held at UP_POINT and
# EXPECTED (as wait_pixels takes it) at POINTS, then lets it go. Called
# after a video mode change, this shows POINTS in a picture drawn after the
# change. A press that reaches SDL while it still changes the mode can be
# lost: Up is let go and pressed again every two seconds, five times at
# most. The key comes through the X server's test extension, to the window
# under the pointer or to the one that grabbed the keyboard.
shown_with_up()
{
  local up=$1 expected="$ZERO $2" got="" try i
  shift 2
  for try in 1 2 3 4 5; do
    xdotool keydown Up 2>/dev/null
    for i in $(seq 20); do
      got=$(screen_pixels "$up" "$@")
      if [ "$got" = "$expected" ]; then
        xdotool keyup Up 2>/dev/null
        return 0
      fi
      sleep 0.1
    done
    xdotool keyup Up 2>/dev/null
  done
  fail "with Up held the screen shows '$got' at $up $*, expected '$expected'"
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

# The left joystick's right (band 0) held through a zoom step, into full
# screen and out of it stays held in the picture after each change, and its
# release shows. The keys come through the X server's test extension as
# from a keyboard, with the pointer inside the window at every size.
start_plarix "$INPUT_ROM"
wait_window
wait_geometry "640x420+0+0"
xdotool mousemove 100 100 keydown Right 2>/dev/null
wait_pixels "$ZERO" "$(band_point 0)"
xdotool key equal 2>/dev/null
wait_geometry "960x630+0+0"
shown_with_up "$(screen_band 3 0 0 3)" "$ZERO" "$(screen_band 3 0 0 0)"
xdotool key alt+Return 2>/dev/null
shown_with_up "$(screen_band 3 32 69 3)" "$ZERO" "$(screen_band 3 32 69 0)"
xdotool key alt+Return 2>/dev/null
wait_geometry "960x630+0+0"
shown_with_up "$(screen_band 3 0 0 3)" "$ZERO" "$(screen_band 3 0 0 0)"
xdotool keyup Right 2>/dev/null
wait_screen "$ONE" "$(screen_band 3 0 0 0)"
# A key that the keyboard does not hold after a change is let go, as one
# whose release SDL threw away in the change would be: a key sent as an
# event alone is never down in the server's keymap.
press Right
wait_screen "$ZERO" "$(screen_band 3 0 0 0)"
xdotool key minus 2>/dev/null
wait_geometry "640x420+0+0"
shown_with_up "$(screen_band 2 0 0 3)" "$ONE" "$(screen_band 2 0 0 0)"
release Right
quit_plarix "a key held through mode changes"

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
# with Alt does not fire the left joystick (band 16), in a picture drawn
# after the change. The keys come as from a keyboard, so that Return is
# down in the server's keymap, which SDL reads in the change.
xdotool keydown Alt_L keydown Return 2>/dev/null
wait_geometry "640x420+192+174"
xdotool keyup Alt_L 2>/dev/null
shown_with_up "$(screen_band 2 192 174 3)" "$ONE" "$(screen_band 2 192 174 16)"
xdotool keyup Return 2>/dev/null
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
