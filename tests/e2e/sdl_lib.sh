# Shared steps of the end-to-end tests of plarix.sdl, sourced by each test:
# the steps of lib.sh (Xvfb, starting and ending the program, keys,
# pixels), run on plarix.sdl. CTest passes PLARIX_SDL besides what lib.sh
# needs. SDL is held to its X11 driver, so without a display it fails
# instead of drawing on the terminal.
PLARIX_X11=$PLARIX_SDL
export SDL_VIDEODRIVER=x11
# In the sanitizer build the leak checker would add its list of the
# suppressions it used to the messages the tests compare.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# start_xvfb_screen SIZE DEPTH: as start_xvfb, on a screen of SIZE ("WxH")
# instead of 1024 x 768.
start_xvfb_screen()
{
  exec 3< <(Xvfb -displayfd 1 -screen 0 "$1x$2" -nolisten tcp 2>/dev/null & echo "$!"; wait)
  read -r -t 10 xvfb_pid <&3 || fail "Xvfb did not start"
  local number
  read -r -t 10 number <&3 || fail "Xvfb gave no display number"
  export DISPLAY=":$number"
}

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
