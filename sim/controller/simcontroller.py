"""Shared by the simulated controller's platform programs in sim/bin.

Everything they share lives in the run folder, found through TMPDIR as the station
finds its sockets, so every program started with that TMPDIR sees one controller:
  $TMPDIR/QASerialDaemon        the simulated printer (printersim)
  $TMPDIR/controller/fw_env     the boot environment, one "name=value" per line
  $TMPDIR/controller/usb-cable  "1" when the wrap-back cable is plugged, "0" when not
  $TMPDIR/controller/media/     the simulated USB drives (bound over /media by the run command)
"""

import errno
import fcntl
import os
import socket
import sys
import urllib.parse

# Premade job files of the controller image, at the paths the controller has them.
IMAGE = os.path.join(os.path.dirname(os.path.realpath(__file__)), "image")

# A fresh controller's boot environment (qlShip is added from QA_SIM_SHIP when set).
DEFAULT_BOOT_ENVIRONMENT = [
    ("baudrate", "115200"),
    ("bootdelay", "1"),
    ("supplyTrans", "1420"),
    ("cutterTrans", "980"),
    ("supplyRefl", "2310"),
]

PRINTER_SOCKET = "QASerialDaemon"
REPLY_WAIT_SECONDS = 5


def run_folder():
    return os.path.realpath(os.environ.get("TMPDIR") or "/tmp")


def state_folder():
    folder = os.path.join(run_folder(), "controller")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    return folder


def trace(program, text):
    """One line on standard error when the run command asks to see what the controller does."""
    if os.environ.get("QA_SIM_TRACE") == "1":
        sys.stderr.write("[simulated %s] %s\n" % (program, text))
        sys.stderr.flush()


def premade_job(path, desktop=False):
    """Where the controller image holds a job file that is not on this machine, or None.

    Controller jobs are found at their absolute path inside the image; the desktop
    station's premade jobs lie beside its program, so they are found by name."""
    if desktop:
        candidate = os.path.join(IMAGE, "desktop", os.path.basename(path))
    elif os.path.isabs(path):
        candidate = os.path.join(IMAGE, os.path.normpath(path).lstrip("/"))
    else:
        return None
    return candidate if os.path.isfile(candidate) else None


def readable_job(path, desktop=False):
    """(file to read, None) or (None, error text) for a job file, as the print system checks it."""
    try:
        with open(path, "rb"):
            return path, None
    except OSError as error:
        if error.errno == errno.ENOENT:
            found = premade_job(path, desktop)
            if found:
                return found, None
        return None, os.strerror(error.errno) if error.errno else str(error)


# --- boot environment -------------------------------------------------------------

def _boot_environment_paths():
    folder = state_folder()
    return os.path.join(folder, "fw_env"), os.path.join(folder, "fw_env.lock")


def _read_store(store):
    variables = []
    with open(store, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if "=" in line:
                name, value = line.split("=", 1)
                variables.append((name, value))
    return variables


def _write_store(store, variables):
    # Whole or not at all: a reader never sees half a store.
    temporary = store + ".new"
    with open(temporary, "w", encoding="utf-8") as out:
        for name, value in variables:
            out.write("%s=%s\n" % (name, value))
    os.replace(temporary, store)


def _locked(exclusive):
    store, lock_path = _boot_environment_paths()
    lock = open(lock_path, "a")
    fcntl.flock(lock, fcntl.LOCK_EX if exclusive else fcntl.LOCK_SH)
    return store, lock


def _ensure_store(store):
    if not os.path.exists(store):
        variables = list(DEFAULT_BOOT_ENVIRONMENT)
        ship = os.environ.get("QA_SIM_SHIP", "")
        if ship:
            variables.append(("qlShip", ship))
        _write_store(store, variables)


def boot_environment():
    """All variables, in store order."""
    store, lock = _locked(exclusive=True)
    try:
        _ensure_store(store)
        return _read_store(store)
    finally:
        lock.close()


def set_boot_variable(name, value):
    """Sets a variable; None deletes it. Concurrent writers are serialised."""
    store, lock = _locked(exclusive=True)
    try:
        _ensure_store(store)
        variables = [(n, v) for n, v in _read_store(store) if n != name]
        if value is not None:
            variables.append((name, value))
        _write_store(store, variables)
    finally:
        lock.close()


# --- the simulated printer ----------------------------------------------------------

def printer_socket_path():
    return os.path.join(run_folder(), PRINTER_SOCKET)


def _encode(text):
    return urllib.parse.quote(text, safe="/").encode("ascii")


def print_job_request(copies, printer, title, path):
    """The control request that hands a job to the simulated printer."""
    return b"^XSIM,PRINT," + b",".join(
        [str(copies).encode("ascii"), _encode(printer), _encode(title), _encode(path)])


def send_print_job(copies, printer, title, path):
    """Hands a job to the simulated printer: (job number, None) or (None, why not).

    The why-not is None when no simulated printer listens (the print system is down)."""
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.settimeout(REPLY_WAIT_SECONDS)
    try:
        client.connect(printer_socket_path())
    except OSError:
        client.close()
        return None, None
    try:
        client.sendall(print_job_request(copies, printer, title, path))
        # Status lines for every client may come before the job's answer: skip them.
        pending = b""
        while True:
            while b"\n" not in pending:
                chunk = client.recv(4096)
                if not chunk:
                    return None, "the simulated printer closed the connection"
                pending += chunk
            line, pending = pending.split(b"\n", 1)
            line = line.decode("utf-8", "replace")
            fields = line.split(",", 3)
            if len(fields) == 4 and fields[:3] == ["R", "SIM", "PRINT"] and fields[3].isdigit():
                return int(fields[3]), None
            if line.startswith("R,ERROR,"):
                return None, line[len("R,ERROR,"):]
    except OSError as error:
        return None, "the simulated printer did not answer (%s)" % error
    finally:
        client.close()
