#!/bin/sh
# Builds firmdiag and starts it against the simulated co-processor (m4bridgesim) on a
# private system bus. The firmware text reaches firmdiag through /dev/ttyRPMSG32, which
# the simulator links to its pseudo-terminal: run as root for that.
#   --tune               switch tune mode on once the window shows (as a press of the button)
#   --screenshot-exit    on a machine without a display: save the screenshot and stop
# Knobs (environment): QA_TAG_RESULT (found, fail, mixed), QA_TAG_INTERVAL (ms between RFID
# results in tune mode), QA_SCREENSHOT (file to save), QA_BUILD (build folder).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script=$0 name=firmdiag
. "$root/scripts/run-common.sh"
exit_after_shot=0
tune=0
for arg in "$@"; do
    case $arg in
        --screenshot-exit) exit_after_shot=1 ;;
        --tune) tune=1 ;;
        --inner) ;;
        -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
        *) echo "run-firmdiag.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

enter_private_bus "$@"

make_run_dir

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

export QA_TUNE=$tune QA_FIRMDIAG="$build/bin/firmdiag"
# Waits for the window and, with --tune, presses the tune-mode button.
wait_and_tune='
    i=0
    until wid=$(xdotool search --name "^FirmwareDiag$" 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
        i=$((i + 1))
        if [ $i -gt 200 ] || ! kill -0 $app 2>/dev/null; then
            echo "run-firmdiag.sh: the firmdiag window did not appear" >&2
            kill $app 2>/dev/null; exit 1
        fi
        sleep 0.1
    done
    sleep 1
    if [ "$QA_TUNE" = 1 ]; then
        xdotool mousemove --window "$wid" 128 270 click 1
        sleep 4
    fi
'

if [ -n "${DISPLAY:-}" ]; then
    "$QA_FIRMDIAG" &
    app=$!
    [ "$tune" = 1 ] && eval "$wait_and_tune"
    wait $app
    exit $?
fi

# No display: run on a virtual one and save what the window shows. Not exec'd, so that
# the simulator is stopped (and its link removed) when firmdiag ends.
shot=${QA_SCREENSHOT:-/tmp/firmdiag-screenshot.png}
export QA_SHOT="$shot" QA_EXIT_AFTER_SHOT=$exit_after_shot QA_WAIT_AND_TUNE="$wait_and_tune"
xvfb-run -a -s '-screen 0 1280x800x24 -dpi 96' sh -c '
    "$QA_FIRMDIAG" &
    app=$!
    eval "$QA_WAIT_AND_TUNE"
    sleep 2
    import -window "$wid" "$QA_SHOT"
    echo "Screenshot of firmdiag: $QA_SHOT"
    if [ "$QA_EXIT_AFTER_SHOT" = 1 ]; then kill $app; wait $app 2>/dev/null; exit 0; fi
    echo "Running on a virtual display; press Ctrl-C to stop."
    wait $app
'
