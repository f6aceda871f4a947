#!/bin/sh
# The controller build: cross-builds the tree for the printer's controller (64-bit Arm) in
# build-arm64/, makes the Debian packages of both programs for arm64 and, from the native
# build in build/, for amd64, puts them in dist/ and checks them with lintian.
#   --check   then proves the arm64 packages under qemu-aarch64 (scripts/check-controller)
#             and runs the core tests built for arm64 under qemu
# As root on Debian 12: installs what it needs, adding the arm64 architecture to dpkg
# (which lifts some native packages to the current point release). The native build keeps
# its own configuration (scripts/build.sh); the cross build never touches it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
for arg in "$@"; do
    case $arg in
        --check) check=1 ;;
        -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
        *) echo "build-controller.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

# The arm64 -dev packages of what we link, the arm64 QML modules the programs and the
# tests import, the cross compiler, qemu-user and the packaging tools. The translations
# are compiled by the build machine's lrelease (qttools5-dev-tools, native) into the
# programs' resources, so the arm64 packages carry them.
CROSS_PACKAGES="
crossbuild-essential-arm64 qemu-user dpkg-dev file lintian gzip qttools5-dev-tools
qtbase5-dev:arm64 qtdeclarative5-dev:arm64 qtquickcontrols2-5-dev:arm64
libqt5serialport5-dev:arm64 libqt5svg5-dev:arm64 libqt5charts5-dev:arm64
libqt5sql5-sqlite:arm64 libqt5sql5-psql:arm64 libsqlite3-dev:arm64
qml-module-qtquick2:arm64 qml-module-qtquick-window2:arm64 qml-module-qtquick-controls2:arm64
qml-module-qtquick-layouts:arm64 qml-module-qtgraphicaleffects:arm64 qml-module-qttest:arm64
qtvirtualkeyboard-plugin:arm64 qml-module-qtquick-virtualkeyboard:arm64 qml-module-qt-labs-folderlistmodel:arm64
"

install_cross_packages() {
    missing=""
    for p in $CROSS_PACKAGES; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "build-controller.sh: missing packages:$missing (run as root to install them)" >&2
        exit 1
    fi
    echo "build-controller.sh: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64
    apt-get update -q
    # Both architectures of a library must be at one version: apt may upgrade native
    # packages to match, and must never remove any.
    apt-get install -y -q --no-install-recommends --no-remove $missing
}

started=$(date +%s)
./scripts/setup.sh
install_cross_packages

# The native build as the test command makes it: amd64 packages and the simulators.
./scripts/build.sh

# The arm64 build: no benchmarks; the fuzz targets need clang and stay native.
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQA_BUILD_BENCH=OFF -DQA_FUZZERS=OFF > build-arm64.configure.log 2>&1 \
    || { cat build-arm64.configure.log >&2; exit 1; }
cmake --build build-arm64 -j"$(nproc)"
built=$(date +%s)

# Packages: whatever the install rules lay out, by component (cmake/packaging.cmake).
rm -rf dist
mkdir -p dist
for build in build-arm64 build; do
    (cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
done
for deb in dist/*.deb; do
    echo "$deb: $(du -k "$deb" | cut -f1) KiB"
done
# Errors fail the build; warnings and notes are shown.
lintian --fail-on error dist/*.deb
echo "Packages in dist/ (built in $((built - started)) s, packaged in $(($(date +%s) - built)) s)"

[ "$check" = 1 ] || exit 0

# The arm64 packages, extracted into a scratch folder, against the native simulators.
QA_BUILD=build "$root/scripts/with-private-bus" "$root/scripts/check-controller" dist/*_arm64.deb

# The core tests built for arm64 (the link, MachineQA, the records, firmdiag) under qemu.
cd build-arm64
ctest --output-on-failure -j"$(nproc)" \
    -R '^(printerlink_|machineqa|records_(store|recorder|server)$|firmdiag_)'
echo "build-controller.sh: the arm64 packages and the core tests passed under qemu in $(($(date +%s) - started)) s"
