#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest, headless.
# Usage: test.sh [--sanitize] [ctest arguments...]
#   --sanitize  builds the program and tests under AddressSanitizer and UndefinedBehaviorSanitizer
#               (build/sanitize) and runs the tests there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=""
if [ "${1:-}" = "--sanitize" ]; then mode=--sanitize; shift; fi
bash "$root/scripts/install-deps.sh"
if [ -n "$mode" ]; then
  dir=$(bash "$root/scripts/build.sh" RelWithDebInfo --sanitize | tail -n 1)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=$(bash "$root/scripts/build.sh" Release | tail -n 1)
fi
export QT_QPA_PLATFORM=offscreen
cd "$dir"
# ctest pads every result line with dots to the longest test name; the lines are printed as
# "status  time  name" instead, so that they fit a terminal. Everything else passes through unchanged.
ctest --output-on-failure --parallel "$(nproc)" "$@" | awk '
  match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+/) {
    split($0, f, " "); name = f[4]
    status = substr($0, RLENGTH + 1); gsub(/^[ .*]+/, "", status); gsub(/  +/, " ", status)
    printf "%s %s  %s\n", f[1], status, name
    next
  }
  { print }'
# Then the benchmarks, each once and one at a time, with their figures printed (timings are not judged).
# Not under the sanitizers, nor when the call picks tests of its own.
if [ -z "$mode" ] && [ $# -eq 0 ] && [ -f bench-runs/CTestTestfile.cmake ]; then
  ctest --test-dir bench-runs -L bench --verbose
fi
