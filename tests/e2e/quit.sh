#!/bin/bash
# Quitting with Escape and with the window manager's close request, with
# the "-showinfo" statistics on the standard output stream; the sound
# server gets the close message and ends.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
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
  check_statistics 1 '[1-9][0-9]*'
  wait_until last_logged close || fail "$quit: close is not the last message"
  server_gone || fail "$quit: the sound server still runs"
done

echo "quit: Escape and the close request end the program with its statistics"
