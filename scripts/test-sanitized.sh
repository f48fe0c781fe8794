#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own (build-san) and runs it. The first report of either
# stops the test it comes from, which then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRO_SANITIZE=ON -DKAVRO_BUILD_BENCH=OFF
cmake --build build-san
export ASAN_OPTIONS="halt_on_error=1:check_initialization_order=1:suppressions=$PWD/scripts/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-san --output-on-failure -j "$(nproc)" "$@"
