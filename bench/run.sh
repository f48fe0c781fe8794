#!/usr/bin/env bash
# The program's benchmarks in one go, each with its ratio:
#  - start-up against a bare Qt window (bench/startup/run.sh; needs an X
#    display, Xvfb and a window manager will do), PAIRS pairs (default 21);
#  - every bulk transfer against the waits its protocol asks for
#    (bench_transfers), the median of REPEAT runs (default 3).
# Build first (cmake --build build); BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
transfers="$build/bench/bench_transfers"
[ -x "$transfers" ] || { echo "missing $transfers: build first" >&2; exit 2; }

echo "== start-up against a bare Qt window"
if [ -n "${DISPLAY:-}" ]; then
  BUILD="$build" bench/startup/run.sh "${PAIRS:-21}"
else
  echo "not run: needs an X display"
fi

echo
echo "== bulk transfers against their waits (median of ${REPEAT:-3} runs; load $(cut -d' ' -f1-3 /proc/loadavg))"
# The pages' own complaints about pictures or the platform are not results.
"$transfers" --repeat "${REPEAT:-3}" 2>/dev/null
