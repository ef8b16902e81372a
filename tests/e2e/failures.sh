#!/bin/bash
# Start-up failures: each gives its message on the standard error stream
# and status 1, and leaves no sound server running.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
check_failures
check_unknown_type
check_no_display "ERROR: Couldn't open X Windows display...
ERROR: Couldn't set up display."
echo "failures: messages and status 1, no sound server left"
