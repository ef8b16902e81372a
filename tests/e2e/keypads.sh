#!/bin/bash
# The keypad and booster-grip key bindings reach the console: the keypad
# test cartridge shows key n of the two keypads (event 32 + n) as band n,
# ONE while released and ZERO while pressed. With booster grips in both
# ports, band 0 is the left pin 9 (INPT0), 1 the left pin 5 (INPT1), 12 and
# 13 the right ones (INPT2, INPT3): a pressed booster button reads ONE.
. "$(dirname "$0")/lib.sh"

start_xvfb 24

# run_with CONTROLLER: starts the cartridge with that controller in both
# ports and waits for its picture.
run_with()
{
  write_properties "$work/keypad.pro" "$KEYPAD_ROM" Controller.Left "$1" Controller.Right "$1"
  start_plarix -pro "$work/keypad.pro" "$KEYPAD_ROM"
  wait_window
}

# check_keys RELEASED PRESSED: each "key band" line that follows on the
# standard input shows RELEASED, then PRESSED while held, then RELEASED.
check_keys()
{
  local released=$1 pressed=$2 k band
  while read -r k band; do
    [ -n "$k" ] || continue
    local point
    point=$(band_point "$band")
    wait_pixels "$released" "$point"
    press "$k"
    wait_pixels "$pressed" "$point"
    release "$k"
    wait_pixels "$released" "$point"
  done
}

run_with Keyboard
check_keys "$ONE" "$ZERO" <<'KEYS'
1 0
2 1
3 2
q 3
w 4
e 5
a 6
s 7
d 8
z 9
x 10
c 11
8 12
9 13
0 14
i 15
o 16
p 17
k 18
l 19
semicolon 20
comma 21
period 22
slash 23
KEYS
quit_plarix keypads

run_with Booster-Grip
check_keys "$ZERO" "$ONE" <<'KEYS'
z 0
1 0
x 1
2 1
n 12
m 13
KEYS
quit_plarix "booster grips"
echo "keypads: every keypad and booster-grip key reaches the console"
