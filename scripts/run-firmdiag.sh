#!/bin/sh
# Builds firmdiag and starts it against the simulated co-processor (m4bridgesim) on a
# private system bus, with the station run command's simulated USB drives under /media
# (where "Save Log" writes). The firmware text reaches firmdiag through /dev/ttyRPMSG32,
# which the simulator links to its pseudo-terminal: run as root for that.
#   --tune               switch tune mode on once the window shows (as a press of the button)
#   --screenshot-exit    on a machine without a display: save the screenshot and stop
# Knobs (environment): QA_TAG_RESULT (found, fail, mixed), QA_TAG_INTERVAL (ms between RFID
# results in tune mode), QA_SIM_DRIVES, QA_RUN_DIR (run folder with the drives, kept across
# runs), QL_FIRMDIAG_LOG_DIR, QA_SCREENSHOT (file to save), QA_BUILD (build folder).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script=$0 name=firmdiag what_to_build=firmdiag
. "$root/scripts/run-common.sh"
exit_after_shot=0
tune=0
for arg in "$@"; do
    case $arg in
        --screenshot-exit) exit_after_shot=1 ;;
        --tune) tune=1 ;;
        --inner) ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) echo "run-firmdiag.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

enter_private_bus "$@"
enter_private_media "$@"

make_run_dir
prepare_simulated_controller
bind_simulated_media

tty=/dev/ttyRPMSG32
if [ "$(id -u)" != 0 ]; then
    echo "run-firmdiag.sh: not root, so $tty cannot be linked; firmdiag will log that it cannot open it" >&2
    tty=$run/ttyRPMSG32
fi

# It prints every call it receives: what the station asked of the hardware.
"$build/bin/m4bridgesim" --tty "$tty" --tag-result "${QA_TAG_RESULT:-mixed}" \
    --tag-interval "${QA_TAG_INTERVAL:-1000}" &
pids="$pids $!"
i=0
until [ -L "$tty" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "run-firmdiag.sh: m4bridgesim did not start" >&2; exit 1; fi
    sleep 0.05
done

# Where "Save Log" writes: the first simulated drive, else QL_FIRMDIAG_LOG_DIR.
if [ "${QA_PRIVATE_MEDIA:-}" = inside ] && [ "$drives" -gt 0 ]; then
    echo "Save Log writes to /media/sda1-VEVE/QA, a simulated drive: $run/controller/media/sda1-VEVE/QA"
else
    echo "Save Log writes to ${QL_FIRMDIAG_LOG_DIR:-~/firmdiag} (or a VEVE drive under this machine's /media)"
fi
if [ "$keep_run" = 1 ]; then
    echo "Run folder (kept): $run"
else
    echo "Run folder (removed at the end with its drives; QA_RUN_DIR=FOLDER keeps one): $run"
fi

# With --tune, press the tune-mode button once the window shows; a QA_WINDOW_ACTION of
# the caller's follows (window-shot's knob: more taps before the screenshot).
if [ "$tune" = 1 ]; then
    export QA_WINDOW_ACTION="sleep 1; xdotool mousemove --window \"\$wid\" 128 270 click 1; sleep 4${QA_WINDOW_ACTION:+; $QA_WINDOW_ACTION}"
fi

if [ -n "${DISPLAY:-}" ]; then
    # A real display: no screenshot, the window stays until it is closed.
    # Not exec'd: the exit trap stops the simulator afterwards.
    status=0
    "$root/scripts/window-shot" "$build/bin/firmdiag" "FirmwareDiag" "" || status=$?
    exit $status
fi

# No display: run on a virtual one and save what the window shows. Not exec'd, so that
# the simulator is stopped (and its link removed) when firmdiag ends.
shot=${QA_SCREENSHOT:-/tmp/firmdiag-screenshot.png}
status=0
QA_EXIT_AFTER_SHOT=$exit_after_shot xvfb-run -a -s '-screen 0 1280x800x24 -dpi 96' \
    "$root/scripts/window-shot" "$build/bin/firmdiag" "FirmwareDiag" "$shot" || status=$?
exit $status
