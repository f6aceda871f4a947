#!/bin/sh
# The run command: builds the QA station and starts it against the simulated controller:
# printer, co-processor, boot environment, print system, USB devices and drives.
#   --screenshot-exit   on a machine without a display: save the screenshot and stop
#   --keypad            once settled, a tap on "Start to Head 1" (QuillonMax's Head Offsets
#                       tab) opens the on-screen keypad before the screenshot
# Knobs (environment; README's table): QL_MODEL, QL_EMBEDDED, QL_KEYPAD, QA_SIM_FAILURE, QA_SIM_SHIP,
# QA_SIM_MILEAGE, QA_SIM_SUPPLY_LABELS, QA_SIM_DRIVES, QA_SIM_USB_CABLE, QA_RUN_DIR (run
# folder with the log and QA records, kept across runs), QA_SCREENSHOT, QA_SETTLE_SECONDS, QA_BUILD.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script=$0 name=qastation
. "$root/scripts/run-common.sh"
exit_after_shot=0 keypad=0
for arg in "$@"; do
    case $arg in
        --screenshot-exit) exit_after_shot=1 ;;
        --keypad) keypad=1 ;;
        --inner) ;;
        -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
        *) echo "run-station.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

enter_private_bus "$@"
enter_private_media "$@"

make_run_dir
export QL_MODEL="${QL_MODEL:-QuillonMax}" QL_EMBEDDED="${QL_EMBEDDED:-1}"
prepare_simulated_controller
bind_simulated_media

# The daemon keeps the ship mark in the boot environment, where the station reads it.
# The printer remembers its settings, mileage and supply in the run folder.
start_simulated_printer --boot-env --state-file "$run/controller/printer" \
    ${QA_SIM_MILEAGE:+--mileage "$QA_SIM_MILEAGE"} ${QA_SIM_SUPPLY_LABELS:+--supply-labels "$QA_SIM_SUPPLY_LABELS"}
# The firmware text stream where firmdiag reads it, when we may link it there.
tty=$run/ttyRPMSG32
if [ "$(id -u)" = 0 ] && { [ ! -e /dev/ttyRPMSG32 ] || [ -L /dev/ttyRPMSG32 ]; }; then tty=/dev/ttyRPMSG32; fi
start_simulated_coprocessor "$tty"

media=$([ "${QA_PRIVATE_MEDIA:-}" = inside ] && echo "under /media (private to this run)" || echo "(not under /media)")
print_run_summary "the simulated controller controller/" \
    "qlShip=$(fw_printenv -n qlShip 2>/dev/null || echo undefined) in controller/fw_env, wrap-back cable $( [ "$(cat "$run/controller/usb-cable")" = 0 ] && echo unplugged || echo plugged) (echo 0 or 1 > controller/usb-cable), $drives USB drive(s) $media"
sleep 0.5

# "Start to Head 1" at its centre in the window (the page under the header, the first offset
# box); an action of the caller's (QA_WINDOW_ACTION) follows.
if [ $keypad = 1 ]; then
    action=${QA_WINDOW_ACTION:-}
    export QA_WINDOW_ACTION='xdotool windowfocus --sync "$wid"; xdotool mousemove --window "$wid" 259 285 click 1; sleep 1'"${action:+; $action}"
fi

if [ -n "${DISPLAY:-}" ]; then
    echo "Close the window to stop."
    run_station "$root/scripts/window-shot" "$build/bin/qastation" "Machine QA" ""
    exit $station_status
fi

# No display: run on a virtual one and save what the window shows once it has settled.
# Not exec: the simulators are stopped by the exit trap afterwards.
shot=${QA_SCREENSHOT:-/tmp/qastation-screenshot.png}
export QA_EXIT_AFTER_SHOT=$exit_after_shot
run_station xvfb-run -a -s '-screen 0 1280x800x24 -dpi 96' \
    "$root/scripts/window-shot" "$build/bin/qastation" "Machine QA" "$shot"
exit $station_status
