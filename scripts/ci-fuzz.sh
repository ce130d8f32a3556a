#!/usr/bin/env bash
# CI stage: builds every fuzz target with clang's libFuzzer in build-fuzz/ and runs each for a short,
# fixed time from its seeds (FUZZ_SECONDS, 25 by default); any finding fails the run. Warnings are the
# g++ build's gate: this tree builds without -Werror, as clang warns of other things.
set -euo pipefail
cd "$(dirname "$0")/.."

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_C_COMPILER=clang-14 -DTOLVI_FUZZ=ON -DTOLVI_BENCH=OFF -DTOLVI_WERROR=OFF \
      ${TOLVI_TESTDATA:+-DTOLVI_TESTDATA="$TOLVI_TESTDATA"} \
      -DTOLVI_FUZZ_SECONDS="${FUZZ_SECONDS:-25}" >/dev/null
cmake --build build-fuzz --target tolvi_fuzz
cd build-fuzz && ctest -L fuzz --output-on-failure -j"$(nproc)"
