#!/bin/bash
# Without any argument the program prints its 23 usage lines on the
# standard error stream and ends with status 1, starting nothing.
. "$(dirname "$0")/lib.sh"

unset DISPLAY
cat >"$work/expected" <<'TEXT'

X Plarix version 1.2

Usage: plarix.x11 [option ...] file

Valid options are:

  -display <display>      Connect to the designated X display
  -fps <number>           Display the given number of frames per second
  -owncmap                Install a private colormap
  -zoom <size>            Makes window be 'size' times normal (1 - 4)
  -grabmouse              Keeps the mouse in the game window
  -hidecursor             Hides the mouse cursor in the game window
  -center                 Centers the game window onscreen
  -volume <number>        Set the volume (0 - 100)
  -paddle <0|1|2|3|real>  Indicates which paddle the mouse should emulate
                          or that real Atari 2600 paddles are being used
  -showinfo               Shows some game info on exit
  -ssdir <path>           The directory to save snapshot files to
  -ssname <name>          How to name the snapshot (romname or md5sum)
  -sssingle               Generate single snapshot instead of many
  -pro <props file>       Use the given properties file instead of plarix.pro

TEXT
[ "$(wc -l <"$work/expected")" -eq 23 ] || fail "the expected text is not 23 lines"
check_usage "$work/expected"
echo "usage: 23 lines, status 1"
