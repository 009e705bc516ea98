#!/usr/bin/env bash
# Configures and builds into a folder under build/ and prints that folder on the last line.
# Usage: build.sh [Release|Debug|RelWithDebInfo] [--program|--sanitize]
#   (default)   everything: program, tests and benchmarks, in build/<type>
#   --program   only what the program needs to run (program, sample database, pictures), in build/<type>
#   --sanitize  program and tests under AddressSanitizer and UndefinedBehaviorSanitizer, in build/sanitize
# Release builds at -O2 (the level the suite's figures are checked at), without debug information, which
# keeps a clean build of the whole suite short.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-Release}
mode=${2:-}
dir="$root/build/${type,,}"
options=()
if [ "$type" = Release ]; then
  options+=("-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG")
fi
case "$mode" in
  "") options+=(-DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=ON) ;;
  --program) options+=(-DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF) ;;
  --sanitize)
    # A Debug build whatever the type asked for: instrumented code at -O0 compiles in about half the time
    # it takes optimised, and the tests are short; line tables only, for the reports.
    dir="$root/build/sanitize"
    type=Debug
    flags="-fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
    options+=(-DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags"
              "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1"
              "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined") ;;
  *) echo "build.sh: unknown option $mode" >&2; exit 2 ;;
esac
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$dir"
# The configure step's own report (compiler checks, optional packages looked for) goes to a log; it is shown
# only when configuring fails.
if ! cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
cmake --build "$dir" --parallel "$(nproc)" >&2
echo "$dir"
