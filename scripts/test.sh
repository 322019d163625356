#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   address + undefined sanitizers in build-asan/, built with clang
#                                (its undefined set reports float-to-int overflow) together with
#                                the fuzz harnesses (fuzz/run.sh build-asan NAME SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

SANITIZE=OFF
BUILD_DIR=build
BENCH=ON
VARIANT=()
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=ON
  BUILD_DIR=build-asan
  BENCH=OFF
  VARIANT=(-DCMAKE_CXX_COMPILER=clang++ -DLS_FUZZ=ON)
fi
WERROR=OFF
DEBUG_INFO=()
if [ -n "${CI:-}" ]; then
  WERROR=ON
  # CI builds both variants on one shared disk: line tables are enough for the sanitizers'
  # stack traces (file and line) and take a fraction of the full debug information's space.
  DEBUG_INFO=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
fi

scripts/install-deps.sh
JOBS=${LS_JOBS:-$(nproc 2>/dev/null || echo 2)}
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" "${LAUNCHER[@]}" "${VARIANT[@]}" "${DEBUG_INFO[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLS_SANITIZE=$SANITIZE -DLS_WERROR=$WERROR -DLS_BUILD_BENCH=$BENCH
cmake --build "$BUILD_DIR" -j "$JOBS"

export ALSOFT_DRIVERS=null
if [ "$SANITIZE" = "ON" ]; then
  # Leak checking stays on by default; the GL tests turn it off for Mesa in their own program.
  export ASAN_OPTIONS="abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
