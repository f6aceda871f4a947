#!/bin/sh
# Builds the QA station and starts its desktop window (the workstation variant) against
# the simulated printer and co-processor and the stand-in printer maintenance module.
#   --screenshot-exit   on a machine without a display: save the screenshot and stop
#   --settings          open File > Settings before the screenshot
# Knobs (environment): QL_MODEL (QuillonMax, ZepraMax, MardelMax), QA_SIM_FAILURE, QA_RUN_DIR,
# QA_SCREENSHOT (file to save), QA_SETTLE_SECONDS, QA_BUILD (build folder), QL_MAINTENANCE_STATE
# (a state file of your own for the maintenance module; by default one is written in the run folder).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script=$0 name=qastation-desktop
. "$root/scripts/run-common.sh"
exit_after_shot=0 settings=0
for arg in "$@"; do
    case $arg in
        --screenshot-exit) exit_after_shot=1 ;;
        --settings) settings=1 ;;
        --inner) ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) echo "run-desktop.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

enter_private_bus "$@"

make_run_dir
export QL_MODEL="${QL_MODEL:-QuillonMax}" QL_EMBEDDED=0
[ -d "$root/sim/bin" ] && export PATH="$root/sim/bin:$PATH"

case $QL_MODEL in
    ZepraMax) prefix=VKZM ;;
    MardelMax) prefix=VKMM ;;
    *) prefix=VKQM ;;
esac
# What the maintenance module reports: the simulated printer online over USB, its
# network not yet set up (the Ethernet test brings it up after 4 s), a newer version
# for each model, and update progress in 0.5 s steps. Edit the file while the window
# runs; it is read again on every change.
if [ -z "${QL_MAINTENANCE_STATE:-}" ]; then
    export QL_MAINTENANCE_STATE="$run/maintenance-state.json"
    cat > "$QL_MAINTENANCE_STATE" <<JSON
{
    "printers": [
        { "_serialNumber": "${prefix}24110037", "_printerName": "$QL_MODEL USB", "_isOffline": false,
          "_progressValue": 0, "_progressText": "" }
    ],
    "ethernet": [
        { "_printerName": "$QL_MODEL USB", "_status": "Disconnected", "_ipAddress": "" }
    ],
    "versions": { "ZepraMax": "2.2.0-3-g9b1e4d", "MardelMax": "2.2.0-3-g9b1e4d", "QuillonMax": "2.2.0-3-g9b1e4d" },
    "networkDelayMs": 4000,
    "updateStepMs": 500
}
JSON
fi
export QL_MAINTENANCE_LOG="${QL_MAINTENANCE_LOG:-$run/maintenance-calls.log}"

start_simulated_printer
start_simulated_coprocessor "$run/ttyRPMSG32"
print_run_summary
echo "Maintenance module: reports from $QL_MAINTENANCE_STATE (edit it while the window runs); its calls in $QL_MAINTENANCE_LOG"
sleep 0.5

# File > Settings through the menu bar, at the positions of its first entries.
# An action of the caller's (QA_WINDOW_ACTION, a scan say) follows.
action=${QA_WINDOW_ACTION:-}
if [ $settings = 1 ]; then
    action='xdotool mousemove --window "$wid" 20 11 click 1; sleep 0.5; xdotool mousemove --window "$wid" 40 72 click 1; sleep 0.5'"${action:+; $action}"
fi
export QA_WINDOW_ACTION="$action"

if [ -n "${DISPLAY:-}" ]; then
    echo "Close the window to stop."
    run_station "$root/scripts/window-shot" "$build/bin/qastation-desktop" "Machine QA" ""
    exit $station_status
fi

# No display: run on a virtual one and save what the window shows once it has settled.
shot=${QA_SCREENSHOT:-/tmp/qastation-desktop-screenshot.png}
export QA_EXIT_AFTER_SHOT=$exit_after_shot
run_station xvfb-run -a -s '-screen 0 1280x800x24 -dpi 96' \
    "$root/scripts/window-shot" "$build/bin/qastation-desktop" "Machine QA" "$shot"
exit $station_status
