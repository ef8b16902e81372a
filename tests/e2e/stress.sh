#!/bin/bash
# Runs the end-to-end tests of a build directory under load: ROUNDS rounds,
# in each every test COPIES times at once (each copy on its own Xvfb), as a
# busy machine would run them. Prints each failure with its log, then the
# runs, failures, skips and the wall time. Not part of run-tests, which runs
# these tests one at a time.
#
#     tests/e2e/stress.sh [-R REGEX] BUILD_DIR [ROUNDS [COPIES]]
#
# REGEX picks tests by name as ctest's -R does (default: every e2e test).
# Ends with status 1 when any run failed.
set -u

usage() { echo "usage: $0 [-R REGEX] BUILD_DIR [ROUNDS [COPIES]]" >&2; exit 2; }

regex=""
if [ "${1:-}" = "-R" ]; then
  [ $# -ge 2 ] || usage
  regex=$2
  shift 2
fi
[ $# -ge 1 ] && [ $# -le 3 ] || usage
build=$1
rounds=${2:-5}
copies=${3:-6}

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# One line per test from ctest's own description of it: name, time limit,
# working directory, the environment and the command (their items joined
# by the unit separator), separated by the record separator. Unlike a tab,
# which read takes for blank space and merges with the next one, it keeps
# an empty field (a test without ENVIRONMENT) in its place.
tests=$(ctest --test-dir "$build" -L e2e ${regex:+-R "$regex"} --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    print("\x1e".join([test["name"], str(int(properties.get("TIMEOUT", 1500))),
                       properties.get("WORKING_DIRECTORY", "."),
                       "\x1f".join(properties.get("ENVIRONMENT", [])),
                       "\x1f".join(test["command"])]))
') || exit 2
[ -n "$tests" ] || { echo "no end-to-end tests in $build" >&2; exit 2; }

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# run_copy LOG LIMIT DIR ENVIRONMENT COMMAND: one run; its output in LOG,
# its status in LOG.status.
run_copy()
{
  local log=$1 limit=$2 dir=$3 environment command
  IFS=$'\x1f' read -r -a environment <<<"$4"
  IFS=$'\x1f' read -r -a command <<<"$5"
  (cd "$dir" && env "${environment[@]}" timeout "$limit" "${command[@]}") >"$log" 2>&1
  echo $? >"$log.status"
}

runs=0
failures=0
skips=0
start=$(date +%s)
for round in $(seq "$rounds"); do
  while IFS=$'\x1e' read -r name limit dir environment command; do
    for copy in $(seq "$copies"); do
      run_copy "$logs/$name.$copy" "$limit" "$dir" "$environment" "$command" &
    done
    wait
    for copy in $(seq "$copies"); do
      status=$(cat "$logs/$name.$copy.status")
      runs=$((runs + 1))
      case $status in
        0) ;;
        77) skips=$((skips + 1)) ;;
        *)
          failures=$((failures + 1))
          echo "FAILED: $name (round $round, copy $copy, status $status):"
          sed 's/^/    /' "$logs/$name.$copy"
          ;;
      esac
    done
  done <<<"$tests"
  echo "round $round of $rounds: $runs runs, $failures failures, $skips skipped"
done
echo "$rounds rounds, $copies copies at once: $runs runs, $failures failures, $skips skipped, $(($(date +%s) - start)) s"
[ "$failures" -eq 0 ]
