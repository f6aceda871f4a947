import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLPrinterMaintenance 1.0

// The stand-in maintenance module: models fed from the watched state file, calls
// recorded in the call log, simulated network and update progress.
TestCase {
    id: testCase
    name: "MaintenanceModule"

    property string statePath: testSupport.tempPath + "/maintenance-state.json"
    property string logPath: testSupport.tempPath + "/maintenance-calls.log"

    Component {
        id: maintenanceComponent

        QtObject {
            property QLPrinterMaintenanceClass maintenance: QLPrinterMaintenanceClass {}
            property QLPrinterStatusController controller: QLPrinterStatusController {}
            property QLPrinterMaintenanceModelPrinters printersModel: QLPrinterMaintenanceModelPrinters {
                printers: maintenance.availablePrintersUpdateInfo
            }
            property QLPrinterMaintenanceModelEthernet ethernetModel: QLPrinterMaintenanceModelEthernet {
                printers: maintenance.availablePrintersEthernetInfo
            }
        }
    }

    function writeState(state) {
        verify(testSupport.writeFile(statePath, JSON.stringify(state)))
    }

    function create(state) {
        writeState(state)
        testSupport.setEnv("QL_MAINTENANCE_STATE", statePath)
        testSupport.setEnv("QL_MAINTENANCE_LOG", logPath)
        testSupport.writeFile(logPath, "")
        var objects = createTemporaryObject(maintenanceComponent, testCase)
        verify(objects !== null)
        return objects
    }

    function calls() {
        return testSupport.readFile(logPath).split("\n").filter(function(line) { return line.length > 0 })
    }

    function test_models_follow_the_state_file() {
        var m = create({ printers: [{ _serialNumber: "VKZM000101", _printerName: "ZepraMax-USB", _isOffline: false },
                                    { _serialNumber: "VKMM000202", _printerName: "MardelMax-USB", _isOffline: true }],
                         ethernet: [{ _status: "Disconnected", _ipAddress: "0.0.0.0" }] })
        compare(m.printersModel.count, 2)
        compare(m.printersModel.get(0)._printerName, "ZepraMax-USB")
        compare(m.printersModel.get(1)._isOffline, true)
        // Fields the source leaves out are there, empty.
        compare(m.printersModel.get(0)._progressText, "")
        compare(m.printersModel.get(0)._progressValue, 0)
        compare(m.ethernetModel.get(0)._status, "Disconnected")
        // Out of range: an empty entry, no error.
        compare(m.printersModel.get(5)._printerName, undefined)

        var spy = createTemporaryObject(spyComponent, testCase, { target: m.ethernetModel, signalName: "printersChanged" })
        writeState({ printers: [{ _serialNumber: "VKQM000303", _printerName: "QuillonMax-USB", _isOffline: "false",
                                  _progressValue: "0.5", _progressText: "Halfway" }],
                     ethernet: [{ _status: "Connected", _ipAddress: "192.168.10.20" }] })
        tryCompare(m.printersModel, "count", 1, 5000)
        compare(m.printersModel.get(0)._serialNumber, "VKQM000303")
        // Text in the file takes the field's kind.
        compare(m.printersModel.get(0)._isOffline, false)
        compare(m.printersModel.get(0)._progressValue, 0.5)
        tryVerify(function() { return m.ethernetModel.get(0)._ipAddress === "192.168.10.20" }, 5000)
        verify(spy.count >= 1)
    }

    function test_a_broken_state_file_keeps_the_last_good_state() {
        var m = create({ printers: [{ _serialNumber: "VKZM000101", _printerName: "ZepraMax-USB" }] })
        testSupport.writeFile(statePath, "{ not json")
        wait(300)
        compare(m.printersModel.count, 1)
        writeState({ printers: [] })
        tryCompare(m.printersModel, "count", 0, 5000)
    }

    function test_a_state_file_replaced_by_rename_is_still_followed() {
        var m = create({ printers: [] })
        var other = testSupport.tempPath + "/maintenance-state.new"
        verify(testSupport.writeFile(other, JSON.stringify({ printers: [{ _printerName: "A" }, { _printerName: "B" }] })))
        verify(testSupport.renameFile(other, statePath))
        tryCompare(m.printersModel, "count", 2, 5000)
        writeState({ printers: [{ _printerName: "C" }] })
        tryCompare(m.printersModel, "count", 1, 5000)
    }

    function test_versions_and_update_paths_data() {
        return [
            { tag: "ZepraMax", type: 1, version: "2.2.2-5-g1a2b3c",
              path: "https://updates.example.com/qlprinters/ZepraMax/ZepraMax_Update_2.2.2-5-g1a2b3c.tar.xz" },
            { tag: "MardelMax", type: 2, version: "2.2.1-3-g77aa01",
              path: "https://updates.example.com/qlprinters/MardelMax/MardelMax_Update_2.2.1-3-g77aa01.tar.xz" },
            { tag: "QuillonMax", type: 3, version: "3.0.4-1-gd00d1e",
              path: "https://updates.example.com/qlprinters/QuillonMax/QuillonMax_Update_3.0.4-1-gd00d1e.tar.xz" },
            { tag: "no type", type: 0, version: "", path: "" },
        ]
    }

    function test_versions_and_update_paths(data) {
        var m = create({ versions: { ZepraMax: "2.2.2-5-g1a2b3c", MardelMax: "2.2.1-3-g77aa01", QuillonMax: "3.0.4-1-gd00d1e" } })
        compare(m.maintenance.getAvailableVersionForPrinterType(data.type, false), data.version)
        compare(m.maintenance.getAvailableVersionForPrinterType(data.type, true), data.version)
        compare(m.maintenance.getFullUpdatePath(data.type, data.version), data.path)
    }

    function test_base_address_and_absolute_path() {
        var m = create({})
        compare(m.maintenance.baseUpdateURL, "https://updates.example.com/qlprinters")
        compare(m.maintenance.absoluteUpdatePath, "")
        m.maintenance.setBaseUpdateURL("http://10.0.0.5/updates/")
        compare(m.maintenance.getFullUpdatePath(1, "2.2.2"), "http://10.0.0.5/updates/ZepraMax/ZepraMax_Update_2.2.2.tar.xz")
        m.maintenance.setBaseUpdateURL("")
        compare(m.maintenance.getFullUpdatePath(1, "2.2.2"), "")
        m.maintenance.setAbsoluteUpdatePath("/home/qa/ZepraMax_Update_2.2.2.tar.xz")
        compare(m.maintenance.absoluteUpdatePath, "/home/qa/ZepraMax_Update_2.2.2.tar.xz")
        compare(calls(), ["setBaseUpdateURL\thttp://10.0.0.5/updates/", "setBaseUpdateURL\t",
                          "setAbsoluteUpdatePath\t/home/qa/ZepraMax_Update_2.2.2.tar.xz"])
    }

    function test_versions_are_read_again_on_a_recheck() {
        var m = create({ versions: { ZepraMax: "2.2.2" } })
        writeState({ versions: { ZepraMax: "2.3.0" } })
        // Read again on request, whether or not the watcher got there first.
        compare(m.maintenance.getAvailableVersionForPrinterType(1, true), "2.3.0")
        writeState({ versions: {} })
        m.maintenance.checkForUpdates()
        compare(m.maintenance.getAvailableVersionForPrinterType(1, false), "")
        compare(calls(), ["checkForUpdates"])
    }

    function test_every_request_is_recorded() {
        var m = create({ printers: [{ _printerName: "ZepraMax-USB" }] })
        verify(m.maintenance.setEthernetConfig("ZepraMax-USB", false, "192.168.10.20", "192.168.10.1", "255.255.255.0"))
        verify(m.controller.sendCommandToPrinter("^SETQLSHIP,0", "ZepraMax-USB"))
        verify(!m.controller.sendCommandToPrinter("^SETQLSHIP,0", ""))
        verify(m.maintenance.installUpdate("/home/qa/ZepraMax_Update_2.2.2.tar.xz", "ZepraMax-USB"))
        verify(!m.maintenance.downloadUpdate(1, "ZepraMax-USB", "", true))
        compare(calls(), [
            "setEthernetConfig\tZepraMax-USB\tfalse\t192.168.10.20\t192.168.10.1\t255.255.255.0",
            "sendCommandToPrinter\t^SETQLSHIP,0\tZepraMax-USB",
            "sendCommandToPrinter\t^SETQLSHIP,0\t",
            "installUpdate\t/home/qa/ZepraMax_Update_2.2.2.tar.xz\tZepraMax-USB",
            "downloadUpdate\t1\tZepraMax-USB\t\ttrue",
        ])
        // Without a network delay in the source the printer never reports back.
        wait(200)
        compare(m.ethernetModel.count, 0)
    }

    function test_simulated_network_comes_up_at_the_configured_address() {
        var m = create({ printers: [{ _printerName: "ZepraMax-USB" }], networkDelayMs: 100,
                         ethernet: [{ _status: "Disconnected", _ipAddress: "169.254.3.4" }] })
        m.maintenance.setEthernetConfig("ZepraMax-USB", false, "192.168.10.20", "192.168.10.1", "255.255.255.0")
        compare(m.ethernetModel.get(0)._status, "Disconnected")
        tryVerify(function() { return m.ethernetModel.get(0)._status === "Connected" }, 5000)
        compare(m.ethernetModel.get(0)._ipAddress, "192.168.10.20")
    }

    function test_simulated_update_progress() {
        var m = create({ printers: [{ _printerName: "Other" }, { _printerName: "ZepraMax-USB" }], updateStepMs: 20,
                         versions: { ZepraMax: "2.2.2" } })
        verify(m.maintenance.downloadUpdate(1, "ZepraMax-USB", "2.2.2", true))
        compare(m.printersModel.get(1)._progressText, "Downloading ZepraMax_Update_2.2.2.tar.xz")
        var seen = []
        var values = []
        var spy = createTemporaryObject(spyComponent, testCase, { target: m.printersModel, signalName: "printersChanged" })
        tryVerify(function() {
            var entry = m.printersModel.get(1)
            if (seen.indexOf(entry._progressText) < 0)
                seen.push(entry._progressText)
            values.push(entry._progressValue)
            return entry._progressValue === 1
        }, 5000)
        compare(m.printersModel.get(1)._progressText, "Update complete")
        verify(seen.indexOf("Installing 2.2.2") >= 0, seen)
        // Only the printer being updated moves.
        compare(m.printersModel.get(0)._progressValue, 0)
        for (var i = 1; i < values.length; ++i)
            verify(values[i] >= values[i - 1], values)
    }

    // The stand-in's state moves on by itself (update progress, the network report); the
    // file written back to the content it was read with puts it back, while events for
    // other files in its folder change nothing.
    function test_a_state_file_written_back_is_applied() {
        var start = { printers: [{ _printerName: "ZepraMax-USB" }], updateStepMs: 20, networkDelayMs: 20,
                      ethernet: [{ _status: "Disconnected", _ipAddress: "169.254.3.4" }] }
        var m = create(start)
        verify(m.maintenance.downloadUpdate(1, "ZepraMax-USB", "2.2.2", true))
        m.maintenance.setEthernetConfig("ZepraMax-USB", false, "192.168.10.20", "192.168.10.1", "255.255.255.0")
        tryVerify(function() { return m.printersModel.get(0)._progressText === "Update complete" }, 5000)
        tryVerify(function() { return m.ethernetModel.get(0)._status === "Connected" }, 5000)

        verify(testSupport.writeFile(testSupport.tempPath + "/unrelated.txt", "x"))
        wait(300)
        compare(m.printersModel.get(0)._progressText, "Update complete")
        compare(m.ethernetModel.get(0)._status, "Connected")

        writeState(start)
        tryVerify(function() { return m.printersModel.get(0)._progressText === "" }, 5000)
        compare(m.printersModel.get(0)._progressValue, 0)
        compare(m.ethernetModel.get(0)._status, "Disconnected")
        compare(m.ethernetModel.get(0)._ipAddress, "169.254.3.4")
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
