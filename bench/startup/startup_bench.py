#!/usr/bin/python3
"""Time to first frame and peak memory of qastation, beside a floor program (a bare
Material window of the same size) started the same way in the same run.

Both are started alternately, offscreen with the software renderer, N times each;
the wall time from spawn to the program's "first-frame" line and the peak resident
set and the CPU time (user and system, from wait4) are recorded, and medians and ratios
printed. CPU time, counted to the exit right after the first frame, varies less than the
wall time when the machine is busy; it includes the tear-down at exit, so the CPU time
each program reports at its first frame is shown beside it."""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def run_once(program, env, cold):
    if cold:
        # A first start: no QML compiled on an earlier start in this home.
        env = dict(env, HOME=tempfile.mkdtemp(dir=env["HOME"]))
    start = time.monotonic()
    proc = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    first_frame = None
    frame_cpu = float("nan")
    for line in proc.stdout:
        if line.strip() == b"first-frame":
            first_frame = time.monotonic() - start
        elif line.startswith(b"first-frame-cpu-ms "):
            frame_cpu = float(line.split()[1]) / 1000.0
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if first_frame is None:
        raise SystemExit("%s drew no frame (exit %s)" % (program, proc.returncode))
    return first_frame, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime, frame_cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--station", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--qml", required=True, help="QML import path of the platform modules")
    parser.add_argument("--fakebin", required=True, help="fake outside programs for the station")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cold-cache", action="store_true",
                        help="give every run a fresh home, so no QML disk cache from earlier runs")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "run"), mode=0o700)
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "offscreen", "QT_QUICK_BACKEND": "software",
            "QML2_IMPORT_PATH": args.qml, "QA_EXIT_AFTER_FIRST_FRAME": "1",
            "TMPDIR": tmp, "XDG_RUNTIME_DIR": os.path.join(tmp, "run"), "HOME": tmp,
            "QL_LOG_FILE": "", "PATH": args.fakebin + os.pathsep + env.get("PATH", ""),
        })
        results = {"station": [], "floor": []}
        run_once(args.floor, env, args.cold_cache)  # warm the file cache for both
        run_once(args.station, env, args.cold_cache)
        for _ in range(args.runs):
            results["floor"].append(run_once(args.floor, env, args.cold_cache))
            results["station"].append(run_once(args.station, env, args.cold_cache))

    def median(name, index):
        return statistics.median(r[index] for r in results[name])

    print("start-up, median of %d runs each (offscreen, software renderer%s)"
          % (args.runs, ", no QML disk cache" if args.cold_cache else ""))
    print("%-10s %18s %16s %14s %22s" % ("", "first frame (ms)", "peak RSS (MiB)", "CPU (ms)",
                                          "CPU to first frame (ms)"))
    for name in ("floor", "station"):
        print("%-10s %18.1f %16.1f %14.1f %22.1f"
              % (name, median(name, 0) * 1000, median(name, 1), median(name, 2) * 1000, median(name, 3) * 1000))
    print("ratio station/floor: first frame %.2f, peak memory %.2f, CPU %.2f, CPU to first frame %.2f"
          % (median("station", 0) / median("floor", 0), median("station", 1) / median("floor", 1),
             median("station", 2) / median("floor", 2), median("station", 3) / median("floor", 3)))


if __name__ == "__main__":
    main()
