"""The run commands' shared parts: the quiet build, the run folder with its QA records and
summary, the filter between the station's standard error and the terminal, and the wait for
a settled window (against a log and a QA data server of the test's own)."""

import os
import socket
import struct
import subprocess
import tempfile
import threading
import time
import unittest

SOURCE = os.environ.get("QA_SOURCE_DIR") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPTS = os.path.join(SOURCE, "scripts")


def shell(text, env=None, cwd=None):
    """Runs TEXT in sh with run-common.sh sourced, as a run command would."""
    prelude = 'root=%s script=%s/run-station.sh name=qatest\n. "$root/scripts/run-common.sh"\n' % (SOURCE, SCRIPTS)
    full_env = dict(os.environ)
    full_env.update(env or {})
    return subprocess.run(["sh", "-c", prelude + text], env=full_env, cwd=cwd, capture_output=True,
                          text=True, timeout=60)


class QuietBuild(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))
        self.env = {"QA_BUILD": os.path.join(self.folder, "build")}

    def test_a_build_says_one_line_and_keeps_its_output(self):
        result = shell('quiet_build "the station" sh -c "echo Built target one; echo Built target two"; echo after',
                       self.env)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 2, result.stdout)
        self.assertRegex(lines[0], r"^Building the station \(the first build takes a few minutes\)… done in \d+ s\.$")
        self.assertEqual(lines[1], "after")
        self.assertEqual(result.stderr, "")
        with open(os.path.join(self.folder, "build", "build.log")) as log:
            self.assertEqual(log.read(), "Built target one\nBuilt target two\n")

    def test_a_failed_build_shows_the_end_of_its_output_and_stops(self):
        result = shell('quiet_build "firmdiag" sh -c "seq 1 100; echo error: no such file >&2; exit 2"; echo went on',
                       self.env)
        self.assertEqual(result.returncode, 1)
        self.assertNotIn("went on", result.stdout)
        self.assertRegex(result.stdout, r"^Building firmdiag .*… failed after \d+ s\. The end of .*build\.log:\n$")
        shown = result.stderr.splitlines()
        self.assertEqual(shown[-1], "error: no such file")
        self.assertIn("100", shown)
        self.assertNotIn("1", shown, "the start of the build output is not shown")


class RunFolder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))

    def summary(self, env):
        env = dict(env, QL_RECORDS_SERVER="host=records.factory", QL_RECORDS_DIR="/var/lib/qlmachineqa",
                   QL_MODEL="ZepraMax")
        return shell('make_run_dir\n'
                     'echo "records=$QL_RECORDS_DIR server=${QL_RECORDS_SERVER-unset} run=$run"\n'
                     'print_run_summary', env)

    def test_records_stay_in_the_run_folder_and_the_summary_says_where(self):
        for kept in (False, True):
            with self.subTest(kept=kept):
                env = {"QA_RUN_DIR": os.path.join(self.folder, "kept")} if kept else {}
                result = self.summary(env)
                self.assertEqual(result.returncode, 0, result.stderr)
                first, *summary = result.stdout.splitlines()
                fields = dict(item.split("=", 1) for item in first.split(" "))
                run = fields["run"]
                self.assertEqual(fields["records"], run + "/records")
                self.assertEqual(fields["server"], "unset")
                records = [line for line in summary if line.startswith("QA records: ")]
                self.assertEqual(len(records), 1, result.stdout)
                self.assertIn("QA records: %s/records " % run, records[0])
                self.assertIn("QL_RECORDS_DIR=%s/records " % run, records[0])
                self.assertIn("qarecords list", records[0])
                self.assertIn("Simulated ZepraMax printer", result.stdout)
                self.assertIn("README.md", summary[-2 if kept else -1])
                self.assertLessEqual(len(summary), 7)
                self.assertEqual(os.path.isdir(run), kept, "kept only with QA_RUN_DIR")
                if kept:
                    self.assertEqual(summary[-1], "Run folder kept: " + run)


    def test_a_sample_operators_file_unless_one_is_named(self):
        env = {"QA_RUN_DIR": os.path.join(self.folder, "operators")}
        result = shell('make_run_dir\necho "operators=$QL_OPERATORS_FILE"\nprint_run_summary', env)
        self.assertEqual(result.returncode, 0, result.stderr)
        run = os.path.join(self.folder, "operators")
        self.assertIn("operators=%s/operators.csv" % run, result.stdout)
        with open(os.path.join(run, "operators.csv")) as sample:
            self.assertEqual(sample.read(), "badge,name\nOP1001,Operator 1\nOP1002,Operator 2\nOP1003,Operator 3\n")
        self.assertIn("xdotool type --delay 8 OP1001", result.stdout)
        self.assertNotIn("required to ship", result.stdout)

        named = os.path.join(self.folder, "ours.csv")
        result = shell('make_run_dir\necho "operators=$QL_OPERATORS_FILE"\nprint_run_summary',
                       dict(QL_OPERATORS_FILE=named, QL_REQUIRE_OPERATOR="1"))
        self.assertIn("operators=%s\n" % named, result.stdout)
        self.assertIn("Operators: %s, required to ship;" % named, result.stdout)


