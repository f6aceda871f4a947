import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

// The desktop window's Ethernet test, unship and update dialogs against the stand-in
// maintenance module.
DesktopWindowCase {
    name: "MaintenanceDialogs"

    readonly property var onlinePrinter: ({ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: false })
    readonly property string testAddress: "192.168.10.20"
    readonly property string setUpCall: "setEthernetConfig\tZepraMax-1\tfalse\t192.168.10.20\t192.168.10.1\t255.255.255.0"

    function printedThroughSpooler() {
        return testSupport.fakeCalls().some(function(line) { return line.indexOf("spool.exe") === 0 })
    }

    function openEthernetDialog(ethernet) {
        createWindow({ printers: [onlinePrinter], ethernet: ethernet }, "VKZM0001")
        var dialog = part("ethernetTestDialog")
        openPopup(dialog)
        return dialog
    }

    function test_ethernet_description() {
        var dialog = openEthernetDialog([])
        compare(dialog.title, "Test Ethernet Printing")
        compare(dialog.width, 800)
        verify(dialog.height >= 265)
        var description = findTextItem(dialog.contentItem, "Make sure you have")
        verify(description !== null)
        compare(description.text, "Make sure you have one of the following print drivers installed under Printers and Scanners"
                + "\n• MardelMax on http://192.168.10.20:631\n• ZepraMax on http://192.168.10.20:631"
                + "\n• QuillonMax on http://192.168.10.20:631")
    }

    function test_ethernet_start_prints_at_once_when_the_printer_is_up_data() {
        return [
            { tag: "Connected", status: "Connected" },
            { tag: "CONNECTED", status: "CONNECTED" },
            { tag: "connected", status: "connected" },
        ]
    }

    function test_ethernet_start_prints_at_once_when_the_printer_is_up(data) {
        var dialog = openEthernetDialog([{ _status: data.status, _ipAddress: testAddress }])
        click(dialog.actionButton)
        compare(dialog.dialogStatusMessage, "Sending print through ethernet. Please Wait.")
        compare(dialog.testingEthernet, false)
        verify(dialog.actionButton.enabled)
        tryVerify(printedThroughSpooler, 10000)
        compare(calls(), [])
    }

    function test_ethernet_start_sets_up_the_network_and_waits_data() {
        return [
            { tag: "other address", ethernet: [{ _status: "Connected", _ipAddress: "192.168.10.21" }] },
            { tag: "not connected", ethernet: [{ _status: "Disconnected", _ipAddress: "192.168.10.20" }] },
            { tag: "no report", ethernet: [] },
        ]
    }

    function test_ethernet_start_sets_up_the_network_and_waits(data) {
        var dialog = openEthernetDialog(data.ethernet)
        click(dialog.actionButton)
        compare(dialog.dialogStatusMessage, "Setting up network settings on printer please wait... \n(Can take up to 30 seconds)")
        verify(dialog.testingEthernet)
        verify(!dialog.actionButton.enabled)
        verify(!dialog.closeButton.enabled)
        compare(calls(), [setUpCall])

        // A report at another address changes nothing.
        writeState({ printers: [onlinePrinter], ethernet: [{ _status: "Connected", _ipAddress: "10.0.0.7" }] })
        tryCompare(part("modelPrintersEthernet"), "count", 1, 5000)
        wait(100)
        verify(dialog.testingEthernet)
        verify(!printedThroughSpooler())

        // The printer comes up at the test address: the window prints.
        writeState({ printers: [onlinePrinter], ethernet: [{ _status: "connected", _ipAddress: testAddress }] })
        tryCompare(dialog, "testingEthernet", false, 5000)
        compare(dialog.dialogStatusMessage, "Sending print through ethernet. Please Wait.")
        tryVerify(printedThroughSpooler, 10000)
        verify(dialog.closeButton.enabled)
    }

    function test_ethernet_hidden_abandons_the_test() {
        var dialog = openEthernetDialog([])
        click(dialog.actionButton)
        verify(dialog.testingEthernet)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false, 5000)
        compare(dialog.testingEthernet, false)
        compare(dialog.dialogStatusMessage, "")
        writeState({ printers: [onlinePrinter], ethernet: [{ _status: "Connected", _ipAddress: testAddress }] })
        tryCompare(part("modelPrintersEthernet"), "count", 1, 5000)
        wait(200)
        verify(!printedThroughSpooler())
        compare(dialog.dialogStatusMessage, "")
    }

    function test_ethernet_gives_up_when_the_printer_never_comes_up() {
        var dialog = openEthernetDialog([])
        dialog.ethernetTimeout = 300
        click(dialog.actionButton)
        verify(!dialog.closeButton.enabled)
        tryCompare(dialog, "testingEthernet", false, 5000)
        compare(dialog.dialogStatusMessage,
                "The printer did not come up at 192.168.10.20. Check its network cable, then press START to try again.")
        verify(dialog.visible)
        verify(dialog.closeButton.enabled)
        verify(dialog.actionButton.enabled)
        // A late report after giving up prints nothing.
        writeState({ printers: [onlinePrinter], ethernet: [{ _status: "Connected", _ipAddress: testAddress }] })
        tryCompare(part("modelPrintersEthernet"), "count", 1, 5000)
        wait(200)
        verify(!printedThroughSpooler())
        // Retry: the printer is up now, so it prints at once.
        click(dialog.actionButton)
        compare(dialog.dialogStatusMessage, "Sending print through ethernet. Please Wait.")
        tryVerify(printedThroughSpooler, 10000)
        compare(calls(), [setUpCall])
    }

    function test_ethernet_time_out_does_not_cut_a_test_that_succeeded() {
        var dialog = openEthernetDialog([])
        dialog.ethernetTimeout = 400
        click(dialog.actionButton)
        writeState({ printers: [onlinePrinter], ethernet: [{ _status: "Connected", _ipAddress: testAddress }] })
        tryCompare(dialog, "testingEthernet", false, 5000)
        wait(600)
        compare(dialog.dialogStatusMessage, "Sending print through ethernet. Please Wait.")
    }

    function test_unship_once() {
        createWindow({ printers: [onlinePrinter, { _serialNumber: "VKMM0002", _printerName: "MardelMax-2", _isOffline: false }] },
                     "VKZM0001")
        var header = part("applicationHeader")
        click(findByText(header, "Disconnect"))
        click(findByText(header, "UNSHIP"))
        var dialog = part("unshipDialog")
        tryCompare(dialog, "opened", true, 5000)
        compare(dialog.title, "Unship Printer")
        compare(dialog.serialNumberComboBox.count, 2)
        dialog.serialNumberComboBox.currentIndex = 1
        verify(dialog.actionButton.enabled)
        click(dialog.actionButton)
        compare(calls(), ["sendCommandToPrinter\t^SETQLSHIP,0\tMardelMax-2"])
        // Once per run, whatever the printers do next.
        verify(!dialog.actionButton.enabled)
        writeState({ printers: [onlinePrinter] })
        tryCompare(part("modelPrinters"), "count", 1, 5000)
        verify(!dialog.actionButton.enabled)
        click(dialog.closeButton)
        tryCompare(dialog, "visible", false, 5000)
    }

    function test_unship_disabled_without_printers_online() {
        createWindow({ printers: [{ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: true }] }, "VKZM0001")
        var dialog = part("unshipDialog")
        openPopup(dialog)
        verify(!dialog.actionButton.enabled)
        writeState({ printers: [onlinePrinter] })
        tryCompare(dialog.actionButton, "enabled", true, 5000)
    }

    function test_update_downloads_the_latest_version() {
        createWindow({ printers: [onlinePrinter], versions: { ZepraMax: "2.2.2-5-g1a2b3c" } }, "VKZM0001")
        var dialog = part("updateDialog")
        openPopup(dialog)
        compare(dialog.title, "Send Update To Printer ?")
        compare(dialog.updateSourcePath,
                "https://updates.example.com/qlprinters/ZepraMax/ZepraMax_Update_2.2.2-5-g1a2b3c.tar.xz")
        click(dialog.actionButton)
        compare(calls(), ["downloadUpdate\t1\tZepraMax-1\t2.2.2-5-g1a2b3c\ttrue"])
        tryCompare(dialog, "visible", false, 5000)
        tryCompare(part("progressBarDialog"), "opened", true, 5000)
    }

    function test_update_installs_the_chosen_archive() {
        createWindow({ printers: [{ _serialNumber: "VKZM0009", _printerName: "Other", _isOffline: true }, onlinePrinter],
                       versions: { ZepraMax: "2.2.2-5-g1a2b3c" } }, "VKZM0001")
        part("printerMaintenanceClass").setAbsoluteUpdatePath("/home/qa/Downloads/ZepraMax_Update_2.2.3.tar.xz")
        var dialog = part("updateDialog")
        openPopup(dialog)
        compare(dialog.updateSourcePath, "/home/qa/Downloads/ZepraMax_Update_2.2.3.tar.xz")
        click(dialog.actionButton)
        compare(calls(), ["setAbsoluteUpdatePath\t/home/qa/Downloads/ZepraMax_Update_2.2.3.tar.xz",
                          "installUpdate\t/home/qa/Downloads/ZepraMax_Update_2.2.3.tar.xz\tZepraMax-1"])
        tryCompare(part("progressBarDialog"), "opened", true, 5000)

        // Cleared in the settings: the next update downloads again.
        part("printerMaintenanceClass").setAbsoluteUpdatePath("")
        openPopup(dialog)
        compare(dialog.updateSourcePath,
                "https://updates.example.com/qlprinters/ZepraMax/ZepraMax_Update_2.2.2-5-g1a2b3c.tar.xz")
    }

    function test_update_progress_follows_the_printer() {
        createWindow({ printers: [onlinePrinter], versions: { ZepraMax: "2.2.2" }, updateStepMs: 30 }, "VKZM0001")
        openPopup(part("updateDialog"))
        click(part("updateDialog").actionButton)
        var progressBar = part("progressBarDialog").progressBar
        tryCompare(progressBar, "progressBarDescription", "Update complete", 5000)
        compare(progressBar.currentProgressBarValue, 1)
    }

    // The four dialogs share one title bar: 40 high in blueGrey.darken3, the warning glyph
    // and the bold title in the Material background colour.
    function test_title_bars_data() {
        return [
            { tag: "ethernet", id: "ethernetTestDialog", title: "Test Ethernet Printing" },
            { tag: "unship", id: "unshipDialog", title: "Unship Printer" },
            { tag: "update", id: "updateDialog", title: "Send Update To Printer ?" },
            { tag: "progress", id: "progressBarDialog", title: "Update Progress" },
        ]
    }

    function test_title_bars(data) {
        createWindow({ printers: [onlinePrinter] }, "VKZM0001")
        var dialog = part(data.id)
        openPopup(dialog)
        var bar = dialog.header
        compare(bar.objectName, "titleBar")
        compare(bar.height, 40)
        verify(bar.visible)
        verify(Qt.colorEqual(bar.color, QLColorPalette.blueGrey.darken3), bar.color)
        var titleText = findChild(bar, "titleText")
        verify(titleText !== null)
        compare(titleText.text, data.title)
        verify(titleText.font.bold)
        var glyph = findTextItem(bar, QLIconPalette.warningIcon)
        verify(glyph !== null)
        compare(glyph.font.family, QLIconPalette.fontName)
        verify(Qt.colorEqual(glyph.color, titleText.color))
        verify(Qt.colorEqual(titleText.color, dialog.Material.background), titleText.color)
        if (data.id === "progressBarDialog") {
            // Its own button row stays Qt's: one Close button, which closes it.
            var closeButton = dialog.standardButton(Dialog.Close)
            verify(closeButton !== null)
            mouseClick(closeButton)
            tryCompare(dialog, "visible", false, 5000)
        }
    }

    function findTextItem(item, start) {
        if (!item)
            return null
        if (typeof item.text === "string" && item.text.indexOf(start) === 0)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findTextItem(item.children[i], start)
            if (found)
                return found
        }
        return null
    }
}
