"""scripts/setup.sh against a fake apt-get and dpkg-query on PATH: silent when every package
is there, one line while it installs (apt's output kept in setup.log), and apt's last lines
and a failure when apt fails."""

import os
import re
import stat
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("QA_SOURCE_DIR") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SETUP = os.path.join(SOURCE, "scripts", "setup.sh")

# dpkg-query says installed unless the package is named in FAKE_MISSING.
FAKE_DPKG_QUERY = """#!/bin/sh
for package; do :; done
for p in $FAKE_MISSING; do
    if [ "$p" = "$package" ]; then echo "dpkg-query: no packages found matching $p" >&2; exit 1; fi
done
echo "install ok installed"
"""

# apt-get records its arguments, chatters like apt, and fails when FAKE_APT_FAIL names the step.
FAKE_APT_GET = """#!/bin/sh
echo "$*" >> "$FAKE_CALLS"
case " $* " in *" install "*) step=install ;; *" update "*) step=update ;; esac
i=1
while [ $i -le 300 ]; do echo "apt $step line $i"; i=$((i + 1)); done
if [ "${FAKE_APT_FAIL:-}" = "$step" ]; then
    echo "E: Unable to locate package $step-trouble" >&2
    exit 100
fi
"""

# As root, whoever runs the test.
FAKE_ID = """#!/bin/sh
[ "$1" = -u ] && echo 0 || exec /usr/bin/id "$@"
"""


class Setup(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR"))
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        for name, text in (("dpkg-query", FAKE_DPKG_QUERY), ("apt-get", FAKE_APT_GET), ("id", FAKE_ID)):
            path = os.path.join(self.bin, name)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, stat.S_IRWXU)
        self.calls = os.path.join(self.folder, "calls")
        self.build = os.path.join(self.folder, "build")
        self.log = os.path.join(self.build, "setup.log")

    def run_setup(self, missing="", fail=""):
        env = dict(os.environ)
        env.update({"PATH": self.bin + ":" + env["PATH"], "FAKE_MISSING": missing, "FAKE_APT_FAIL": fail,
                    "FAKE_CALLS": self.calls, "QA_BUILD": self.build})
        return subprocess.run(["sh", SETUP], env=env, capture_output=True, text=True, timeout=60)

    def apt_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as f:
            return f.read().splitlines()

    def test_nothing_missing_says_nothing(self):
        result = self.run_setup()
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        self.assertEqual(self.apt_calls(), [])
        self.assertFalse(os.path.exists(self.log))

    def test_missing_packages_install_in_one_line(self):
        for missing, what in (("xauth", "1 Debian package"), ("cmake xauth zbar-tools", "3 Debian packages")):
            with self.subTest(missing=missing):
                os.path.exists(self.calls) and os.remove(self.calls)
                result = self.run_setup(missing)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                self.assertRegex(result.stdout, r"^Installing %s \(apt's output: %s\)… done in \d+ s\n$"
                                 % (re.escape(what), re.escape(self.log)))
                calls = self.apt_calls()
                self.assertEqual(calls[0], "update -q")
                # In the list's order.
                self.assertEqual(calls[1], "install -y -q --no-install-recommends " + missing)
                with open(self.log) as f:
                    kept = f.read().splitlines()
                self.assertEqual(len(kept), 600)
                self.assertEqual(kept[0], "apt update line 1")
                self.assertEqual(kept[-1], "apt install line 300")

    def test_apt_failing_shows_its_end_and_fails(self):
        for step in ("update", "install"):
            with self.subTest(step=step):
                result = self.run_setup("xauth cmake", fail=step)
                self.assertNotEqual(result.returncode, 0)
                self.assertRegex(result.stdout, r"^Installing 2 Debian packages \(apt's output: %s\)… failed after \d+ s\. "
                                 r"The end of %s:\n$" % (re.escape(self.log), re.escape(self.log)))
                shown = result.stderr.splitlines()
                self.assertEqual(shown[-1], "E: Unable to locate package %s-trouble" % step)
                self.assertIn("apt %s line 300" % step, shown)
                self.assertNotIn("apt %s line 1" % step, shown, "only the end of apt's output is shown")
                self.assertLessEqual(len(shown), 20)
                if step == "update":
                    self.assertFalse(any(c.startswith("install") for c in self.apt_calls()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
