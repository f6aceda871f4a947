import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// The desktop window: page and test pages from the serial number, the printers
// watcher, the header's connection controls, the ship confirmation.
DesktopWindowCase {
    name: "DesktopWindow"

    function test_window_geometry_and_timers() {
        createWindow({})
        compare(window.width, 1280)
        compare(window.height, 650)
        compare(window.minimumWidth, 1024)
        compare(window.minimumHeight, 540)
        compare(window.title, "Machine QA")
        compare(part("supplyTimer").interval, 3500)
        compare(part("mileageTimer").interval, 7000)
        verify(part("mileageTimer").running)
        compare(testSupport.byId(window, "windowControls"), null)
        compare(testSupport.byId(window, "cycleCutterDialog"), null)
    }

    function test_setupUi_data() {
        return [
            { tag: "ZepraMax", serial: "VKZM24110037", type: QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX, zepraMardel: true },
            { tag: "ZepraMax mixed case", serial: "vKzM0001", type: QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX, zepraMardel: true },
            { tag: "MardelMax", serial: "VKMM24110037", type: QLPrinterTypes.PRINTER_TYPE_MARDELMAX, zepraMardel: true },
            { tag: "QuillonMax", serial: "VKQM24110037", type: QLPrinterTypes.PRINTER_TYPE_QUILLONMAX, zepraMardel: false },
            { tag: "unknown prefix", serial: "ABCD0001", type: 0, zepraMardel: false },
            { tag: "too short", serial: "VKZ", type: 0, zepraMardel: false },
        ]
    }

    function test_setupUi(data) {
        createWindow({})
        // At creation there is no serial number yet: type 0, the QuillonMax page.
        compare(window.getPrinterTypeFromSerialNumber(), 0)
        verify(part("pageMain").visible)
        verify(!part("pageZepraMardel").visible)

        setSerialNumber(data.serial)
        compare(window.getPrinterTypeFromSerialNumber(), data.type)
        window.setupUi()
        compare(part("pageZepraMardel").visible, data.zepraMardel)
        compare(part("pageMain").visible, !data.zepraMardel)
        var list = part("testPageDialog").comboBox.model
        var expected = data.zepraMardel
                ? ["Continuous Test Print", "Darkness Test Print", "Black Mark Test Print", "Notched Test Print"]
                : ["Head 2 Head Test Print", "Head Alignment Test Print", "Head 1 to Cut Test Print",
                   "Head 1 2in Print", "Head 2 2in Print"]
        compare(list.length, expected.length)
        for (var i = 0; i < expected.length; ++i)
            compare(list[i], expected[i])
    }

    function test_header_serial_number_set_runs_setupUi() {
        createWindow({ versions: { MardelMax: "2.2.1-3-g77aa01" } }, "VKQM0001")
        var header = part("applicationHeader")
        header.serialNumberTextField.textValue = "VKMM0002"
        testSupport.clearRequests()
        click(findByText(header, "SET"))
        tryVerify(function() { return testSupport.requests().indexOf("^XSET,SERIALNUMBER,VKMM0002") >= 0 }, 5000)
        // The printer answers with the new number; the header's SET re-reads the type.
        setSerialNumber("VKMM0002")
        header.setSerialNumber()
        verify(part("pageZepraMardel").visible)
        compare(window.availableVersionFull, "2.2.1-3-g77aa01")
        compare(window.availableVersionNoCommitHash, "2.2.1-3")
    }

    function test_printers_watcher() {
        createWindow({
            versions: { ZepraMax: "2.2.2-5-g1a2b3c" },
            printers: [
                { _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: false, _progressValue: 0.25, _progressText: "first" },
                { _serialNumber: "VKMM0002", _printerName: "MardelMax-2", _isOffline: true, _progressValue: 0.9, _progressText: "offline" },
                { _serialNumber: "VKZM0003", _printerName: "ZepraMax-3", _isOffline: false, _progressValue: 0.5, _progressText: "Downloading" },
                { _serialNumber: "VKQM0004", _printerName: "QuillonMax-4", _isOffline: true },
            ] }, "VKZM0001")
        var printers = part("modelPrinters")
        var progressBar = part("progressBarDialog").progressBar
        var unship = part("unshipDialog")
        compare(printers.onlinePrinterCount, 2)
        compare(printers.activePrinterIndex, 2)
        compare(progressBar.currentProgressBarValue, 0.5)
        compare(progressBar.progressBarDescription, "Downloading")
        compare(unship.availablePrinterSerialNumbers.length, 2)
        compare(unship.availablePrinterSerialNumbers[0], "VKZM0001")
        compare(unship.availablePrinterSerialNumbers[1], "VKZM0003")
        compare(window.getPrinternameFromSerial("VKZM0003"), "ZepraMax-3")
        compare(window.getPrinternameFromSerial("VKMM0002"), "MardelMax-2")
        compare(window.getPrinternameFromSerial("VKXX9999"), "")

        // A new report from the source: the window follows while it runs.
        writeState({ versions: { ZepraMax: "2.3.0-1-gabcdef" },
                     printers: [{ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: false,
                                  _progressValue: 0.75, _progressText: "Installing" }] })
        tryCompare(printers, "onlinePrinterCount", 1, 5000)
        compare(printers.activePrinterIndex, 0)
        compare(progressBar.currentProgressBarValue, 0.75)
        compare(progressBar.progressBarDescription, "Installing")
        compare(window.availableVersionFull, "2.3.0-1-gabcdef")
        compare(window.availableVersionNoCommitHash, "2.3.0-1")

        // None online: nothing to unship.
        writeState({ printers: [{ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: true }] })
        tryCompare(printers, "onlinePrinterCount", 0, 5000)
        compare(unship.availablePrinterSerialNumbers.length, 0)
        verify(!unship.actionButton.enabled)
        compare(window.availableVersionFull, "")
    }

    function test_connect_and_disconnect() {
        createWindow({ printers: [{ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _progressValue: 0.5,
                                    _progressText: "Downloading" }] }, "VKZM0001")
        var link = part("serialCommunicationClass")
        var header = part("applicationHeader")
        var progressBar = part("progressBarDialog").progressBar
        compare(progressBar.progressBarDescription, "Downloading")
        // The link counts as connected from the start: the header offers Disconnect.
        verify(window.isConnected)
        verify(!findByText(header, "UNSHIP").enabled)
        click(findByText(header, "Disconnect"))
        compare(link.isConnected, false)
        compare(link.status, "Not Connected")
        // Every connection change ends the progress shown.
        compare(progressBar.progressBarDescription, "")
        compare(progressBar.currentProgressBarValue, 0)
        verify(findByText(header, "UNSHIP").enabled)

        // No USB serial port here, none chosen: Connect says to choose the printer's port.
        progressBar.progressBarDescription = "left over"
        click(findByText(header, "Connect"))
        compare(link.isConnected, false)
        var errorDialog = part("mainErrorDialog")
        tryCompare(errorDialog, "visible", true, 5000)
        compare(errorDialog.dialogDescription, "No printer port is chosen.\nChoose the printer's port under Comm Port first, "
                + "then press Connect (plug the printer in if its port is not listed).")
        compare(errorDialog.dialogDescription, link.error)
        compare(progressBar.progressBarDescription, "")
    }

    function test_connection_change_hides_the_progress() {
        createWindow({}, "VKZM0001")
        var progressDialog = part("progressBarDialog")
        progressDialog.progressBar.currentProgressBarValue = 0.4
        openPopup(progressDialog)
        part("serialCommunicationClass").disconnectDevice()
        tryCompare(progressDialog, "visible", false, 5000)
        compare(progressDialog.progressBar.currentProgressBarValue, 0)
    }

    function test_setupUi_when_the_link_reports_a_connection() {
        createWindow({})
        setSerialNumber("VKMM0002")
        verify(part("pageMain").visible)
        // What the link reports once a USB port opens (none exists on a test machine).
        part("serialCommunicationClass").isConnectedChanged(true)
        verify(part("pageZepraMardel").visible)
        verify(!part("pageMain").visible)
    }

    function test_ship_confirmation_data() {
        return [
            { tag: "ship", military: false, title: "Are you ready to Ship ?", value: "1" },
            { tag: "military ship", military: true, title: "Are you ready to Military Ship ?", value: "2" },
        ]
    }

    function test_ship_confirmation(data) {
        createWindow({}, "VKZM0001")
        var shipDialog = part("shipDialog")
        shipDialog.militaryShip = data.military
        compare(shipDialog.title, data.title)
        compare(shipDialog.dialogDescription, "Shipping the unit will prevent further QA and communication upon restart\n"
                + "Click OK to confirm shipping of the unit.")
        testSupport.clearRequests()
        openPopup(shipDialog)
        shipDialog.accept()
        tryVerify(function() { return testSupport.requests().indexOf("^XSET,SHIP," + data.value) >= 0 }, 5000)
        var requests = testSupport.requests()
        var dateTime = requests.indexOf("^XSET,DATETIME,")
        verify(dateTime >= 0 && dateTime < requests.indexOf("^XSET,SHIP,"), requests)
        tryVerify(function() { return testSupport.fakeCalls().indexOf("sync") >= 0 }, 5000)
    }
}
