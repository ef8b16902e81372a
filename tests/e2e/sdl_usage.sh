#!/bin/bash
# Without any argument plarix.sdl prints its 23 usage lines on the standard
# error stream and ends with status 1, starting nothing; so it does when it
# is not even given its own name (an empty argument vector, argc 0; Linux
# since 5.18 passes one empty argument instead).
. "$(dirname "$0")/sdl_lib.sh"

unset DISPLAY
cat >"$work/expected" <<'TEXT'

SDL Plarix version 1.2

Usage: plarix.sdl [option ...] file

Valid options are:

  -fps <number>           Display the given number of frames per second
  -owncmap                Install a private colormap
  -zoom <size>            Makes window be 'size' times normal (1 - 4)
  -fullscreen             Play the game in fullscreen mode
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
echo "sdl usage: 23 lines, status 1"
