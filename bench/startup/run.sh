#!/usr/bin/env bash
# Start-up time of the program against a bare frameless Qt window: starts
# each in turn, PAIRS times (default 21), under the current display, times
# launch to the first map of a window of that process, and prints both
# medians and their ratio. The program runs on emulated devices with
# settings folders of its own. Build first (cmake --build build); BUILD
# names another build folder, PROGRAM another build of the program.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD:-build}"
pairs="${1:-21}"
: "${DISPLAY:?needs an X display (Xvfb and a window manager will do)}"
timer="$build/bench/bench_first_map"
bare="$build/bench/bench_bare_window"
program="${PROGRAM:-$build/bin/KAVROMacro}"
for f in "$timer" "$bare" "$program"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/state" "$home/runtime"
chmod 700 "$home/runtime"
run() {
  env XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
    KAVRO_DEVICES=simulated "$timer" -- "$@"
}

# One round of each first, so that neither pays for cold file caches.
run "$bare" >/dev/null
run "$program" >/dev/null
: >"$home/bare" >"$home/program"
for ((i = 0; i < pairs; i++)); do
  run "$bare" >>"$home/bare"
  run "$program" >>"$home/program"
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
b="$(median "$home/bare")"
p="$(median "$home/program")"
echo "bare Qt window: $b ms"
echo "KAVRO Macro:    $p ms"
awk -v p="$p" -v b="$b" 'BEGIN { printf "ratio:          %.2f (median of %d pairs)\n", p / b, '"$pairs"' }'
