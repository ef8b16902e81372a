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

# where COLOUR: prints the bounding box "WxH+X+Y" of the colour in the
# window; fails when the colour is not there (convert gives a box 0 wide)
# and when no picture or no box came out of the tools.
where()
{
  local box
  import -window "$W" "$work/shot.png" 2>/dev/null || return 1
  box=$(convert "$work/shot.png" -fill black +opaque "$1" -format "%@" info: 2>/dev/null) || return 1
  [[ $box =~ ^[1-9][0-9]*x[0-9]+\+[0-9]+\+[0-9]+$ ]] || return 1
  echo "$box"
}
x_of() { echo "$1" | cut -d+ -f2; }
y_of() { echo "$1" | cut -d+ -f3; }
shown() { where "$1" >/dev/null; }
# player: the yellow player's box, once a picture holds it (one taken
# while the program draws may lack it).
player()
{
  local i
  for i in $(seq 50); do
    where "$YELLOW" && return 0
    sleep 0.1
  done
  return 1
}
# differs_from IMAGE: the window's picture is another than IMAGE: compare
# counts the pixels that differ and ends with status 1 (0 when none does,
# 2 when it cannot compare).
differs_from()
{
  local count
  import -window "$W" "$work/b.png" 2>/dev/null || return 1
  count=$(compare -metric AE "$1" "$work/b.png" null: 2>&1)
  [ $? -eq 1 ] && [[ $count =~ ^[1-9][0-9.e+]*$ ]]
}
right_of() { [ "$(x_of "$(player)")" -gt "$(x_of "$1")" ]; }
above() { [ "$(y_of "$(player)")" -lt "$(y_of "$1")" ]; }
# reset_tap: Reset held for a moment; the first pattern shows.
reset_tap()
{
  press F2
  sleep 0.1
  release F2
  [ "$(window_pixels "$PLAYFIELD")" = "$BLUE" ]
}

start_xvfb 24
start_plarix "$DEMO_ROM"
wait_window
wait_pixels "$BLUE $BLUE $BLUE $BLUE" "$BACKGROUND" "$PLAYFIELD" $TOP_LEFT

import -window "$W" "$work/a.png" 2>/dev/null || fail "no picture of the window"
wait_until differs_from "$work/a.png" || fail "nothing moves"

start_box=$(player) || fail "no player"
press Right
wait_until right_of "$start_box" || fail "Right did not move the player from $start_box"
release Right
right_box=$(player) || fail "no player"
press Up
wait_until above "$right_box" || fail "Up did not move the player from $right_box"
release Up

press space
wait_until shown "$RED" || fail "fire did not turn the player red"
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
# Held, Reset starts the program again at every frame, before it draws:
# the first pattern shows after the release, once a frame read the switch.
wait_until reset_tap || fail "Reset did not bring back the first pattern"

quit_plarix
echo "demo: moves and answers the stick and the switches"
