# The Debian 12 packages of each top-level command, sourced by ./play,
# ./run-tests, ./run-bench and .ci/run so that their lists cannot drift.

# Building the programs and the demo cartridge. The configure step of the
# tree also looks for GoogleTest and Google Benchmark, so they are here too.
play_packages="cmake g++ ninja-build pkg-config libx11-dev libpng-dev libsdl1.2-dev dasm
  libgtest-dev libgmock-dev libbenchmark-dev"
# The end-to-end tests: an X server, window queries and synthetic input,
# screenshots and pixel checks, and the joystick-record writer.
test_packages="$play_packages xvfb x11-utils xdotool imagemagick python3"
# Instruction counts of the benchmarks.
bench_packages="$play_packages valgrind"

# missing_packages <package...>: prints those that are not installed.
missing_packages()
{
  for missing_package in "$@"; do
    if ! dpkg-query -W -f '${Status}' "$missing_package" 2>/dev/null | grep -q "ok installed"; then
      printf ' %s' "$missing_package"
    fi
  done
}

# install_packages <package...>: installs them with apt-get, as root.
install_packages()
{
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

# need_packages <command> <package...>: installs the missing packages when
# run as root; otherwise names them with the line that installs them and
# stops, before anything is built.
need_packages()
{
  need_command=$1
  shift
  need_missing=$(missing_packages "$@")
  [ -z "$need_missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    install_packages $need_missing
  else
    echo "$need_command: these packages are missing:$need_missing" >&2
    echo "Install them with: sudo apt-get install$need_missing" >&2
    exit 1
  fi
}
