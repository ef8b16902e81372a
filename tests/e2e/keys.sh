#!/bin/bash
# Every console key binding reaches the console: the input test cartridge
# shows each input bit as a band. Depth 24 (TrueColor). With Shift held a
# letter gives no row.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window

check_key_bindings ""

# With Shift held a letter gives its upper-case key symbol, which has no
# row: "W" does not move the stick. Right, pressed after it, shows in the
# same frame as any effect of it.
press shift+w
press Right
wait_pixels "$ZERO $ONE" "$(band_point 0)" "$(band_point 3)"
release Right
release shift+w

quit_plarix
wait_until logged close 1 || fail "the sound server was not closed"
echo "keys: all bindings reach the console"
