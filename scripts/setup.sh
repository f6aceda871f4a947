#!/bin/sh
# Installs every Debian package the build, the run command and the tests need.
# Idempotent: when everything is present it returns in a second, silently. Otherwise it
# prints one line while apt works; apt's output is kept in setup.log of the build folder
# (QA_BUILD, default build), and its end is shown only when apt fails.
set -eu

PACKAGES="
cmake make clang libclang-rt-14-dev
qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev libqt5serialport5-dev libqt5svg5-dev
qtdeclarative5-dev-tools
qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qttest
qml-module-qtquick-dialogs qml-module-qtquick-controls
qtvirtualkeyboard-plugin qml-module-qtquick-virtualkeyboard qml-module-qt-labs-folderlistmodel
xvfb xauth x11-apps imagemagick xdotool zbar-tools
dbus-daemon python3-dbus python3-gi python3-fonttools python3-munkres
fonts-croscore fonts-dejavu-core fonts-material-design-icons-iconfont libgl1-mesa-dri
util-linux procps
libqt5sql5-sqlite libqt5sql5-psql postgresql libsqlite3-dev
libqt5charts5-dev
qttools5-dev qttools5-dev-tools fonts-noto-cjk
"

missing=""
count=0
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || {
        missing="$missing $p"
        count=$((count + 1))
    }
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages:$missing (run as root to install them)" >&2
    exit 1
fi

cd "$(dirname "$0")/.."
build=${QA_BUILD:-build}
mkdir -p "$build"
log=$build/setup.log
[ "$count" = 1 ] && what="1 Debian package" || what="$count Debian packages"
printf "Installing %s (apt's output: %s)… " "$what" "$log"
started=$(date +%s)
took() {
    s=$(($(date +%s) - started))
    if [ $s -ge 60 ]; then echo "$((s / 60)) min $((s % 60)) s"; else echo "$s s"; fi
}
export DEBIAN_FRONTEND=noninteractive
# python3-munkres beside python3-fonttools keeps apt from pulling in scipy.
# shellcheck disable=SC2086 # the package names are words
if { apt-get update -q && apt-get install -y -q --no-install-recommends $missing; } > "$log" 2>&1 < /dev/null; then
    echo "done in $(took)"
    exit 0
fi
echo "failed after $(took). The end of $log:"
tail -n 20 "$log" >&2
exit 1
