#!/bin/bash
# Pause: unmapping (iconifying) the window pauses the emulation (sound
# muted, colours dimmed to half) and mapping it again does not resume; the
# Pause key resumes and pauses, more than once; Escape quits while paused.
# The same for both programs: CTest runs it on plarix.x11 and on plarix.sdl.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window
wait_pixels "$ONE $ONE $ZERO" "$(band_point 3)" "$(band_point 4)" "$(band_point 8)"

xdotool windowunmap --sync "$W" 2>/dev/null
wait_log mute 1
xdotool windowmap --sync "$W" 2>/dev/null
wait_pixels "$DIM_ONE $DIM_ZERO" "$(band_point 3)" "$(band_point 8)"

# Still paused: a held key changes nothing on the screen.
press Up
handled
wait_pixels "$DIM_ONE" "$(band_point 3)"

key Pause
wait_log unmute 1
wait_pixels "$ZERO $ZERO" "$(band_point 3)" "$(band_point 8)"
release Up
wait_pixels "$ONE" "$(band_point 3)"

key Pause
wait_log mute 2
wait_pixels "$DIM_ONE" "$(band_point 3)"
key Pause
wait_log unmute 2
wait_pixels "$ONE" "$(band_point 3)"
key Pause
wait_log mute 3
wait_pixels "$DIM_ONE" "$(band_point 3)"
quit_plarix
wait_until last_logged close || fail "the sound server was not closed"
# With close logged the server has logged every message before it: an
# unmute that mapping the window gave would be there now.
states=$(grep -xE 'mute|unmute' "$PLARIX_SOUND_LOG" | paste -sd ' ')
[ "$states" = "mute unmute mute unmute mute" ] ||
  fail "mute and unmute messages '$states', expected 'mute unmute mute unmute mute'"
echo "pause: unmapping pauses, Pause resumes, Escape quits while paused"
