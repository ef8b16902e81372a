#!/bin/bash
# Quitting with Escape and with the window manager's close request, with
# the "-showinfo" statistics on the standard output stream; the sound
# server gets the close message and ends.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
digest=$(md5sum "$INPUT_ROM" | cut -d' ' -f1)

check_statistics()
{
  local out="$work/out"
  [ "$(sed -n 1p "$out")" = "" ] || fail "the statistics do not start with an empty line"
  sed -n 2p "$out" | grep -qE '^[1-9][0-9]* total frames drawn$' || fail "frame count line"
  sed -n 3p "$out" | grep -qE '^[0-9.e+-]+ frames/second$' || fail "rate line"
  [ "$(sed -n 4p "$out")" = "262 scanlines in last frame" ] || fail "scanline line"
  [ "$(sed -n 5p "$out")" = "" ] || fail "no empty line after the scanlines"
  [ "$(sed -n 6p "$out")" = "Cartridge Name: Untitled" ] || fail "name line"
  [ "$(sed -n 7p "$out")" = "Cartridge MD5:  $digest" ] || fail "digest line"
  [ "$(sed -n 8p "$out")" = "" ] || fail "no empty line at the end"
  [ "$(wc -l <"$out")" -eq 8 ] || fail "more than the statistics on the standard output"
}

for quit in escape delete; do
  rm -f "$PLARIX_SOUND_LOG"
  start_plarix -showinfo "$INPUT_ROM"
  wait_window
  wait_pixels "$ONE" "$(band_point 0)"
  case $quit in
    escape) key Escape ;;
    delete) "$SEND_DELETE" "$W" || fail "the close request was not sent" ;;
  esac
  wait_exit
  [ "$plarix_status" -eq 0 ] || fail "$quit: exit status $plarix_status"
  check_statistics
  [ "$(tail -n 1 "$PLARIX_SOUND_LOG")" = "close" ] || fail "$quit: close is not the last message"
  server_gone || fail "$quit: the sound server still runs"
done

echo "quit: Escape and the close request end the program with its statistics"
