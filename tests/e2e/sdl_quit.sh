#!/bin/bash
# Quitting plarix.sdl with Escape, with the window manager's close request
# (SDL's quit event) and while paused, with the "-showinfo" statistics on
# the standard output stream after the joystick notice; the sound server
# gets the close message and ends.
. "$(dirname "$0")/sdl_lib.sh"

start_xvfb 24
for quit in escape delete paused; do
  rm -f "$PLARIX_SOUND_LOG"
  start_plarix -showinfo "$INPUT_ROM"
  wait_window
  wait_pixels "$ONE" "$(band_point 0)"
  case $quit in
    escape) key Escape ;;
    delete) "$SEND_DELETE" "$W" || fail "the close request was not sent" ;;
    paused)
      key Pause
      wait_line "$PLARIX_SOUND_LOG" "^mute$"
      key Escape
      ;;
  esac
  wait_exit
  [ "$plarix_status" -eq 0 ] || fail "$quit: exit status $plarix_status"
  [ "$(sed -n 1p "$work/out")" = "No joysticks present, use the keyboard." ] || fail "joystick notice"
  check_statistics 2 '[1-9][0-9]*'
  wait_until last_logged close || fail "$quit: close is not the last message"
  server_gone || fail "$quit: the sound server still runs"
done
echo "sdl quit: Escape, the close request and Escape while paused end the program with its statistics"
