#!/usr/bin/python3
"""A fake co-processor bridge for tests: owns the bridge's bus name on the bus in
DBUS_SYSTEM_BUS_ADDRESS, records every call and emits cover reports on demand.

  fake_m4bridge.py LOGFILE [--cover-open] [--silent] [--delay MS]

Each sendMCCMessage(group, code, value) call is appended to LOGFILE as
"sendMCCMessage group code value"; cutterCover() as "cutterCover".
The cover query (2, 57, 1) is answered with an M4CutterCover report.
--silent never replies to method calls (a bridge that hangs).
--delay MS answers cutterCover() MS milliseconds late (a slow bridge).
A cutter cycle (2, 50, 1) is answered false while the cover is open, as the
co-processor refuses it then; every other call true.
The extra interface "local.FakeBridgeControl" has setCover(b), which stores the
state and emits M4CutterCover(b), and quit().
Prints "ready" on stdout once the name is owned.
"""
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "com.quenlar.qlipc.m4"
INTERFACE = "local.IQLIPCM4"
CONTROL = "local.FakeBridgeControl"


class FakeBridge(dbus.service.Object):
    def __init__(self, bus, log_path, cover_open, silent, loop, delay_ms=0):
        super().__init__(bus, "/")
        self.delay_ms = delay_ms
        self.log_path = log_path
        self.cover_open = cover_open
        self.silent = silent
        self.loop = loop

    def record(self, line):
        with open(self.log_path, "a") as log:
            log.write(line + "\n")

    @dbus.service.method(INTERFACE, in_signature="iit", out_signature="b",
                         async_callbacks=("reply", "error"))
    def sendMCCMessage(self, group, code, value, reply, error):
        self.record("sendMCCMessage %d %d %d" % (group, code, value))
        if self.silent:
            return
        reply(not (self.cover_open and (group, code, value) == (2, 50, 1)))
        if (group, code, value) == (2, 57, 1):
            self.M4CutterCover(self.cover_open)

    @dbus.service.method(INTERFACE, in_signature="", out_signature="b",
                         async_callbacks=("reply", "error"))
    def cutterCover(self, reply, error):
        self.record("cutterCover")
        if self.silent:
            return
        if self.delay_ms:
            GLib.timeout_add(self.delay_ms, lambda: reply(self.cover_open) and False)
        else:
            reply(self.cover_open)

    @dbus.service.signal(INTERFACE, signature="b")
    def M4CutterCover(self, open_):
        pass

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def setCover(self, open_):
        self.cover_open = bool(open_)
        self.M4CutterCover(self.cover_open)

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def quit(self):
        GLib.idle_add(self.loop.quit)


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        sys.exit(__doc__)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    loop = GLib.MainLoop()
    delay_ms = int(args[args.index("--delay") + 1]) if "--delay" in args else 0
    bridge = FakeBridge(bus, args[0], "--cover-open" in args, "--silent" in args, loop, delay_ms)
    name = dbus.service.BusName(BUS_NAME, bus)
    print("ready", flush=True)
    loop.run()
    del name, bridge


if __name__ == "__main__":
    main()
