#!/bin/sh
# Instructions that callgrind counts in the measured section of each
# workload of bench-counts: per emulated processor cycle for the functional
# test, per frame for the cartridges. Counts stay the same from run to run
# on a busy machine, so a change to the hot paths is judged by them.
# Usage: bench/counts.sh path/to/bench-counts
set -eu
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

workloads="functional-low functional-high boing26 flappy bbstarfield busy-kernel ff-f4sc strobes
  f8-alternating 3f-modifying"

# One callgrind per workload, all at once: each is single-threaded.
for workload in $workloads; do
  valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect='(anonymous namespace)::measured*' \
    --callgrind-out-file="$out/$workload.callgrind" \
    "$program" "$workload" >"$out/$workload.units" 2>"$out/$workload.log" &
done
wait

# A workload that failed printed no units; its log says why.
failed=0

printf '%-16s %14s %18s  %s\n' workload instructions units 'per unit'
for workload in $workloads; do
  if ! read -r unit count <"$out/$workload.units" || [ -z "${count:-}" ]; then
    printf '%-16s failed: %s\n' "$workload" "$(tail -n 1 "$out/$workload.log")"
    failed=1
    continue
  fi
  total=$(sed -n 's/^totals: *//p' "$out/$workload.callgrind")
  if [ "$unit" = cycles ]; then
    per=$(awk -v t="$total" -v c="$count" 'BEGIN { printf "%.2f per cycle", t / c }')
  else
    per=$(awk -v t="$total" -v c="$count" 'BEGIN { v = t / c;
      if (v >= 1e6) printf "%.2fM per frame", v / 1e6; else printf "%.0fk per frame", v / 1e3 }')
  fi
  printf '%-16s %14s %18s  %s\n' "$workload" "$total" "$count $unit" "$per"
done
exit $failed
