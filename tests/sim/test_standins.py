"""The simulated controller's platform programs (sim/bin) and what printersim makes of them:
what reaches the printer for a print job, the refusals of the print system, the boot
environment's round trip, the USB listing, status lines told to every client, and a
clean end on SIGTERM with clients connected."""

import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SOURCE = os.environ.get("QA_SOURCE_DIR") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIM_BIN = os.path.join(SOURCE, "sim", "bin")
PRINTERSIM = os.environ.get("PRINTERSIM", "")
PREMADE = "/usr/share/data/Quenlar/TestPages/PrintTemplatehead2head.elly"
TRIM = "/usr/share/misc/trimH1.elly"


class Controller:
    """One simulated controller: its own run folder, sim/bin first on PATH."""

    def __init__(self, extra_env=None):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))
        self.env = dict(os.environ)
        self.env.pop("QA_SIM_SHIP", None)
        self.env.pop("QA_SIM_USB_CABLE", None)
        self.env.update({"TMPDIR": self.folder, "PATH": SIM_BIN + ":" + os.environ["PATH"]})
        self.env.update(extra_env or {})
        self.printer = None
        self.printer_lines = []

    def run(self, *command, stdin=None):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True, timeout=20,
                              input=stdin)

    def start_printer(self, *arguments):
        self.printer = subprocess.Popen([PRINTERSIM, *arguments], env=self.env, stdout=subprocess.PIPE,
                                        text=True)
        first = self.printer.stdout.readline()
        assert "listening on" in first, first
        self.collector = threading.Thread(target=self._collect, daemon=True)
        self.collector.start()

    def _collect(self):
        for line in self.printer.stdout:
            self.printer_lines.append(line.rstrip("\n"))

    def wait_for_printer_line(self, text, timeout=5):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for line in self.printer_lines:
                if text in line:
                    return line
            time.sleep(0.02)
        raise AssertionError("printersim never printed %r; it printed %r" % (text, self.printer_lines))

    def stop_printer(self):
        if self.printer:
            self.printer.terminate()
            self.printer.wait(5)
            self.collector.join(5)
            self.printer.stdout.close()
            self.printer = None

    def client(self):
        return Client(os.path.join(self.folder, "QASerialDaemon"))


