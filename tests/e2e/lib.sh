# Shared steps of the end-to-end tests of both programs, sourced by each
# test. CTest passes PLARIX_PROGRAM (the program under test), PLARIX_BIN_DIR
# (where plarix-sound is), INPUT_ROM, KEYPAD_ROM, DEMO_ROM and SOUND_ROM
# (the test cartridges) and SEND_DELETE (our client that sends the window
# manager's close request). Every wait has a time limit.
set -u

work=$(mktemp -d)
xvfb_pid=""
plarix_pid=""
plarix_status=""

cleanup()
{
  if [ -n "$plarix_pid" ]; then kill "$plarix_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail()
{
  echo "FAIL: $*" >&2
  for f in "$work"/out "$work"/err; do
    if [ -s "$f" ]; then echo "--- $(basename "$f"):" >&2; cat "$f" >&2; fi
  done
  exit 1
}

# The program's environment: a home of its own (no settings or properties
# file, snapshots go there), the stand-in sound server first on the path,
# logging what it receives.
export HOME="$work/home"
mkdir -p "$HOME"
export PATH="$PLARIX_BIN_DIR:$PATH"
export PLARIX_SOUND_LOG="$work/sound.log"

# start_xvfb DEPTH [SIZE]: an X server on a free display with a screen of
# SIZE ("WxH", 1024x768 if not given), ready when it prints its number. It
# must not reset when its last client leaves: a test may start the program
# more than once on one server.
start_xvfb()
{
  exec 3< <(Xvfb -displayfd 1 -noreset -screen 0 "${2:-1024x768}x$1" -nolisten tcp 2>/dev/null & echo "$!"; wait)
  read -r -t 10 xvfb_pid <&3 || fail "Xvfb did not start"
  local number
  read -r -t 10 number <&3 || fail "Xvfb gave no display number"
  export DISPLAY=":$number"
}

# start_plarix ARGS...: runs the program in the background.
start_plarix()
{
  "$PLARIX_PROGRAM" "$@" >"$work/out" 2>"$work/err" &
  plarix_pid=$!
}

# run_plarix ARGS...: runs the program to its end (at most 20 s).
run_plarix() { run_to_end "$PLARIX_PROGRAM" "$@"; }

# run_to_end COMMAND...: runs a command that runs the program, and returns
# once every process that the program started has ended too (at most 20 s
# after the program): each holds the program's standard output stream,
# a pipe here, until it ends. The program does not wait for its sound
# server, but the server creates its log before it reads anything, so a
# server that was started has its log by the time this returns.
run_to_end()
{
  timeout 20 "$@" 2>"$work/err" | timeout 20 cat >"$work/out"
  local status=("${PIPESTATUS[@]}")
  plarix_status=${status[0]}
  [ "${status[1]}" -eq 0 ] || fail "a process that the program started still runs"
}

# wait_window: sets W to the program's window once it is mapped.
wait_window()
{
  W=$(timeout 10 xdotool search --sync --onlyvisible --name '^Plarix: ' 2>/dev/null | head -n 1)
  [ -n "$W" ] || fail "no window appeared"
}

# wait_exit [SECONDS]: waits for the program to end and sets plarix_status.
wait_exit()
{
  local limit=$(( ${1:-10} * 10 ))
  local i=0
  while kill -0 "$plarix_pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -le "$limit" ] || fail "the program did not end"
    sleep 0.1
  done
  wait "$plarix_pid"
  plarix_status=$?
  plarix_pid=""
}

# wait_until COMMAND...: runs the command every 0.1 s until it succeeds;
# fails after 5 s.
wait_until()
{
  local i
  for i in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# wait_line FILE PATTERN: waits until a line of FILE matches PATTERN.
wait_line()
{
  wait_until grep -q "$2" "$1" 2>/dev/null || fail "no line '$2' in $(basename "$1")"
}

# logged LINE COUNT: the sound log holds LINE COUNT times. The sound server
# is a process of its own: it may log a message after the program ended.
logged() { [ "$(grep -cx "$1" "$PLARIX_SOUND_LOG" 2>/dev/null)" -eq "$2" ]; }
# last_logged LINE: the sound log ends with LINE.
last_logged() { [ "$(tail -n 1 "$PLARIX_SOUND_LOG" 2>/dev/null)" = "$1" ]; }

# wait_log LINE COUNT: waits until it does.
wait_log()
{
  wait_until logged "$1" "$2" || fail "the sound server did not get '$1' $2 times"
}

# quit_plarix [WHAT]: Escape must end the program with status 0.
quit_plarix()
{
  key Escape
  wait_exit
  [ "$plarix_status" -eq 0 ] || fail "${1:+$1: }exit status $plarix_status"
}

# key KEY: a front-end key, which acts on the press.
key()
{
  xdotool key --window "$W" "$1" 2>/dev/null
}

# real_key KEY: the key through the X server's test extension, with the
# pointer moved into the window so that the window gets it. Unlike the
# events that key sends, these carry the server's time, so SDL never takes
# a release and the next press of the same key for the keyboard's
# auto-repeat and drops both.
real_key()
{
  xdotool mousemove --window "$W" 1 1 key "$1" 2>/dev/null
}

# handled [ERR]: waits until the program has acted on every key and pointer
# event it was sent before: it answers F9 on its standard error stream (ERR,
# the one start_plarix gives it if not named) in the order of its events.
handled()
{
  local err=${1:-$work/err} count
  count=$(grep -cx "State saving not yet implemented" "$err")
  key F9
  wait_until answered "$err" $((count + 1)) || fail "F9 was not answered"
}
answered() { [ "$(grep -cx "State saving not yet implemented" "$1")" -eq "$2" ]; }

# The pointer's place on the screen, as X,Y.
pointer_location()
{
  xdotool getmouselocation 2>/dev/null | awk '{ sub("x:", "", $1); sub("y:", "", $2); print $1 "," $2 }'
}
pointer_is() { [ "$(pointer_location)" = "$1" ]; }
# pointer_ends_at X Y EXPECTED: the pointer, moved to X, Y, is at EXPECTED.
pointer_ends_at()
{
  xdotool mousemove "$1" "$2" 2>/dev/null
  pointer_is "$3"
}

# press KEY / release KEY: console keys are held across several frames.
press() { xdotool keydown --window "$W" "$1" 2>/dev/null; }
release() { xdotool keyup --window "$W" "$1" 2>/dev/null; }

# pixels IMAGE X,Y...: prints "r,g,b" of each point of the image, one line
# each.
pixels()
{
  local image=$1 format="" point
  shift
  for point in "$@"; do
    local p="p{$point}"
    format="$format%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]\n"
  done
  convert "$image" -format "$format" info:
}

# window_pixels X,Y...: the same for the window's present picture.
window_pixels()
{
  import -window "$W" "$work/shot.png" 2>/dev/null || return 1
  pixels "$work/shot.png" "$@"
}

# screen_pixels X,Y...: the same for the whole screen, one line. A picture
# that import could not take fails: the file may still hold an earlier one.
screen_pixels()
{
  import -window root "$work/root.png" 2>/dev/null || return 1
  pixels "$work/root.png" "$@" | tr '\n' ' ' | sed 's/ $//'
}

# wait_pixels EXPECTED X,Y...: waits until the window shows EXPECTED, the
# "r,g,b" values of the points joined by blanks.
wait_pixels()
{
  local expected=$1 got=""
  shift
  local i
  for i in $(seq 50); do
    got=$(window_pixels "$@" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "window shows '$got' at $*, expected '$expected'"
}

# server_gone: true once no sound server of this test runs any more: none
# of ours whose environment names this test's log. One whose environment
# cannot be read while it is still there counts as running; without the
# process list (no /proc) nothing counts as gone.
server_gone()
{
  local i p environment
  [ -d "/proc/$$" ] || return 1
  for i in $(seq 50); do
    local running=""
    for p in /proc/[0-9]*; do
      [ -O "$p" ] || continue
      [ "$(cat "$p/comm" 2>/dev/null)" = "plarix-sound" ] || continue
      if ! environment=$(tr '\0' '\n' 2>/dev/null <"$p/environ"); then
        [ ! -e "$p" ] || running=yes
      elif grep -qxF "PLARIX_SOUND_LOG=$PLARIX_SOUND_LOG" <<<"$environment"; then
        running=yes
      fi
    done
    [ -z "$running" ] && return 0
    sleep 0.1
  done
  return 1
}

# The input test cartridge at zoom 2 (the default on a 1024 x 768 screen):
# frame pixel (c, r) is window pixel (4c + 2, 2r + 1). Band b covers frame
# rows 5b to 5b + 4; a band is ONE while its bit reads 1, ZERO while 0.
ONE="236,236,236"
ZERO="72,160,72"
# The same while paused: every component halved.
DIM_ONE="118,118,118"
DIM_ZERO="36,80,36"
band_point()
{
  echo "402,$(( (5 * $1 + 2) * 2 + 1 ))"
}
# Below the bands, frame row r shows paddle 0 as read on the row before.
paddle_row() { echo "402,$(( 2 * $1 + 1 ))"; }

# write_properties FILE ROM KEY VALUE...: a properties file of one record,
# that of ROM's digest, with these keys and values.
write_properties()
{
  local file=$1 rom=$2
  shift 2
  {
    printf '"Cartridge.MD5" "%s"\n' "$(md5sum "$rom" | cut -d' ' -f1)"
    while [ $# -ge 2 ]; do
      printf '"%s" "%s"\n' "$1" "$2"
      shift 2
    done
    printf '""\n'
  } >"$file"
}

# check_usage EXPECTED: started without any argument, the usual way and with
# an empty argument vector (no program name either, which older kernels
# pass on as it is), the program prints the text of the file EXPECTED on
# the standard error stream and ends with status 1, starting nothing.
check_usage()
{
  local launch
  for launch in normal empty; do
    if [ "$launch" = normal ]; then
      run_plarix
    else
      run_to_end perl -e 'exec { $ARGV[0] } ()' "$PLARIX_PROGRAM"
    fi
    [ "$plarix_status" -eq 1 ] || fail "$launch: exit status $plarix_status, expected 1"
    [ ! -s "$work/out" ] || fail "$launch: output on the standard output stream"
    # The run ended after any server it started, which had made its log.
    [ ! -e "$PLARIX_SOUND_LOG" ] || fail "$launch: a sound server was started"
    cmp -s "$1" "$work/err" || fail "$launch: usage text differs: $(diff "$1" "$work/err")"
  done
}

# check_failures: a missing cartridge, a directory in its place, and a
# missing "-pro" file or a directory in its place each end the program with
# status 1 after their message on the standard error stream, with nothing on
# the standard output and no sound server started.
check_failures()
{
  # name | arguments | the program's standard error stream, "\n" for line ends
  local cases="
missing cartridge|$work/none/x.bin|ERROR: Couldn't open $work/none/x.bin...\n
directory as cartridge|$work|ERROR: Couldn't open $work...\n
unreadable properties|-pro $work/none/plarix.pro $INPUT_ROM|ERROR: Couldn't find \"$work/none/plarix.pro\" properties file.\n
directory as properties|-pro $work $INPUT_ROM|ERROR: Couldn't find \"$work\" properties file.\n
"
  local name args expected
  while IFS='|' read -r name args expected; do
    [ -n "$name" ] || continue
    rm -f "$PLARIX_SOUND_LOG"
    # shellcheck disable=SC2086
    run_plarix $args
    [ "$plarix_status" -eq 1 ] || fail "$name: exit status $plarix_status"
    [ "$(cat "$work/err")" = "$(printf "$expected")" ] || fail "$name: unexpected messages"
    # The run ended after any server it started, which had made its log.
    [ ! -e "$PLARIX_SOUND_LOG" ] || fail "$name: a sound server was started"
    [ ! -s "$work/out" ] || fail "$name: output on the standard output stream"
  done <<<"$cases"
}

# check_unknown_type: a "Cartridge.Type" that names no scheme ends the
# program with its message and status 1, after the sound server that had
# been started got its close message.
check_unknown_type()
{
  rm -f "$PLARIX_SOUND_LOG"
  write_properties "$work/unknown.pro" "$INPUT_ROM" Cartridge.Type f8
  run_plarix -pro "$work/unknown.pro" "$INPUT_ROM"
  [ "$plarix_status" -eq 1 ] || fail "unknown type: exit status $plarix_status"
  [ "$(cat "$work/err")" = 'ERROR: Cartridge type "f8" is unknown; set "Cartridge.Type" to a supported scheme' ] ||
    fail "unknown type: unexpected messages"
  [ ! -s "$work/out" ] || fail "unknown type: output on the standard output stream"
  wait_until last_logged close || fail "unknown type: the sound server was not closed"
  server_gone || fail "unknown type: the sound server still runs"
}

# check_no_display EXPECTED: with DISPLAY unset and with DISPLAY naming a
# screen that the test's server does not have, the program ends with status
# 1 after the messages EXPECTED, with nothing on the standard output; the
# sound server that had been started got its close message and is gone.
check_no_display()
{
  local name
  for name in unset "no such screen"; do
    rm -f "$PLARIX_SOUND_LOG"
    (
      if [ "$name" = unset ]; then unset DISPLAY; else DISPLAY="$DISPLAY.1"; fi
      run_plarix "$INPUT_ROM"
      echo "$plarix_status" >"$work/status"
    )
    [ "$(cat "$work/status")" -eq 1 ] || fail "display $name: exit status $(cat "$work/status")"
    [ "$(cat "$work/err")" = "$1" ] || fail "display $name: unexpected messages"
    [ ! -s "$work/out" ] || fail "display $name: output on the standard output stream"
    wait_until last_logged close || fail "display $name: the sound server was not closed"
    server_gone || fail "display $name: the sound server still runs"
  done
}

# check_statistics FIRST FRAMES: from line FIRST to the end the standard
# output stream holds the "-showinfo" statistics of the input test
# cartridge; FRAMES is a pattern for the frame count.
check_statistics()
{
  local out="$work/out" n=$1
  local digest
  digest=$(md5sum "$INPUT_ROM" | cut -d' ' -f1)
  [ "$(sed -n "${n}p" "$out")" = "" ] || fail "the statistics do not start with an empty line"
  sed -n "$((n + 1))p" "$out" | grep -qE "^$2 total frames drawn\$" || fail "frame count line"
  sed -n "$((n + 2))p" "$out" | grep -qE '^[0-9.e+-]+ frames/second$' || fail "rate line"
  [ "$(sed -n "$((n + 3))p" "$out")" = "262 scanlines in last frame" ] || fail "scanline line"
  [ "$(sed -n "$((n + 4))p" "$out")" = "" ] || fail "no empty line after the scanlines"
  [ "$(sed -n "$((n + 5))p" "$out")" = "Cartridge Name: Untitled" ] || fail "name line"
  [ "$(sed -n "$((n + 6))p" "$out")" = "Cartridge MD5:  $digest" ] || fail "digest line"
  [ "$(sed -n "$((n + 7))p" "$out")" = "" ] || fail "no empty line at the end"
  [ "$(wc -l <"$out")" -eq $((n + 7)) ] || fail "more than the statistics on the standard output"
}

# check_key_bindings ROWS: every console key row of both programs, and
# ROWS (lines "key band held after", as below) besides, reaches the
# console (call it once the window is there): each band of the input test cartridge shows the key while held
# and after release; the switch keys announce themselves; the state keys
# only answer on the standard error stream.
check_key_bindings()
{
  local b k band held after point column row idle points bindings messages
  local RED="184,50,50"
  # At power-on: joysticks at rest, both difficulties B, colour.
  idle=""
  for b in $(seq 0 17); do
    case $b in 8|9) idle="$idle $ZERO" ;; *) idle="$idle $ONE" ;; esac
  done
  points=""
  for b in $(seq 0 17); do points="$points $(band_point "$b")"; done
  wait_pixels "${idle# }" $points

  # ROWS and these: key, band, colour while held, colour after release.
  # Bands 0-7: SWCHA bits 7-0 (left stick right, left, down, up, then the
  # right stick); 8-15: SWCHB bits 7-0; 16, 17: the fire buttons INPT4, INPT5.
  bindings="$1
  Right 0 ZERO ONE
  d 0 ZERO ONE
  Left 1 ZERO ONE
  a 1 ZERO ONE
  Down 2 ZERO ONE
  s 2 ZERO ONE
  Up 3 ZERO ONE
  w 3 ZERO ONE
  semicolon 4 ZERO ONE
  k 5 ZERO ONE
  l 6 ZERO ONE
  o 7 ZERO ONE
  space 16 ZERO ONE
  Return 16 ZERO ONE
  Control_L 16 ZERO ONE
  Tab 16 ZERO ONE
  j 17 ZERO ONE
  F2 15 ZERO ONE
  F1 14 ZERO ONE
  F4 12 ZERO ZERO
  F3 12 ONE ONE
  F5 9 ONE ONE
  F6 9 ZERO ZERO
  F7 8 ONE ONE
  F8 8 ZERO ZERO
  "
  while read -r k band held after; do
    [ -n "$k" ] || continue
    point=$(band_point "$band")
    press "$k"
    wait_pixels "${!held}" "$point"
    release "$k"
    wait_pixels "${!after}" "$point"
  done <<<"$bindings"

  # The switch keys announce themselves over the picture in colour 0x44 (red);
  # each point is a pixel of the first letter that the letter shown before
  # does not have.
  wait_pixels "$ZERO" "46,373"
  messages="
  F4 11 186
  F5 14 186
  F7 14 185
  F3 12 186
  "
  while read -r k column row; do
    [ -n "$k" ] || continue
    point="$(( 4 * column + 2 )),$(( 2 * row + 1 ))"
    press "$k"
    wait_pixels "$RED" "$point"
    release "$k"
  done <<<"$messages"

  # The state keys only answer on the standard error stream; F10 says
  # nothing.
  key F9
  key F10
  key F11
  wait_line "$work/err" "^State loading not yet implemented$"
  [ "$(cat "$work/err")" = "$(printf 'State saving not yet implemented\nState loading not yet implemented')" ] ||
    fail "state keys: unexpected messages"
}

# The window's size and place, as WxH+X+Y.
geometry()
{
  xwininfo -id "$W" 2>/dev/null |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }'
}

# wait_geometry WxH+X+Y: waits until the window has that geometry.
wait_geometry()
{
  local i got=""
  for i in $(seq 50); do
    got=$(geometry)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window geometry $got, expected $1"
}

# check_zoom_steps: on a 1024 x 768 screen (zoom 3 at most for the 160 x 210
# frame), "-center" centres the window at zoom 2 and again at every size
# that "=" and "-" step to, with wrap-around; at zoom 1 the whole frame is
# drawn again at the new size and a snapshot has that size.
check_zoom_steps()
{
  local steps k expected size
  start_plarix -center "$INPUT_ROM"
  wait_window
  wait_geometry "640x420+192+174"
  # The zoom keys come through the X server's test extension as from a
  # keyboard: each event carries the server's time (SDL takes a release and
  # a press of the same key with the same time for the keyboard's
  # auto-repeat and drops both, and the events that key sends all carry
  # time 0), and the release follows the press at once, often while the
  # program is still changing the video mode. The server gives the keys to
  # the window under the pointer: the middle of the screen is inside every
  # centred window.
  xdotool mousemove 512 384 2>/dev/null
  steps="
  equal 960x630+32+69
  equal 320x210+352+279
  minus 960x630+32+69
  minus 640x420+192+174
  minus 320x210+352+279
  "
  while read -r k expected; do
    [ -n "$k" ] || continue
    xdotool key "$k" 2>/dev/null
    wait_geometry "$expected"
  done <<<"$steps"

  # At zoom 1 frame pixel (c, r) is window pixel (2c, r).
  wait_pixels "$ONE $ZERO" "200,2" "200,42"
  key F12
  wait_until grep -q "^Snapshot saved as $HOME/Untitled.png\$" "$work/err" || fail "no snapshot"
  size=$(identify -format '%w %h' "$HOME/Untitled.png")
  [ "$size" = "320 210" ] || fail "snapshot size $size at zoom 1"
  quit_plarix
}
