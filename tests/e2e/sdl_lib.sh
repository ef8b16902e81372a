# Shared steps of the end-to-end tests of plarix.sdl, sourced by each test:
# the steps of lib.sh (Xvfb, starting and ending the program, keys,
# pixels), run on plarix.sdl. CTest passes PLARIX_SDL besides what lib.sh
# needs. SDL is held to its X11 driver, so without a display it fails
# instead of drawing on the terminal.
PLARIX_X11=$PLARIX_SDL
export SDL_VIDEODRIVER=x11
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# wait_line FILE PATTERN: waits until a line of FILE matches PATTERN.
wait_line()
{
  local i
  for i in $(seq 50); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$2' in $(basename "$1")"
}
