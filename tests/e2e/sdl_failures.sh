#!/bin/bash
# Failures of plarix.sdl, at start-up and when a video mode change leaves
# no screen: each gives its message on the standard error stream and status
# 1, and leaves no sound server running. Without a display SDL's X11 driver
# fails and the program ends (it must not fall back to another driver).
. "$(dirname "$0")/sdl_lib.sh"

start_xvfb 24
check_failures
check_unknown_type

# No X display: SDL cannot start, so no joystick is reported.
check_no_display "ERROR: Couldn't set up display."

# A video mode change that fails, and the previous mode that fails to open
# again: each says so, and the program ends with status 1 after closing the
# sound server. The preloaded library lets SDL set the first mode only; the
# sanitizer's runtime then does not come first among the libraries.
# name | the keys of the change
cases="
zoom step|equal
full screen|alt+Return
"
while IFS='|' read -r name keys; do
  [ -n "$name" ] || continue
  rm -f "$PLARIX_SOUND_LOG"
  LD_PRELOAD="$REFUSE_VIDEO_MODE" PLARIX_VIDEO_MODES=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" start_plarix "$INPUT_ROM"
  wait_window
  xdotool key --window "$W" "$keys" 2>/dev/null
  wait_exit
  [ "$plarix_status" -eq 1 ] || fail "$name refused: exit status $plarix_status"
  [ "$(cat "$work/err")" = "$(printf 'ERROR: Unable to open SDL window: mode refused by the test\n%.0s' 1 2)" ] ||
    fail "$name refused: unexpected messages"
  wait_until last_logged close || fail "$name refused: the sound server was not closed"
  server_gone || fail "$name refused: the sound server still runs"
done <<<"$cases"

# Full screen on a screen smaller than the picture (320 x 210 at zoom 1):
# SDL starts but has no such mode and says so, and the program ends before
# it opens any joystick.
kill "$xvfb_pid" 2>/dev/null
start_xvfb 24 300x200
rm -f "$PLARIX_SOUND_LOG"
run_plarix -fullscreen "$INPUT_ROM"
[ "$plarix_status" -eq 1 ] || fail "no full-screen mode: exit status $plarix_status"
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "no full-screen mode: not two messages"
head -n 1 "$work/err" | grep -q "^ERROR: Unable to open SDL window: ." ||
  fail "no full-screen mode: no message from the video mode"
[ "$(tail -n 1 "$work/err")" = "ERROR: Couldn't set up display." ] ||
  fail "no full-screen mode: no message from the display set-up"
[ ! -s "$work/out" ] || fail "no full-screen mode: output on the standard output stream"
wait_until last_logged close || fail "no full-screen mode: the sound server was not closed"
echo "sdl failures: messages and status 1, no sound server left"
