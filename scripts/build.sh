#!/bin/sh
# Configures and builds the tree with clang (the fuzz targets need it).
#   QA_BUILD=dir       build folder (default: build, or build-asan with --sanitize)
#   --sanitize         AddressSanitizer + UndefinedBehaviorSanitizer build
# The folder is configured only when it is new or its options change; otherwise the
# build alone runs (it configures again by itself when a CMakeLists.txt changes).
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
options="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQA_SANITIZE=$sanitize"
options_file=$build/build-options
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$options_file" 2>/dev/null)" != "$options" ]; then
    rm -f "$options_file"
    # shellcheck disable=SC2086 # the options are words
    cmake -S . -B "$build" $options > "$build.configure.log" 2>&1 \
        || { cat "$build.configure.log" >&2; exit 1; }
    printf '%s\n' "$options" > "$options_file"
fi
cmake --build "$build" -j"$(nproc)"
