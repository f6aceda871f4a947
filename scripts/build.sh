#!/bin/sh
# Configures and builds the tree with clang (the fuzz targets need it).
#   QA_BUILD=dir       build folder (default: build, or build-asan with --sanitize)
#   --sanitize         AddressSanitizer + UndefinedBehaviorSanitizer build
set -eu
cd "$(dirname "$0")/.."
sanitize=OFF
build=${QA_BUILD:-build}
for arg in "$@"; do
    case $arg in
        --sanitize) sanitize=ON; build=${QA_BUILD:-build-asan} ;;
        *) echo "build.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQA_SANITIZE=$sanitize > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)"
