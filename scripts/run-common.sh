# Shared by the run commands (sourced): the set-up before a program starts against the
# simulators, and the clean-up after it. Expects $root, $script (the script itself)
# and $name (a word for the run folder) to be set.

# The build folder: QA_BUILD, relative to the tree unless absolute.
build_folder() {
    case ${QA_BUILD:-build} in
        /*) echo "$QA_BUILD" ;;
        *) echo "$root/${QA_BUILD:-build}" ;;
    esac
}

# Runs a build command quietly: one line while it builds, then how long it took. The
# output is kept in build.log of the build folder; its end is shown only on failure.
#   quiet_build WHAT COMMAND...
quiet_build() {
    what=$1
    shift
    build=$(build_folder)
    mkdir -p "$build"
    printf 'Building %s (the first build takes a few minutes)… ' "$what"
    started=$(date +%s)
    if "$@" > "$build/build.log" 2>&1; then
        echo "done in $(seconds_text $(($(date +%s) - started)))."
        return 0
    fi
    echo "failed after $(seconds_text $(($(date +%s) - started))). The end of $build/build.log:"
    tail -n 30 "$build/build.log" >&2
    exit 1
}

seconds_text() {
    if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# First pass: install, build, then re-run the script with a private bus standing in
# for the controller's system bus. Returns only in the second pass.
enter_private_bus() {
    if [ "${1:-}" != --inner ]; then
        "$root/scripts/setup.sh"
        quiet_build "${what_to_build:-the station}" env QA_BUILD="${QA_BUILD:-build}" "$root/scripts/build.sh"
        exec "$root/scripts/with-private-bus" "$script" --inner "$@"
    fi
}

# Re-runs the script in a private mount namespace, so that simulated drives can be
# bound over "/media" without touching the machine's (see bind_simulated_media).
# Where that is not permitted, says so once and goes on in the machine's namespace.
enter_private_media() {
    case ${QA_PRIVATE_MEDIA:-} in
        inside|unavailable) return 0 ;;
    esac
    if [ -d /media ] && unshare -m --propagation private true 2>/dev/null; then
        QA_PRIVATE_MEDIA=inside exec unshare -m --propagation private "$script" "$@"
    fi
    echo "$(basename "$script"): a private mount namespace is not permitted here; the USB drive" \
        "check sees this machine's /media, not the simulated drives" >&2
    export QA_PRIVATE_MEDIA=unavailable
}

# A private folder for sockets and runtime files, removed with every simulator
# started in the background (add their pids to $pids) when the script ends.
# With QA_RUN_DIR set, that folder is used and kept, so the next run continues in it
# (the simulated controller's boot environment lives there).
make_run_dir() {
    build=$(build_folder)
    if [ -n "${QA_RUN_DIR:-}" ]; then
        # Only a folder of our own that nobody else can use (never, say, /tmp itself).
        if [ ! -e "$QA_RUN_DIR" ]; then
            mkdir -p -m 700 "$QA_RUN_DIR"
        elif [ ! -d "$QA_RUN_DIR" ] || [ ! -O "$QA_RUN_DIR" ] || [ "$(stat -c %a "$QA_RUN_DIR")" != 700 ]; then
            echo "$(basename "$script"): QA_RUN_DIR $QA_RUN_DIR must be a new name or a folder of yours" \
                "with mode 700 (an earlier run folder)" >&2
            exit 2
        fi
        run=$(cd "$QA_RUN_DIR" && pwd)
        keep_run=1
        # Local socket names must fit in about 107 bytes.
        if [ ${#run} -gt 80 ]; then
            echo "$(basename "$script"): QA_RUN_DIR $run is too long for local sockets; choose a shorter path" >&2
            exit 2
        fi
    else
        run=$(mktemp -d "/tmp/$name-run.XXXXXX")
        keep_run=0
    fi
    chmod 700 "$run"
    mkdir -p -m 700 "$run/xdg"
    export TMPDIR="$run" XDG_RUNTIME_DIR="$run/xdg"
    export QML2_IMPORT_PATH="$build/qml"
    # Simulated units never land in the machine's QA records nor on a shared server.
    export QL_RECORDS_DIR="$run/records"
    unset QL_RECORDS_SERVER
    # Badges for the bar-code reader: a sample operators file unless one is named.
    # QL_REQUIRE_OPERATOR and QL_OPERATOR_IDLE_MINUTES go on to the station as given.
    if [ -z "${QL_OPERATORS_FILE:-}" ]; then
        [ -e "$run/operators.csv" ] || printf 'badge,name\nOP1001,Operator 1\nOP1002,Operator 2\nOP1003,Operator 3\n' \
            > "$run/operators.csv"
        export QL_OPERATORS_FILE="$run/operators.csv"
    fi
    pids=""
    trap cleanup EXIT
    trap 'exit 130' INT TERM
}

cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "${keep_run:-0}" = 1 ]; then
        rm -f "$run"/*-stderr
        echo "Run folder kept: $run"
    else
        rm -rf "$run"
    fi
}

# The simulated controller's state in the run folder, from the knobs: its platform
# programs (sim/bin) first on PATH, the boot environment, the USB drives and the
# wrap-back cable. Call after make_run_dir.
prepare_simulated_controller() {
    export PATH="$root/sim/bin:$PATH" QA_SIM_TRACE=1
    controller=$run/controller
    mkdir -p -m 700 "$controller"
    # Explicit knobs win over what an earlier run left in a kept folder.
    if [ -n "${QA_SIM_SHIP:-}" ]; then fw_setenv qlShip "$QA_SIM_SHIP"; fi
    echo "${QA_SIM_USB_CABLE:-1}" > "$controller/usb-cable"
    drives=${QA_SIM_DRIVES:-3}
    case $drives in
        ''|*[!0-9]*) echo "$(basename "$script"): QA_SIM_DRIVES must be a number of drives" >&2; exit 2 ;;
    esac
    rm -rf "$controller/media"
    mkdir -p "$controller/media"
    i=0
    for letter in a b c d e f g h i j k l m n o p q r s t u v w x y z; do
        [ $i -lt "$drives" ] || break
        # Named as the controller mounts a drive labelled VEVE, with its QA test file.
        mkdir -p "$controller/media/sd${letter}1-VEVE/QA"
        echo "QA test file" > "$controller/media/sd${letter}1-VEVE/QA/v1.txt"
        i=$((i + 1))
    done
}

# Binds the simulated drives over "/media" inside the private mount namespace.
bind_simulated_media() {
    if [ "${QA_PRIVATE_MEDIA:-}" = inside ]; then
        if mount --bind "$controller/media" /media 2>/dev/null; then
            return 0
        fi
        echo "$(basename "$script"): cannot bind the simulated drives over /media; the USB drive" \
            "check sees an unchanged /media" >&2
    fi
}

# The filter between a program's standard error and the terminal: what the controller
# stand-ins say goes to simulators.log, the station's debug and info messages are dropped
# (its log has them), the rest reaches the terminal. Sets $filter_pipe to write to and
# $filter to the filter's pid. The pipe stays open on descriptor 3 until the caller has
# started the program that writes to it (with 3>&-) and closed it (exec 3>&-): nothing
# written is lost however late the filter starts, and it ends when the program does.
#   start_stderr_filter NAME
start_stderr_filter() {
    filter_pipe=$run/$1-stderr
    rm -f "$filter_pipe"
    mkfifo "$filter_pipe"
    # Read-write never blocks; with it open, the read end opens at once.
    exec 3<> "$filter_pipe" 4< "$filter_pipe"
    # A message is a time-stamped line and the lines after it up to the next one (a debug
    # line can hold the printer's reply lines).
    awk -W interactive -v simulators="$run/simulators.log" '
        /^\[simulated [^]]*\] / { print >> simulators; fflush(simulators); next }
        /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9:.]+ [a-z]+ / { quiet = $3 == "debug" || $3 == "info" }
        !quiet { print; fflush() }' <&4 >&2 3>&- 4<&- &
    filter=$!
    pids="$pids $filter"
    exec 4<&-
}

# The simulated printer of QL_MODEL with the failure mode QA_SIM_FAILURE and the options
# given; returns once it listens. What it does goes to simulators.log in the run folder,
# its errors to the terminal.
start_simulated_printer() {
    start_stderr_filter printersim
    "$build/bin/printersim" --model "$QL_MODEL" ${QA_SIM_FAILURE:+--failure "$QA_SIM_FAILURE"} "$@" \
        >> "$run/simulators.log" 2> "$filter_pipe" 3>&- &
    pids="$pids $!"
    exec 3>&-
    # The station asks for CONFIG as it starts.
    i=0
    while [ ! -S "$run/QASerialDaemon" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
}

# The simulated co-processor bridge, its firmware text on the pseudo-terminal TTY.
start_simulated_coprocessor() {
    "$build/bin/m4bridgesim" --tty "$1" >> "$run/simulators.log" &
    pids="$pids $!"
}

# What a person needs to know about the run, in a few lines: the printer and how to change
# its failure mode, the run folder and what it keeps, the QA records, the other knobs.
#   print_run_summary [MORE_IN_THE_FOLDER [LINE_ON_IT]]
print_run_summary() {
    echo "Simulated $QL_MODEL printer, failure mode ${QA_SIM_FAILURE:-none}; change it while it runs:" \
        "TMPDIR=$run $build/bin/printersim --set-failure MODE"
    if [ "$keep_run" = 1 ]; then
        echo "Run folder (kept): $run"
    else
        echo "Run folder (removed at the end; QA_RUN_DIR=FOLDER keeps one): $run"
    fi
    echo "  holds the station's log qastation.log, what the simulators did simulators.log${1:+, $1}"
    [ -z "${2:-}" ] || echo "  $2"
    echo "QA records: $QL_RECORDS_DIR (list them: QL_RECORDS_DIR=$QL_RECORDS_DIR $build/bin/qarecords list)"
    echo "Operators: $QL_OPERATORS_FILE$([ "${QL_REQUIRE_OPERATOR:-}" = 1 ] && echo ', required to ship');" \
        "scan without a reader: xdotool type --delay 8 OP1001; xdotool key Return (README: \"Badges and label scans\")"
    language=${QL_LANGUAGE:-}
    [ -n "$language" ] || language="the locale's (${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}})"
    echo "Language: $language, QL_LANGUAGE=es, zh_CN or en sets it." \
        "Model, failure modes, mileage, supply, drives, ship mark: the \"Environment knobs\" table of README.md"
}

# Runs a station command with its log in the run folder (QL_LOG_FILE) instead of the
# terminal; its standard error goes through the filter above. Start the station through window-shot: it waits for the
# window to settle (and says what the printer shows) before an action or a picture.
#   run_station COMMAND...
run_station() {
    export QL_LOG_FILE="$run/qastation.log"
    # A kept run folder's log holds earlier runs: only what this one adds counts.
    log_offset=$(stat -c %s "$QL_LOG_FILE" 2>/dev/null || echo 0)
    export QA_WINDOW_WAIT="\"$root/scripts/wait-station-settled\" \"$QL_LOG_FILE\" $log_offset"
    start_stderr_filter station
    export QA_PROGRAM_STDERR="$filter_pipe"
    station_status=0
    "$@" 3>&- || station_status=$?
    exec 3>&-
    # Let the filter pass on the last lines (a crash's) before the exit trap stops it.
    i=0
    while kill -0 $filter 2>/dev/null && [ $i -lt 20 ]; do sleep 0.1; i=$((i + 1)); done
}
