#!/bin/bash
# Start-up failures: each gives its message on the standard error stream
# and status 0 (1 for an unknown cartridge type), and leaves no sound server
# running.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
check_failures
check_unknown_type

# No X display: the sound server has been started and is closed again.
rm -f "$PLARIX_SOUND_LOG"
(unset DISPLAY; run_plarix "$INPUT_ROM"; echo "$plarix_status" >"$work/status")
[ "$(cat "$work/status")" -eq 0 ] || fail "no display: exit status $(cat "$work/status")"
expected="ERROR: Couldn't open X Windows display...
ERROR: Couldn't set up display."
[ "$(cat "$work/err")" = "$expected" ] || fail "no display: unexpected messages"
wait_until last_logged close || fail "no display: the sound server was not closed"
server_gone || fail "no display: the sound server still runs"
echo "failures: messages and status 0 or 1, no sound server left"
