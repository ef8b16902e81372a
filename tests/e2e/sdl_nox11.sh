#!/bin/bash
# plarix.sdl on a video driver other than X11 (SDL's dummy driver, no X
# display at all): "-center" only writes that centring needs X11, the
# program runs, and SDL's quit event (here from the termination signal)
# ends it with its statistics. The cartridge writes the audio registers at
# the start of every frame: once the sound server has them, a frame is
# under way, and the frame loop ends only after a frame.
. "$(dirname "$0")/sdl_lib.sh"

unset DISPLAY
export SDL_VIDEODRIVER=dummy
start_plarix -center -showinfo "$SOUND_ROM"
wait_line "$PLARIX_SOUND_LOG" "^AUDC0 "
kill -TERM "$plarix_pid"
wait_exit
[ "$plarix_status" -eq 0 ] || fail "exit status $plarix_status"
[ "$(cat "$work/err")" = "Window centering only available under X11." ] || fail "unexpected messages"
sed -n 3p "$work/out" | grep -qE '^[1-9][0-9]* total frames drawn$' || fail "no statistics"
wait_until last_logged close || fail "the sound server was not closed"
echo "sdl nox11: runs without X11, centring refused with its message"
