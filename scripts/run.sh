#!/usr/bin/env bash
# Sets up, builds and starts the program. KAVRO_DEVICES=simulated starts it
# with emulated devices instead of the real ones.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
exec build/bin/KAVROMacro "$@"
