#!/bin/sh
# The test command: installs what is missing, builds, and runs every test through CTest.
#   scripts/test.sh               plain build in ./build
#   scripts/test.sh --sanitize    ASan + UBSan build in ./build-asan
# Extra knobs: QA_BUILD (build folder), QA_FUZZ_SECONDS (time per fuzz target, default 30),
# QA_TEST_JOBS (parallel tests, default: number of cores).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh "$@"
build=${QA_BUILD:-build}
for arg in "$@"; do [ "$arg" = --sanitize ] && build=${QA_BUILD:-build-asan}; done
cd "$build"
ctest --output-on-failure -j"${QA_TEST_JOBS:-$(nproc)}"
