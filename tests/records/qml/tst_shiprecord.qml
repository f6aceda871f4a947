import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// The embedded window (and the desktop one) against the simulated printer: the ship, military ship and
// unship flows leave QA records that qarecords reads back, and a record that cannot
// be written is shown once while the ship still reaches the printer.
TestCase {
    id: testCase
    name: "ShipRecord"
    when: windowShown

    // The page follows the controller's model (QL_MODEL), read once per process.
    readonly property var models: ({
        QuillonMax: { page: "pageMain", serial: "VKQM24110037", type: "QuillonMax", boxes: 11,
                      passed: "headOffsetsBox", failed: "ethernetBox", untouched: "darknessCompleteBox",
                      backstop: "3310" },
        ZepraMax: { page: "pageZepraMardel", serial: "VKZM24110037", type: "ZepraMax", boxes: 6,
                    passed: "offsetsBox", failed: "ethernetTestBox", untouched: "antennaBox",
                    backstop: "2950" }
    })
    readonly property var model: models[testSupport.env("QL_MODEL")]
    readonly property string serial: model.serial
    // The embedded window, or the desktop one when QA_ROOT names it.
    readonly property string rootFile: testSupport.env("QA_ROOT") || "qrc:/Qml/mainEmbedded.qml"
    property var window
    property var link
    property var page

    function byId(id) {
        return testSupport.byId(window, id)
    }

    function exported() {
        var lines = records.run(["export", "--jsonl"]).split("\n")
        var result = []
        for (var i = 0; i < lines.length; ++i) {
            if (lines[i].length > 0)
                result.push(JSON.parse(lines[i]))
        }
        return result
    }

    // The checklist grid is made when its tab is first shown.
    function showChecklist() {
        for (var i = 0; i < page.children.length; ++i) {
            var tab = testSupport.byId(page.children[i], "checklistTab")
            if (tab) {
                page.tabSwitch(tab)
                return
            }
        }
        fail("no checklist tab")
    }

    // The operator's verdicts: one box passed, one failed, the rest untouched.
    function giveVerdicts() {
        showChecklist()
        var boxes = page.checklistBoxes
        for (var i = 0; i < boxes.length; ++i)
            boxes[i].buttonReset()
        var passed = page.checklistVerdicts()[model.passed]
        passed.checked = true
        passed.checkedOnce = true
        var failed = page.checklistVerdicts()[model.failed]
        failed.checkedOnce = true
    }

    function confirmShip(military) {
        page.shipPressed(military)
        var dialog = byId("shipDialog")
        tryCompare(dialog, "visible", true)
        dialog.accept()
    }

    function initTestCase() {
        verify(model, "QL_MODEL must be QuillonMax or ZepraMax")
        verify(testSupport.startPrinter(["--model", testSupport.env("QL_MODEL")]))
    }

    function init() {
        testSupport.setEnv("QL_RECORDS_DIR", testSupport.tempPath + "/records-" + Date.now())
        var component = Qt.createComponent(rootFile)
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        link = byId("serialCommunicationClass")
        page = byId(model.page)
        tryCompare(link, "serialNumber", serial, 5000)
        tryCompare(page, "visible", true)
        // Each case starts with the unit not shipped.
        link.setDeviceValue(SerialCommunicationEnums.SHIP, "0")
        tryCompare(link, "isShipped", false, 5000)
        tryCompare(link, "isMilitaryShipped", false, 5000)
    }

    function cleanup() {
        window.destroy()
        window = null
    }

    function test_shipThenUnship() {
        giveVerdicts()
        confirmShip(false)
        tryCompare(link, "isShipped", true, 5000)
        // Written once the printer's whole answer is in, right after the request.
        tryVerify(function() { return exported().length === 1 }, 5000)
        var shipped = exported()
        compare(shipped.length, 1)
        compare(shipped[0].kind, "ship")
        compare(shipped[0].printer.serialNumber, serial)
        compare(shipped[0].printer.printerType, model.type)
        compare(shipped[0].offsets.backstop, model.backstop)
        compare(Object.keys(shipped[0].checklist).length, model.boxes)
        compare(shipped[0].checklist[model.passed], "passed")
        compare(shipped[0].checklist[model.failed], "failed")
        compare(shipped[0].checklist[model.untouched], "untouched")
        verify(!byId("mainErrorDialog").visible)

        // SHIP while shipped unships at once, and that is recorded too.
        page.shipPressed(false)
        tryCompare(link, "isShipped", false, 5000)
        tryVerify(function() { return exported().length === 2 }, 5000)
        var after = exported()
        compare(after.length, 2)
        compare(after[1].kind, "unship")
        compare(after[1].checklist[model.passed], "passed")

        // qarecords shows the unit's history.
        var shown = records.run(["show", serial])
        verify(shown.indexOf("Record 2 of 2") >= 0, shown)
        verify(shown.indexOf("kind:") >= 0, shown)
    }

    function test_militaryShip() {
        confirmShip(true)
        tryCompare(link, "isMilitaryShipped", true, 5000)
        tryVerify(function() { return exported().length === 1 }, 5000)
        var recorded = exported()
        compare(recorded.length, 1)
        compare(recorded[0].kind, "military ship")
        // The checklist tab was never shown: its grid was not made, its boxes are untouched.
        compare(Object.keys(recorded[0].checklist).length, model.boxes)
        compare(recorded[0].checklist[model.passed], "untouched")
        compare(recorded[0].checklist[model.failed], "untouched")
    }

    function test_unwritableStoreStillShips() {
        // The waiting ship can be kept in the folder, but its database is not one.
        var folder = testSupport.tempPath + "/broken-" + Date.now()
        verify(records.makeFolder(folder))
        verify(testSupport.writeFile(folder + "/qarecords.sqlite", "not a database, not at all; " + Array(200).join("x")))
        testSupport.setEnv("QL_RECORDS_DIR", folder)
        var errorDialog = byId("mainErrorDialog")
        verify(!errorDialog.visible)

        confirmShip(false)
        tryCompare(link, "isShipped", true, 5000)
        tryCompare(errorDialog, "visible", true)
        var text = errorDialog.dialogDescription
        verify(text.indexOf("The QA record of unit " + serial + " could not be saved on this station (") === 0, text)
        verify(text.indexOf("The ship was still sent to the printer.") > 0, text)
        // A window is not torn down under an open popup.
        errorDialog.close()
        tryCompare(errorDialog, "visible", false)
    }

    // Where the waiting ship cannot be written down first, nothing goes to the printer.
    function test_shipThatCannotBeKeptIsNotSent() {
        var blocker = testSupport.tempPath + "/blocker-" + Date.now()
        verify(testSupport.writeFile(blocker, "not a folder"))
        testSupport.setEnv("QL_RECORDS_DIR", blocker + "/records")
        var errorDialog = byId("mainErrorDialog")

        confirmShip(false)
        tryCompare(errorDialog, "visible", true)
        compare(errorDialog.dialogDescription, "The ship was not sent to the printer: the station could not keep it "
                + "on disk first (cannot create the folder " + blocker + "/records).")
        link.getDeviceValue(SerialCommunicationEnums.SHIP)
        verify(!link.isShipped)
        verify(!byId("shipWaitDialog").visible)
        errorDialog.close()
        tryCompare(errorDialog, "visible", false)
    }

    // A ship the printer does not answer: the window says it waits, then that nothing was
    // recorded; the printer's later confirmation writes the record then.
    function test_shipWaitsForThePrintersWord() {
        var recorder = byId("qaRecorderClass")
        recorder.confirmWaitMs = 1000
        var waitDialog = byId("shipWaitDialog")
        verify(testSupport.setPrinterFailure("silent"))
        confirmShip(false)
        tryCompare(waitDialog, "visible", true)
        compare(waitDialog.dialogDescription, "Waiting for the printer to confirm the ship…")
        tryCompare(recorder, "shipWait", "notConfirmed", 5000)
        verify(waitDialog.visible)
        verify(waitDialog.dialogDescription.indexOf("The printer did not confirm the ship: nothing was recorded.") === 0,
               waitDialog.dialogDescription)
        compare(exported().length, 0)
        verify(!link.isShipped)
        tryCompare(link, "status", "Not Connected", 10000)

        verify(testSupport.setPrinterFailure("none"))
        tryVerify(function() {
            link.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE)
            return exported().length === 1
        }, 15000)
        var recorded = exported()[0]
        compare(recorded.kind, "ship")
        compare(recorded.confirmation.late, true)
        compare(recorded.printer.serialNumber, serial)
        verify(link.isShipped)
        tryCompare(waitDialog, "visible", false)
    }

    // With no printer the ship is refused at once: nothing is sent, followed or recorded.
    function test_shipWithoutPrinterIsRefused() {
        var errorDialog = byId("mainErrorDialog")
        testSupport.stopPrinter()
        tryCompare(link, "status", "Not Connected", 10000)
        confirmShip(false)
        tryCompare(errorDialog, "visible", true)
        verify(errorDialog.dialogDescription.indexOf("The printer is not connected: nothing was sent to it.") === 0,
               errorDialog.dialogDescription)
        verify(!byId("shipWaitDialog").visible)
        compare(byId("qaRecorderClass").shipWait, "")
        compare(exported().length, 0)
        errorDialog.close()
        tryCompare(errorDialog, "visible", false)
        // TRIM LABEL goes to the print system: refused the same way.
        byId("machineQAClass").trim(1)
        tryCompare(errorDialog, "visible", true)
        verify(errorDialog.dialogDescription.indexOf("The printer is not connected: the trim label was not sent to it.") === 0,
               errorDialog.dialogDescription)
        errorDialog.close()
        tryCompare(errorDialog, "visible", false)
        verify(testSupport.startPrinter(["--model", testSupport.env("QL_MODEL")]))
    }
}
