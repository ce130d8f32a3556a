#!/usr/bin/env bash
# CI stage: every test built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-asan/; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The tests run many short processes; keep the report quiet about the leaks the libraries make at exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
      -DTOLVI_WERROR="${TOLVI_WERROR:-OFF}" -DTOLVI_BENCH=OFF ${TOLVI_TESTDATA:+-DTOLVI_TESTDATA="$TOLVI_TESTDATA"} \
      "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build-asan
cd build-asan && ctest --output-on-failure -j"$(nproc)"
