# Shared steps of the end-to-end tests of plarix.sdl, sourced by each test:
# the steps of lib.sh (Xvfb, starting and ending the program, keys,
# pixels). CTest holds SDL to its X11 driver (SDL_VIDEODRIVER).
# In the sanitizer build the leak checker would add its list of the
# suppressions it used to the messages the tests compare.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
