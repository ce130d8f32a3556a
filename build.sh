#!/usr/bin/env bash
# One entry for players and developers: `./build.sh run` plays, `./build.sh test` runs every test.
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 run | test" >&2; exit 2; }
[ $# -eq 1 ] || usage

scripts/install-deps.sh
build_type=${BUILD_TYPE:-RelWithDebInfo}
# TOLVI_TESTDATA names the folder of the extra corpus of real test files (../shared/testdata by default).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTOLVI_WERROR="${TOLVI_WERROR:-OFF}" \
      ${TOLVI_TESTDATA:+-DTOLVI_TESTDATA="$TOLVI_TESTDATA"} >/dev/null
cmake --build build

case "$1" in
  run)  exec build/tolvi-jigsaw ;;
  test) cd build && ctest --output-on-failure -j"$(nproc)" ;;
  *)    usage ;;
esac
