#!/bin/sh
# Installs every Debian package the build, the run command and the tests need.
# Idempotent: when everything is present it returns in a second.
set -eu

PACKAGES="
cmake make clang libclang-rt-14-dev
qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev libqt5serialport5-dev libqt5svg5-dev
qtdeclarative5-dev-tools
qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qttest
qml-module-qtquick-dialogs qml-module-qtquick-controls
xvfb xauth x11-apps imagemagick xdotool zbar-tools
dbus-daemon python3-dbus python3-gi python3-fonttools python3-munkres
fonts-croscore fonts-dejavu-core fonts-material-design-icons-iconfont libgl1-mesa-dri
util-linux procps
libqt5sql5-sqlite libqt5sql5-psql postgresql
libqt5charts5-dev
"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing="$missing $p"
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "setup: missing packages:$missing (run as root to install them)" >&2
        exit 1
    fi
    echo "setup: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # python3-munkres beside python3-fonttools keeps apt from pulling in scipy.
    apt-get install -y -q --no-install-recommends $missing
fi
