#!/bin/bash
# The demo cartridge: its ball moves by itself, the left stick moves the
# player, fire turns it red, the TV-type switch gives greys and Select
# steps the playfield pattern, Reset brings back the first one.
. "$(dirname "$0")/lib.sh"

YELLOW="rgb(252,252,84)"
RED="rgb(200,72,72)"
BLUE="45,50,184"
GREY="111,111,111"
GREEN="72,160,72"
# Frame column 2 and 18 of row 100: background, then the first pattern's
# playfield.
BACKGROUND="10,201"
PLAYFIELD="74,201"
# Frame columns 0 and 7 of the first row: an HMOVE blank would leave them
# black.
TOP_LEFT="2,1 30,1"

# where COLOUR: the bounding box "WxH+X+Y" of the colour in the window.
where()
{
  import -window "$W" "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque "$1" -format "%@" info:
}
x_of() { echo "$1" | cut -d+ -f2; }
y_of() { echo "$1" | cut -d+ -f3; }

start_xvfb 24
start_plarix "$DEMO_ROM"
wait_window
wait_pixels "$BLUE $BLUE $BLUE $BLUE" "$BACKGROUND" "$PLAYFIELD" $TOP_LEFT

import -window "$W" "$work/a.png"
sleep 0.3
import -window "$W" "$work/b.png"
moved=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)
[ "$moved" != "0" ] || fail "nothing moves"

start_box=$(where "$YELLOW")
press Right
sleep 0.5
release Right
right_box=$(where "$YELLOW")
[ "$(x_of "$right_box")" -gt "$(x_of "$start_box")" ] || fail "Right did not move the player: $start_box, $right_box"
press Up
sleep 0.5
release Up
up_box=$(where "$YELLOW")
[ "$(y_of "$up_box")" -lt "$(y_of "$right_box")" ] || fail "Up did not move the player: $right_box, $up_box"

press space
sleep 0.3
[ "$(where "$RED")" != "0x0+0+0" ] || fail "fire did not turn the player red"
release space

press F4
wait_pixels "$GREY" "$BACKGROUND"
release F4
press F3
wait_pixels "$BLUE" "$BACKGROUND"
release F3

press F1
wait_pixels "$GREEN" "$PLAYFIELD"
release F1
press F2
sleep 0.3
release F2
wait_pixels "$BLUE" "$PLAYFIELD"

quit_plarix
echo "demo: moves and answers the stick and the switches"
