#!/usr/bin/env bash
# Resident memory of the program on each page: starts it on emulated
# devices (VESPRIL, CORVANE Q3, N4, CORVANE W3) with settings folders of its
# own, opens every page once with xdotool, from the home page and back to it
# for each device, and prints VmRSS from /proc/<pid>/status after each step.
# The first line is the home page, the last the home page after every page.
# Needs an X display with a window manager (Xvfb and openbox will do), on a
# 1280x1024 screen or larger, and nothing else over the program's window.
# SHOTS=<folder> also saves a screenshot of the screen after each step
# (<nn>-<step>.png); LOG=<file> keeps what the program writes to its output
# and error there, with a line "STEP <step>" after each step. Build first
# (cmake --build build); BUILD names another build folder, PROGRAM another
# build of the program.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD:-build}"
program="${PROGRAM:-$build/bin/KAVROMacro}"
: "${DISPLAY:?needs an X display (Xvfb and a window manager will do)}"
[ -x "$program" ] || { echo "missing $program: build first" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 2; }

home="$(mktemp -d)"
log="${LOG:-$home/log}"
: >"$log"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config" "$home/data" "$home/state" "$home/runtime"
chmod 700 "$home/runtime"
# A choice remembered beside the program would open its page at start.
rm -f "$(dirname "$program")/DeviceSetting.ini"

# The pointer starts away from the window: over a button it would light it.
xdotool mousemove 0 0
env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
  XDG_RUNTIME_DIR="$home/runtime" KAVRO_SIM_STATE="$home/state/sim" \
  KAVRO_DEVICES="simulated:VESPRIL,CORVANE Q3,N4,CORVANE W3" "$program" >>"$log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the window's place on screen
sleep 4  # the first detection and the busy window

step=0
report() {
  step=$((step + 1))
  echo "STEP $1" >>"$log"
  printf '%-28s %6d kB\n' "$1" "$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")"
  [ -z "${SHOTS:-}" ] || { mkdir -p "$SHOTS" && import -window root "$(printf '%s/%02d-%s.png' "$SHOTS" "$step" "$1")"; }
}
# click x y [seconds]: a click at the place of the page (also on a modal
# picker, which opens over the page), then a wait for what it starts.
click() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep "${3:-1.5}"
}
# Waits until the busy spinner in the middle of the page is gone and the
# middle stays still: a page's load has ended (at most a minute).
settle() {
  local last= now
  for _ in $(seq 120); do
    sleep 0.5
    now="$(import -window root -crop "100x100+$((X + 290))+$((Y + 370))" txt:-)"
    [ "$now" = "$last" ] && ! grep -q '#EC6C00' <<<"$now" && return
    last="$now"
  done
}
open_device() {  # a tile of the home page, then OK; waits for the page's load
  click "$1" "$2" 0.5
  click 549 809 2
  settle
}

report home
# VESPRIL: button page, its macro list, the macro editor, the icon picker,
# back to the editor and the button page, the settings page, home.
open_device 131 264; report vespril-buttons
click 340 126; click 134 344; settle; report vespril-macro-editor
click 253 235 2; report vespril-icon-picker
click 73 13; click 548 805; click 549 126 3; report vespril-settings
click 101 13; report home-after-vespril
# CORVANE Q3: button page, settings page, home.
open_device 340 264; report corvaneq3-buttons
click 549 126 3; report corvaneq3-settings
click 101 13; report home-after-corvaneq3
# N4: key page, its macro list, the macro editor, the icon picker, back,
# the settings page, home.
open_device 549 264; report n4-keys
click 562 119; click 134 342; settle; report n4-macro-editor
click 253 234 2; report n4-icon-picker
click 73 13; click 548 803 2; click 637 119 3; report n4-settings
click 101 13; report home-after-n4
# CORVANE W3: its page, the macro list, the macro editor, the icon picker,
# back, the settings view, home.
open_device 131 473; report corvanew3-page
click 208 112; click 135 338; settle; report corvanew3-macro-editor
click 253 234 2; report corvanew3-icon-picker
click 73 13; click 548 803 2; click 368 112 2; report corvanew3-settings
click 101 13 3; report home-after-every-page