class StationOutput(unittest.TestCase):
    def test_only_warnings_errors_reach_the_terminal_and_stand_ins_go_to_the_simulators_log(self):
        folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))
        station = (
            "printf '%s\\n' "
            "'2026-12-13 05:20:00.001 debug commDeviceMessageRecieved R,STATUS,1' 'R,MACID,02:51' "
            "'[simulated lp] request id is QuillonMax-1' "
            "'2026-12-13 05:20:00.002 warning qrc:/Qml/main.qml:12: TypeError: oops' 'at line 12' "
            "'2026-12-13 05:20:00.003 info started' 'more info' "
            "'2026-12-13 05:20:00.004 critical no printer' "
            "> \"$QA_PROGRAM_STDERR\"")
        result = shell('make_run_dir\nrun_station sh -c %s\necho "wait=$QA_WINDOW_WAIT"\n'
                       'cat "$run/simulators.log"; echo "status=$station_status"' % shellquote(station),
                       {"QA_RUN_DIR": os.path.join(folder, "run")})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.splitlines(), [
            "2026-12-13 05:20:00.002 warning qrc:/Qml/main.qml:12: TypeError: oops", "at line 12",
            "2026-12-13 05:20:00.004 critical no printer"])
        self.assertIn("[simulated lp] request id is QuillonMax-1", result.stdout)
        self.assertIn("wait-station-settled\" \"%s/run/qastation.log\" 0" % folder, result.stdout)
        self.assertIn("status=0", result.stdout)


def shellquote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def qa_block(serial, mileage):
    """The QA data block: 17 strings of a Qt data stream, null where never assigned."""
    block = b""
    for value in [serial, None, None, None, mileage] + [None] * 12:
        if value is None:
            block += b"\xff\xff\xff\xff"
        else:
            data = value.encode("utf-16-be")
            block += struct.pack(">I", len(data)) + data
    return block


class QADataServer:
    """Stands in for the station's "QLMachineQA" server: one block per client."""

    def __init__(self, folder):
        self.values = (None, None)
        self.server = socket.socket(socket.AF_UNIX)
        self.server.bind(os.path.join(folder, "QLMachineQA"))
        self.server.listen(8)
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                client, _ = self.server.accept()
            except OSError:
                return
            client.sendall(qa_block(*self.values))
            client.close()

    def close(self):
        self.server.close()


class SettledWindow(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))
        self.log = os.path.join(self.folder, "qastation.log")
        self.server = QADataServer(self.folder)
        self.addCleanup(self.server.close)

    def write(self, *messages):
        with open(self.log, "a") as log:
            for message in messages:
                log.write("2026-12-13 05:20:00.000 debug %s\n" % message)

    def wait(self, offset=0, seconds="2", **extra):
        env = dict(os.environ, TMPDIR=self.folder, QA_SETTLE_SECONDS=seconds, QL_MODEL="QuillonMax", **extra)
        return subprocess.Popen([os.path.join(SCRIPTS, "wait-station-settled"), self.log, str(offset)],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_waits_for_ready_supply_and_mileage(self):
        self.write("[STATUS] 1")
        waiting = self.wait(seconds="20")
        time.sleep(1)
        self.assertIsNone(waiting.poll(), "no supply nor mileage yet")
        self.write("[SUPPLYPERCENTAGE] 0.82")
        time.sleep(1)
        self.assertIsNone(waiting.poll(), "no mileage yet")
        self.server.values = ("VKQM24110037", "18342")
        out, err = waiting.communicate(timeout=10)
        self.assertEqual(waiting.returncode, 0, err)
        self.assertEqual(out, "Printer on screen: QuillonMax, serial number VKQM24110037, READY, mileage 18342,"
                              " supply 82 %\n")

    def test_gives_up_and_says_what_is_missing(self):
        cases = [
            ("not ready yet", [], ("VKQM1", "5"), "the printer is not READY (status not reported)"),
            ("no supply", ["[STATUS] 1"], ("VKQM1", "5"), "no supply information yet"),
            ("supply from before the error", ["[STATUS] 1", "[SUPPLYPERCENTAGE] 0.5", "[STATUS] 3", "[STATUS] 1"],
             ("VKQM1", "5"), "no supply information yet"),
            ("no mileage", ["[STATUS] 1", "[SUPPLYPERCENTAGE] 0.5"], ("VKQM1", None), "no mileage yet"),
        ]
        for name, messages, values, why in cases:
            with self.subTest(name):
                open(self.log, "w").close()
                self.write(*messages)
                self.server.values = values
                out, err = self.wait(seconds="1").communicate(timeout=10)
                self.assertEqual(out, "")
                self.assertIn("has not settled in 1 s: %s." % why, err)
                self.assertIn(self.log, err)

    def test_only_this_run_counts_in_a_kept_log(self):
        self.write("[STATUS] 1", "[SUPPLYPERCENTAGE] 0.5")
        offset = os.path.getsize(self.log)
        self.server.values = ("VKQM1", "5")
        waiting = self.wait(offset=offset, seconds="1")
        out, err = waiting.communicate(timeout=10)
        self.assertEqual(waiting.returncode, 1)
        self.assertIn("not READY (status not reported)", err)

    def test_a_printer_that_stays_in_an_error_is_settled(self):
        self.write("[STATUS] 3")
        self.server.values = ("VKQM1", None)
        waiting = self.wait(seconds="20")
        out, err = waiting.communicate(timeout=15)
        self.assertEqual(waiting.returncode, 0, err)
        self.assertEqual(out, "Printer on screen: QuillonMax, serial number VKQM1, status 3"
                              " (the window shows the printer's error)\n")

    def test_stops_when_the_station_has_ended(self):
        self.write("[STATUS] 1")
        ended = subprocess.Popen(["true"])
        self.addCleanup(ended.wait)
        time.sleep(0.5)  # not waited for yet: a zombie, as under window-shot
        started = time.monotonic()
        waiting = self.wait(seconds="20", QA_WINDOW_PID=str(ended.pid))
        out, err = waiting.communicate(timeout=15)
        self.assertEqual(waiting.returncode, 1)
        # Not the 20 s settle time: half of it is the bound.
        self.assertLess(time.monotonic() - started, 10)
        self.assertIn("The station ended before its window settled.", err)


if __name__ == "__main__":
    unittest.main()
