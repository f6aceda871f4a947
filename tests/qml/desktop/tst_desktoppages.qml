import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0

// The two QA pages in the desktop window: what their buttons do there (TRIM LABEL,
// Start Update, Begin Test, the ship confirmation), the latest version's colour and the
// texts of the boxes whose tests run only on the machine.
DesktopWindowCase {
    name: "DesktopPages"

    readonly property var onlineZepra: ({ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: false })
    readonly property var onlineQuillon: ({ _serialNumber: "VKQM0001", _printerName: "QuillonMax-1", _isOffline: false })

    // The window with the page of `serialNumber`'s type shown.
    function showPage(state, serialNumber) {
        createWindow(state, serialNumber)
        window.setupUi()
        var page = part(window.getPrinterTypeFromSerialNumber() === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX
                        ? "pageMain" : "pageZepraMardel")
        verify(page.visible)
        waitForRendering(page)
        return page
    }

    function showTab(page, text) {
        click(findByText(page, text))
        waitForRendering(page)
    }

    // The group box titled `title` among `item` and its descendants.
    function findBox(item, title) {
        if (!item)
            return null
        if (item.title === title && item.textDescript !== undefined)
            return item
        var children = item.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findBox(children[i], title)
            if (found)
                return found
        }
        return null
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        var children = item.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findNamed(children[i], name)
            if (found)
                return found
        }
        return null
    }

    function spoolCalls() {
        return testSupport.fakeCalls().filter(function(line) { return line.indexOf("spool.exe\t") === 0 })
    }

    function test_trim_label_on_the_quillonmax_page_spools_the_trim_job() {
        var page = showPage({}, "VKQM0001")
        testSupport.clearFakeCalls()
        click(findByText(page, "TRIM LABEL"))
        tryVerify(function() { return spoolCalls().length === 1 }, 5000)
        var fields = spoolCalls()[0].split("\t")
        compare(fields.length, 3)
        verify(/\/trim\.prn$/.test(fields[1]), fields[1])
        compare(fields[2], part("machineQAClass").getCurrentPrinter())
        // The trim job goes out at once: no dialog in between.
        verify(!part("testPageDialog").visible)
    }

    // On the ZepraMax page the trim job is printed from the test-page dialog.
    function test_trim_label_on_the_zepramax_page_opens_the_trim_entry() {
        var page = showPage({}, "VKZM0001")
        var dialog = part("testPageDialog")
        testSupport.clearFakeCalls()
        click(findByText(page, "TRIM LABEL"))
        tryCompare(dialog, "opened", true, 5000)
        compare(dialog.comboBox.currentIndex, 4)
        compare(dialog.comboBox.currentText, "Trim")
        compare(dialog.selectedFile, "trim.prn")
        // The trim entry leaves the label the dialog chose on opening as it was.
        compare(dialog.supplyType, MachineQAEnums.SIT_CONTINUOUS)
        verify(String(dialog.selectedTemplate).indexOf("PrintTemplateContinuous") === 0, String(dialog.selectedTemplate))
        compare(spoolCalls(), [])
        findNamed(dialog.contentItem, "copiesField").textValue = "2"
        mouseClick(findNamed(dialog.contentItem, "printButton"))
        tryVerify(function() { return spoolCalls().length === 2 }, 5000)
        var calls = spoolCalls()
        compare(calls[0], calls[1])
        var fields = calls[0].split("\t")
        compare(fields.length, 3)
        verify(/\/trim\.prn$/.test(fields[1]), fields[1])
        compare(fields[2], part("machineQAClass").getCurrentPrinter())
        tryCompare(dialog, "visible", false, 2000)
    }

    function test_start_update_follows_the_online_printer_count_data() {
        return [
            { tag: "none online", printers: [{ _serialNumber: "VKZM0001", _printerName: "ZepraMax-1", _isOffline: true }],
              version: "2.2.2", enabled: false },
            { tag: "one online", printers: [onlineZepra], version: "2.2.2", enabled: true },
            { tag: "two online", printers: [onlineZepra, { _serialNumber: "VKMM0002", _printerName: "MardelMax-2", _isOffline: false }],
              version: "2.2.2", enabled: false },
            { tag: "one online, no version offered", printers: [onlineZepra], version: "", enabled: false },
        ]
    }

    function test_start_update_follows_the_online_printer_count(data) {
        var page = showPage({ printers: [], versions: { ZepraMax: data.version } }, "VKZM0001")
        var button = findByText(page, "Start Update")
        verify(button !== null)
        verify(!button.enabled)
        // The printers report comes after the serial number, so the version is that of its type.
        writeState({ printers: data.printers, versions: { ZepraMax: data.version } })
        tryCompare(part("modelPrinters"), "count", data.printers.length, 5000)
        compare(button.enabled, data.enabled)
        if (!data.enabled)
            return
        click(button)
        tryCompare(part("updateDialog"), "opened", true, 5000)
        // A second printer coming online takes the button away again.
        writeState({ printers: [onlineZepra, { _serialNumber: "VKZM0003", _printerName: "ZepraMax-3", _isOffline: false }],
                     versions: { ZepraMax: data.version } })
        tryCompare(button, "enabled", false, 5000)
    }

    // The latest version is grey until its text first changes, then green when the printer
    // has it and red when it has another.
    function test_latest_version_colours() {
        var page = showPage({ printers: [onlineZepra], versions: { ZepraMax: "2.2.2-5-g1a2b3c" } }, "VKZM0001")
        verify(testSupport.reply("R,SOFTWAREVERSION,2.2.1-9-g000aaa\n"))
        tryCompare(part("serialCommunicationClass"), "softwareVersion", "2.2.1-9-g000aaa", 5000)
        var latest = findNamed(page, "latestVersionText")
        verify(latest !== null)
        verify(!latest.visible)
        verify(Qt.colorEqual(latest.color, QLColorPalette.grey.darken1), latest.color)

        click(findByText(page, "Get Version"))
        compare(window.availableVersionFull, "2.2.2-5-g1a2b3c")
        verify(latest.visible)
        compare(latest.text, "2.2.2-5")
        verify(Qt.colorEqual(latest.color, QLColorPalette.red.darken2), latest.color)
        verify(findByText(page, "Get Version") === null)

        // The source now offers the version the printer has.
        writeState({ printers: [onlineZepra], versions: { ZepraMax: "2.2.1-9-g000aaa" } })
        tryCompare(latest, "text", "2.2.1-9", 5000)
        verify(Qt.colorEqual(latest.color, QLColorPalette.green.darken1), latest.color)
    }

    function test_machine_only_boxes_say_where_their_tests_run_data() {
        var onMachine = "Use application on machine to complete this test"
        var diagnostics = "Use the application on machine to perform diagnostics"
        return [
            { tag: "USB Drive Test", serial: "VKQM0001", tab: "USB Tests", box: "USB Drive Test", text: onMachine },
            { tag: "USB Wrapback Test", serial: "VKQM0001", tab: "USB Tests", box: "USB Wrapback Test", text: onMachine },
            { tag: "Engage Solenoid 1", serial: "VKQM0001", tab: "Diagnostics", box: "Engage Solenoid 1", text: diagnostics },
            { tag: "Engage Solenoid 2", serial: "VKQM0001", tab: "Diagnostics", box: "Engage Solenoid 2", text: diagnostics },
            { tag: "Cycle Cutter Test", serial: "VKQM0001", tab: "Diagnostics", box: "Cycle Cutter Test", text: diagnostics },
            { tag: "ZepraMax Cycle Cutter", serial: "VKZM0001", tab: "Misc.", box: "Cycle Cutter", text: diagnostics },
        ]
    }

    function test_machine_only_boxes_say_where_their_tests_run(data) {
        var page = showPage({}, data.serial)
        showTab(page, data.tab)
        var box = findBox(page, data.box)
        verify(box !== null, data.box)
        verify(box.visible)
        compare(box.textDescript, data.text)
        compare(box.descriptionItem.text, data.text)
        // The printer is ready: only the machine-only rule keeps the button off.
        verify(box.enabled)
        verify(!box.testButtonId.enabled)
    }

    function test_begin_test_opens_the_ethernet_dialog_data() {
        return [
            { tag: "QuillonMax page", serial: "VKQM0001", printers: [onlineQuillon],
              description: "Make sure you have the Quillon Max print driver installed under Printers and Scanners." },
            { tag: "ZepraMax page", serial: "VKZM0001", printers: [onlineZepra],
              description: "Make sure you have the ZepraMax print driver installed under Printers and Scanners." },
        ]
    }

    function test_begin_test_opens_the_ethernet_dialog(data) {
        var page = showPage({ printers: data.printers }, data.serial)
        showTab(page, "Misc.")
        var box = findBox(page, "Ethernet Test")
        compare(box.textDescript, data.description)
        var dialog = part("ethernetTestDialog")
        verify(!dialog.visible)
        click(findByText(box, "Begin Test"))
        tryCompare(dialog, "opened", true, 5000)
        // Opening starts nothing: the operator presses START.
        verify(!dialog.testingEthernet)
        compare(calls(), [])
    }

    // The QuillonMax page writes its notice into the window's ship confirmation; a
    // ZepraMax connected next must show the window's own text, not that notice.
    function test_ship_confirmation_text_follows_the_page_data() {
        return [
            { tag: "ship", button: "SHIP", military: false },
            { tag: "military ship", button: "MILITARY SHIP", military: true },
        ]
    }

    function test_ship_confirmation_text_follows_the_page(data) {
        var windowText = "Shipping the unit will prevent further QA and communication upon restart\n"
                + "Click OK to confirm shipping of the unit."
        var quillonPage = showPage({}, "VKQM0001")
        var shipDialog = part("shipDialog")
        showTab(quillonPage, "QA Checklist")
        click(findByText(quillonPage, data.button))
        tryCompare(shipDialog, "opened", true, 5000)
        verify(shipDialog.dialogDescription.indexOf("NOTICE: Please wait 15 seconds") === 0, shipDialog.dialogDescription)
        shipDialog.reject()
        tryCompare(shipDialog, "visible", false, 5000)

        setSerialNumber("VKZM0001")
        window.setupUi()
        var zepraPage = part("pageZepraMardel")
        verify(zepraPage.visible)
        waitForRendering(zepraPage)
        showTab(zepraPage, "QA Checklist")
        click(findByText(zepraPage, data.button))
        tryCompare(shipDialog, "opened", true, 5000)
        compare(shipDialog.militaryShip, data.military)
        compare(shipDialog.dialogDescription, windowText)
        shipDialog.reject()
        tryCompare(shipDialog, "visible", false, 5000)
    }
}
