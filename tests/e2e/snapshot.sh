#!/bin/bash
# F12 snapshots: their names in the home directory (the default snapshot
# directory), their size at the window's scale, their pixels, and the
# window drawn from the same frames; "-ssname md5sum" and "-sssingle". The
# same for both programs: CTest runs it on plarix.x11 and on plarix.sdl.
. "$(dirname "$0")/lib.sh"

start_xvfb 24
start_plarix "$INPUT_ROM"
wait_window
wait_pixels "$ONE" "$(band_point 0)"

# Hold the left stick up so that band 3 differs from its neighbours.
press Up
wait_pixels "$ZERO" "$(band_point 3)"
for name in Untitled.png Untitled_1.png Untitled_2.png; do
  real_key F12
  wait_line "$work/err" "^Snapshot saved as $HOME/$name\$"
  [ -f "$HOME/$name" ] || fail "$name is missing"
done

shot="$HOME/Untitled_2.png"
size=$(identify -format '%w %h' "$shot")
[ "$size" = "640 420" ] || fail "snapshot size $size, expected 640 420"

# Band 2 (row 12), band 3 (row 17) and the blank bottom (row 200), each at
# the left and right edge of its 4 x 2 block of frame column 0 and 159.
got=$(pixels "$shot" 0,24 3,25 636,24 639,25 0,34 639,35 0,400 | tr '\n' ' ')
expected="$ONE $ONE $ONE $ONE $ZERO $ZERO 0,0,0 "
[ "$got" = "$expected" ] || fail "snapshot pixels '$got', expected '$expected'"

# The window shows exactly the frame: only changed pixels are drawn, so a
# wrong rectangle would leave a difference.
import -window "$W" "$work/window.png"
diff=$(compare -metric AE "$shot" "$work/window.png" null: 2>&1)
[ "$diff" = "0" ] || fail "window and snapshot differ in $diff pixels"
release Up

quit_plarix

# "-ssname md5sum" names the file after the digest; "-sssingle" overwrites.
digest=$(md5sum "$INPUT_ROM" | cut -d' ' -f1)
start_plarix -ssname md5sum -sssingle -ssdir "$work" "$INPUT_ROM"
wait_window
wait_pixels "$ONE" "$(band_point 0)"
# saved_count N: true once N snapshots were saved under the digest.
saved_count()
{
  [ "$(grep -c "^Snapshot saved as $work/$digest.png\$" "$work/err")" -eq "$1" ]
}
real_key F12
wait_until saved_count 1 || fail "no snapshot in $work/$digest.png"
real_key F12
wait_until saved_count 2 || fail "two snapshots in $work/$digest.png expected"
quit_plarix
echo "snapshot: names, size and pixels as expected"