class Client:
    """A raw connection to the daemon socket, as the station's link has one."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.socket.settimeout(0.05)
        self.pending = b""

    def send(self, data):
        self.socket.sendall(data)

    def lines(self, count, timeout=3):
        """The next COUNT lines, waiting at most TIMEOUT seconds for them."""
        deadline = time.time() + timeout
        while self.pending.count(b"\n") < count and time.time() < deadline:
            try:
                chunk = self.socket.recv(4096)
                if not chunk:
                    break
                self.pending += chunk
            except socket.timeout:
                pass
        taken = []
        while len(taken) < count and b"\n" in self.pending:
            line, self.pending = self.pending.split(b"\n", 1)
            taken.append(line.decode())
        return taken

    def quiet_for(self, seconds):
        """True when nothing arrives for that long."""
        time.sleep(seconds)
        try:
            self.pending += self.socket.recv(4096)
        except socket.timeout:
            pass
        return self.pending == b""

    def get(self, name):
        self.send(b"^XGET," + name.encode())
        line = self.lines(1)[0]
        assert line.startswith("R,%s," % name), line
        return line.split(",", 2)[2]

    def close(self):
        self.socket.close()


class CapturingPrinter:
    """Listens where printersim would and answers a print job as it does, keeping the bytes."""

    def __init__(self, folder):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(os.path.join(folder, "QASerialDaemon"))
        self.server.listen(8)
        self.received = []
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            data = connection.recv(65536)
            self.received.append(data)
            connection.sendall(b"R,SIM,PRINT,%d\n" % len(self.received))
            connection.close()

    def close(self):
        self.server.close()


@unittest.skipUnless(os.path.isfile(PRINTERSIM), "PRINTERSIM must name the printersim program")
class PrintJobs(unittest.TestCase):
    def setUp(self):
        self.controller = Controller()

    def tearDown(self):
        self.controller.stop_printer()

    def test_what_the_printer_receives(self):
        # The bytes on the wire for the station's two lp command lines and a spooler job.
        capture = CapturingPrinter(self.controller.folder)
        try:
            lp_test_page = self.controller.run("lp", "-n", "2", "-d", "QuillonMax", PREMADE)
            lp_trim = self.controller.run("lp", "-d", "QuillonMax", "-n", "1", TRIM)
            job = os.path.join(self.controller.folder, "My job, 1.prn")
            with open(job, "w") as out:
                out.write("^T2 job")
            spooled = self.controller.run("spool.exe", job, "", "MachineQATestTemplate Blackmark")
        finally:
            capture.close()
        self.assertEqual((lp_test_page.returncode, lp_test_page.stdout), (0, "request id is QuillonMax-1 (1 file(s))\n"))
        self.assertEqual(lp_trim.returncode, 0, lp_trim.stderr)
        self.assertEqual(spooled.returncode, 0, spooled.stderr)
        quoted_job = job.replace(" ", "%20").replace(",", "%2C")
        self.assertEqual(capture.received, [
            b"^XSIM,PRINT,2,QuillonMax,PrintTemplatehead2head.elly," + PREMADE.encode(),
            b"^XSIM,PRINT,1,QuillonMax,trimH1.elly," + TRIM.encode(),
            b"^XSIM,PRINT,1,,MachineQATestTemplate%20Blackmark," + quoted_job.encode(),
        ])

    def test_jobs_print_and_raise_the_mileage(self):
        self.controller.start_printer("--model", "ZepraMax")
        client = self.controller.client()
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342")
        result = self.controller.run("lp", "-n", "2", "-d", "QuillonMax", PREMADE)
        self.assertEqual(result.returncode, 0, result.stderr)
        line = self.controller.wait_for_printer_line("job 1:")
        self.assertIn("2 label(s) of PrintTemplatehead2head.elly (%s) on \"QuillonMax\"" % PREMADE, line)
        # Two labels of the loaded 102x152 mm supply, 3 mm gap each.
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342.31")

        # A title with a comma and a caret cannot break the request apart.
        result = self.controller.run("lp", "-t", "A, ^Xodd title", TRIM)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("title \"A, ^Xodd title\"", self.controller.wait_for_printer_line("job 2:"))
        # The desktop spooler's premade jobs are found by name wherever the program lies.
        result = self.controller.run("spool.exe", "/opt/station/bin/trim.prn", "QuillonMax")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.controller.wait_for_printer_line("job 3: 1 label(s) of trim.prn")
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342.62")
        client.close()

    def test_refusals(self):
        self.controller.start_printer()
        missing = os.path.join(self.controller.folder, "missing.elly")
        cases = [
            (["lp", "-n", "1", "-d", "QuillonMax", missing],
             "lp: Error - unable to access \"%s\" - No such file or directory\n" % missing),
            # Only the controller image's own names are found there.
            (["lp", "-n", "1", "/usr/share/data/Quenlar/TestPages/NoSuchTemplate.elly"],
             "lp: Error - unable to access \"/usr/share/data/Quenlar/TestPages/NoSuchTemplate.elly\" - "
             "No such file or directory\n"),
            (["lp", "-n", "0", "-d", "QuillonMax", PREMADE], "lp: Error - copies must be 1 or more.\n"),
            (["lp", "-n", "NaN", PREMADE], "lp: Error - copies must be 1 or more.\n"),
            (["lp", "-d", "ZepraMax", PREMADE], "lp: The printer or class does not exist.\n"),
            (["spool.exe", missing, "QuillonMax"],
             "spool.exe: cannot open \"%s\": No such file or directory\n" % missing),
            (["spool.exe", "/opt/station/bin/UpdatePrintFile.prn", ""],
             "spool.exe: cannot open \"/opt/station/bin/UpdatePrintFile.prn\": No such file or directory\n"),
        ]
        for command, message in cases:
            with self.subTest(command=command):
                result = self.controller.run(*command)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", message))
        client = self.controller.client()
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342")
        client.close()
        self.assertEqual([line for line in self.controller.printer_lines if "job" in line], [])

        # Nobody listening: the print system is down.
        self.controller.stop_printer()
        result = self.controller.run("lp", PREMADE)
        self.assertEqual((result.returncode, result.stderr), (1, "lp: Error - scheduler not responding.\n"))

    def test_jobs_wait_while_the_printer_reports_an_error(self):
        self.controller.start_printer("--failure", "status=3")
        result = self.controller.run("lp", "-n", "1", TRIM)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.controller.wait_for_printer_line("job 1 held until the printer is ready (status 3)")
        client = self.controller.client()
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342")
        client.send(b"^XSET,CLEARERROR,1")
        self.controller.wait_for_printer_line("job 1: 1 label(s) of trimH1.elly")
        client.lines(2)
        self.assertEqual(client.get("PRINTERMILEAGE"), "18342.16")
        client.close()


    def test_supply_runs_out(self):
        # The printer's own error: the roll ends within a job; the rest waits for a new roll.
        self.controller.start_printer("--supply-labels", "3")
        station = self.controller.client()
        self.assertEqual(station.get("SUPPLYMILEAGE"), "0.47")
        result = self.controller.run("lp", "-n", "5", TRIM)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(station.lines(1), ["R,STATUS,2"])
        self.controller.wait_for_printer_line("job 1: supply out, 2 label(s) held until the error is cleared")
        self.controller.wait_for_printer_line("job 1: 3 label(s) of trimH1.elly")
        self.assertEqual([station.get(name) for name in ("PRINTERMILEAGE", "SUPPLYMILEAGE", "SUPPLYPERCENTAGE")],
                         ["18342.47", "0.00", "0.00"])

        # A second job waits behind the first one's rest.
        self.controller.run("lp", "-n", "1", PREMADE)
        self.controller.wait_for_printer_line("job 2 held until the printer is ready (status 2)")
        station.send(b"^XSET,CLEARERROR,1")
        self.assertEqual(station.lines(2), ["R,CLEARERROR,OK", "R,STATUS,1"])
        self.controller.wait_for_printer_line("job 2: 1 label(s)")
        jobs = [line for line in self.controller.printer_lines if ": job " in line and "label(s) of" in line]
        self.assertEqual([line.split(" (")[0] for line in jobs],
                         ["printersim: job 1: 3 label(s) of trimH1.elly", "printersim: job 1: 2 label(s) of trimH1.elly",
                          "printersim: job 2: 1 label(s) of PrintTemplatehead2head.elly"])
        # A new roll: 500 m less the three labels printed from it.
        self.assertEqual([station.get(name) for name in ("PRINTERMILEAGE", "SUPPLYMILEAGE", "SUPPLYPERCENTAGE")],
                         ["18342.93", "499.54", "1.00"])
        station.close()


@unittest.skipUnless(os.path.isfile(PRINTERSIM), "PRINTERSIM must name the printersim program")
class StatusToEveryClient(unittest.TestCase):
    def test_status_changes_reach_every_client_once(self):
        controller = Controller()
        controller.start_printer()
        try:
            station, other = controller.client(), controller.client()
            self.assertEqual(station.get("STATUS"), "1")

            # A failure mode set at run time (here by a third client).
            switched = controller.run(PRINTERSIM, "--set-failure", "status=4")
            self.assertEqual(switched.returncode, 0, switched.stderr)
            self.assertEqual(station.lines(1), ["R,STATUS,4"])
            self.assertEqual(other.lines(1), ["R,STATUS,4"])

            # CLEARERROR: the requester hears the new status in its answer, the others at once.
            other.send(b"^XSET,CLEARERROR,1")
            self.assertEqual(other.lines(2), ["R,CLEARERROR,OK", "R,STATUS,1"])
            self.assertEqual(station.lines(1), ["R,STATUS,1"])
            self.assertTrue(other.quiet_for(0.2))
            self.assertTrue(station.quiet_for(0))

            # No change, nothing told: the same mode again, an unrelated SET, a second CLEARERROR.
            controller.run(PRINTERSIM, "--set-failure", "none")
            other.send(b"^XSET,BACKSTOP,3001")
            self.assertEqual(other.lines(1), ["R,BACKSTOP,3001"])
            other.send(b"^XSET,CLEARERROR,1")
            self.assertEqual(other.lines(2), ["R,CLEARERROR,OK", "R,STATUS,1"])
            self.assertTrue(station.quiet_for(0.2))

            # A silent printer says nothing, not even a new status (the error stays set).
            controller.run(PRINTERSIM, "--set-failure", "status=5")
            self.assertEqual(station.lines(1), ["R,STATUS,5"])
            self.assertEqual(other.lines(1), ["R,STATUS,5"])
            controller.run(PRINTERSIM, "--set-failure", "silent")
            other.send(b"^XSET,CLEARERROR,1")
            controller.wait_for_printer_line("status 5 -> 1")
            self.assertTrue(station.quiet_for(0.2))
            self.assertTrue(other.quiet_for(0))
            station.close()
            other.close()
        finally:
            controller.stop_printer()


@unittest.skipUnless(os.path.isfile(PRINTERSIM), "PRINTERSIM must name the printersim program")
class PrinterRemembers(unittest.TestCase):
    def test_state_survives_a_restart(self):
        controller = Controller()
        state = os.path.join(controller.folder, "printer")
        controller.start_printer("--state-file", state, "--failure", "status=3")
        client = controller.client()
        client.send(b"^XSET,BACKSTOP,3001")
        self.assertEqual(client.lines(1), ["R,BACKSTOP,3001"])
        controller.run("lp", "-n", "2", TRIM)
        client.send(b"^XSET,CLEARERROR,1")
        controller.wait_for_printer_line("job 1: 2 label(s)")
        client.close()
        controller.stop_printer()

        # Settings and mileage come back; the error does not.
        controller.start_printer("--state-file", state)
        client = controller.client()
        self.assertEqual([client.get(name) for name in ("BACKSTOP", "PRINTERMILEAGE", "SUPPLYMILEAGE", "STATUS")],
                         ["3001", "18342.31", "411.69", "1"])
        client.close()
        controller.stop_printer()

        # Explicit options win; another model starts afresh.
        controller.start_printer("--state-file", state, "--mileage", "500")
        client = controller.client()
        self.assertEqual([client.get(name) for name in ("BACKSTOP", "PRINTERMILEAGE")], ["3001", "500"])
        client.close()
        controller.stop_printer()
        controller.start_printer("--state-file", state, "--model", "ZepraMax")
        client = controller.client()
        self.assertEqual([client.get(name) for name in ("BACKSTOP", "SERIALNUMBER")], ["2950", "VKZM24110037"])
        client.close()
        controller.stop_printer()


class BootEnvironment(unittest.TestCase):
    def test_round_trip(self):
        controller = Controller()
        run = controller.run
        defaults = run("fw_printenv")
        self.assertEqual(defaults.returncode, 0)
        self.assertIn("supplyTrans=1420\n", defaults.stdout)
        self.assertNotIn("qlShip", defaults.stdout)

        undefined = run("fw_printenv", "qlShip")
        self.assertEqual((undefined.returncode, undefined.stderr), (1, "## Error: \"qlShip\" not defined\n"))
        self.assertEqual(run("fw_setenv", "qlShip", "2").returncode, 0)
        self.assertEqual(run("fw_printenv", "qlShip").stdout, "qlShip=2\n")
        self.assertEqual(run("fw_printenv", "-n", "qlShip").stdout, "2\n")
        # Several values join with blanks; no value deletes.
        run("fw_setenv", "bootargs", "console=ttymxc0", "quiet")
        self.assertEqual(run("fw_printenv", "bootargs").stdout, "bootargs=console=ttymxc0 quiet\n")
        run("fw_setenv", "supplyTrans")
        self.assertEqual(run("fw_printenv", "supplyTrans").returncode, 1)
        self.assertEqual(run("fw_setenv", "bad=name", "1").returncode, 1)

        # The station's calibration reset starts its three writers side by side: none is lost.
        writers = [subprocess.Popen(["fw_setenv", "var%d" % i, str(i)], env=controller.env) for i in range(12)]
        writers += [subprocess.Popen(["fw_setenv", name], env=controller.env) for name in ("cutterTrans", "supplyRefl")]
        for writer in writers:
            self.assertEqual(writer.wait(20), 0)
        values = run("fw_printenv").stdout
        for i in range(12):
            self.assertIn("var%d=%d\n" % (i, i), values)
        self.assertNotIn("cutterTrans", values)
        self.assertNotIn("supplyRefl", values)
        self.assertIn("qlShip=2\n", values)

    def test_fresh_store_takes_the_ship_knob(self):
        controller = Controller({"QA_SIM_SHIP": "1"})
        self.assertEqual(controller.run("fw_printenv", "qlShip").stdout, "qlShip=1\n")

    @unittest.skipUnless(os.path.isfile(PRINTERSIM), "PRINTERSIM must name the printersim program")
    def test_ship_mark_survives_a_restart(self):
        controller = Controller()
        controller.start_printer("--boot-env")
        client = controller.client()
        self.assertEqual(client.get("SHIP"), "0")
        client.send(b"^XSET,SHIP,2")
        self.assertEqual(client.lines(1), ["R,SHIP,2"])
        deadline = time.time() + 5
        while controller.run("fw_printenv", "-n", "qlShip").stdout != "2\n" and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(controller.run("fw_printenv", "qlShip").stdout, "qlShip=2\n")
        client.close()
        controller.stop_printer()

        # The next start in the same run folder answers the ship mark it left.
        controller.start_printer("--boot-env")
        client = controller.client()
        self.assertEqual(client.get("SHIP"), "2")
        client.send(b"^XGET,CONFIG")
        self.assertIn("R,SHIP,2", client.lines(18))
        client.close()
        controller.stop_printer()

        # Without --boot-env the printer leaves the boot environment alone.
        controller.start_printer()
        client = controller.client()
        self.assertEqual(client.get("SHIP"), "0")
        client.send(b"^XSET,SHIP,1")
        client.lines(1)
        client.close()
        controller.stop_printer()
        self.assertEqual(controller.run("fw_printenv", "-n", "qlShip").stdout, "2\n")


class Usb(unittest.TestCase):
    def listing(self, controller):
        result = controller.run("lsusb")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.splitlines()

    def test_cable_and_drives(self):
        controller = Controller({"QL_MODEL": "MardelMax"})
        state = os.path.join(controller.folder, "controller")
        lines = self.listing(controller)
        # Plugged by default, so the wrap-back check passes out of the box.
        self.assertIn("Bus 001 Device 002: ID 3a5c:0102 Quenlar MardelMax", lines)
        self.assertEqual([line for line in lines if "Mass Storage" in line], [])

        for drive in ("sda1-VEVE", "sdb1-VEVE"):
            os.makedirs(os.path.join(state, "media", drive, "QA"))
        lines = self.listing(controller)
        self.assertEqual(len([line for line in lines if "Mass Storage" in line]), 2)
        self.assertEqual(self.listing(controller)[0], "Bus 002 Device 001: ID 1d6b:0003 Linux Foundation 3.0 root hub")

        with open(os.path.join(state, "usb-cable"), "w") as cable:
            cable.write("0\n")
        self.assertEqual([line for line in self.listing(controller) if "3a5c" in line], [])
        # The station's wrap-back script, as it runs it.
        script = "result=`lsusb | grep \"$1\"`\nif [ \"$result\" = \"\" ]; then\n  exit 1\nfi\nexit 0\n"
        self.assertEqual(controller.run("sh", "-c", script, "sh", "3a5c").returncode, 1)
        with open(os.path.join(state, "usb-cable"), "w") as cable:
            cable.write("1\n")
        self.assertEqual(controller.run("sh", "-c", script, "sh", "3a5c").returncode, 0)

        filtered = controller.run("lsusb", "-d", "3a5c:")
        self.assertEqual(filtered.stdout, "Bus 001 Device 004: ID 3a5c:0102 Quenlar MardelMax\n")

    def test_cable_knob_without_state(self):
        controller = Controller({"QA_SIM_USB_CABLE": "0"})
        self.assertEqual([line for line in self.listing(controller) if "3a5c" in line], [])


@unittest.skipUnless(os.path.isfile(PRINTERSIM), "PRINTERSIM must name the printersim program")
class EndsCleanly(unittest.TestCase):
    def test_sigterm_with_clients_connected(self):
        # Clients idle, mid-request, and waiting on a slow answer: every time the
        # simulator exits 0 and takes its socket file with it.
        for mode in ("none", "slow", "drop", "none", "slow", "drop", "none", "slow"):
            controller = Controller()
            controller.start_printer()
            try:
                clients = [controller.client() for _ in range(4)]
                for client in clients:
                    self.assertEqual(client.get("STATUS"), "1")
                switched = controller.run(PRINTERSIM, "--set-failure", mode)
                self.assertEqual(switched.returncode, 0, switched.stderr)
                for client in clients:
                    client.send(b"^XGET,SERIALNUMBER^XSET,BACKSTOP,3001^XGET,")
                controller.printer.send_signal(signal.SIGTERM)
                self.assertEqual(controller.printer.wait(5), 0, (mode, controller.printer_lines))
                self.assertFalse(os.path.exists(os.path.join(controller.folder, "QASerialDaemon")))
                for client in clients:
                    client.close()
            finally:
                controller.stop_printer()

if __name__ == "__main__":
    unittest.main(verbosity=2)
