#!/bin/bash
# Quitting plarix.sdl with Escape, with the window manager's close request
# (SDL's quit event) and while paused, with the "-showinfo" statistics on
# the standard output stream after the joystick notice; the sound server
# gets the close message and ends.
. "$(dirname "$0")/sdl_lib.sh"

start_xvfb 24
digest=$(md5sum "$INPUT_ROM" | cut -d' ' -f1)

# check_statistics FRAMES: FRAMES is a pattern for the frame count.
check_statistics()
{
  local out="$work/out"
  [ "$(sed -n 1p "$out")" = "No joysticks present, use the keyboard." ] || fail "joystick notice"
  [ "$(sed -n 2p "$out")" = "" ] || fail "the statistics do not start with an empty line"
  sed -n 3p "$out" | grep -qE "^$1 total frames drawn\$" || fail "frame count line"
  sed -n 4p "$out" | grep -qE '^[0-9.e+-]+ frames/second$' || fail "rate line"
  [ "$(sed -n 5p "$out")" = "262 scanlines in last frame" ] || fail "scanline line"
  [ "$(sed -n 6p "$out")" = "" ] || fail "no empty line after the scanlines"
  [ "$(sed -n 7p "$out")" = "Cartridge Name: Untitled" ] || fail "name line"
  [ "$(sed -n 8p "$out")" = "Cartridge MD5:  $digest" ] || fail "digest line"
  [ "$(sed -n 9p "$out")" = "" ] || fail "no empty line at the end"
  [ "$(wc -l <"$out")" -eq 9 ] || fail "more than the notice and the statistics on the standard output"
}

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
  check_statistics '[1-9][0-9]*'
  [ "$(tail -n 1 "$PLARIX_SOUND_LOG")" = "close" ] || fail "$quit: close is not the last message"
  server_gone || fail "$quit: the sound server still runs"
done
echo "sdl quit: Escape, the close request and Escape while paused end the program with its statistics"
