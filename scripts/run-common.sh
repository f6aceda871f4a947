# Shared by the run commands (sourced): the set-up before a program starts against the
# simulators, and the clean-up after it. Expects $root, $script (the script itself)
# and $name (a word for the run folder) to be set.

# First pass: install, build, then re-run the script with a private bus standing in
# for the controller's system bus. Returns only in the second pass.
enter_private_bus() {
    if [ "${1:-}" != --inner ]; then
        "$root/scripts/setup.sh"
        QA_BUILD=${QA_BUILD:-build} "$root/scripts/build.sh"
        exec "$root/scripts/with-private-bus" "$script" --inner "$@"
    fi
}

# A private folder for sockets and runtime files, removed with every simulator
# started in the background (add their pids to $pids) when the script ends.
make_run_dir() {
    build=$root/${QA_BUILD:-build}
    run=$(mktemp -d "/tmp/$name-run.XXXXXX")
    chmod 700 "$run"
    mkdir -m 700 "$run/xdg"
    export TMPDIR="$run" XDG_RUNTIME_DIR="$run/xdg"
    export QML2_IMPORT_PATH="$build/qml"
    pids=""
    trap cleanup EXIT
    trap 'exit 130' INT TERM
}

cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$run"
}
