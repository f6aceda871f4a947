import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// Badges and label scans typed at the window as a bar-code reader types them, against
// the simulated printer: the header shows who is signed in, a scan never lands in the
// focused field, a label that does not match is named in the ship confirmation, and
// the QA record carries the operator and the label scan. With QL_REQUIRE_OPERATOR=1
// SHIP and UNSHIP wait for a badge.
TestCase {
    id: testCase
    name: "OperatorRecord"
    when: windowShown

    readonly property var serials: ({ QuillonMax: "VKQM24110037", ZepraMax: "VKZM24110037" })
    readonly property string serial: serials[testSupport.env("QL_MODEL")]
    readonly property string otherSerial: serial.substring(0, 4) + "24110099"
    readonly property string rootFile: testSupport.env("QA_ROOT") || "qrc:/Qml/mainEmbedded.qml"
    readonly property string operatorsFile: testSupport.tempPath + "/operators.csv"
    property var window
    property var link
    property var page
    property var scans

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

    function openWindow(required) {
        testSupport.setEnv("QL_RECORDS_DIR", testSupport.tempPath + "/records-" + Date.now())
        testSupport.setEnv("QL_OPERATORS_FILE", operatorsFile)
        if (required)
            testSupport.setEnv("QL_REQUIRE_OPERATOR", "1")
        else
            testSupport.unsetEnv("QL_REQUIRE_OPERATOR")
        var component = Qt.createComponent(rootFile)
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        window.requestActivate()
        link = byId("serialCommunicationClass")
        page = byId(testSupport.env("QL_MODEL") === "QuillonMax" ? "pageMain" : "pageZepraMardel")
        scans = byId("operatorScans")
        tryCompare(link, "serialNumber", serial, 5000)
        tryCompare(page, "visible", true)
        link.setDeviceValue(SerialCommunicationEnums.SHIP, "0")
        tryCompare(link, "isShipped", false, 5000)
        tryCompare(link, "isMilitaryShipped", false, 5000)
    }

    function scan(text) {
        testSupport.typeKeys(window, text, 8, true)
    }

    function headerName() {
        var header = byId("applicationHeader")
        return findChild(header, "operatorName").text
    }

    function initTestCase() {
        verify(testSupport.startPrinter(["--model", testSupport.env("QL_MODEL")]))
        verify(testSupport.writeFile(operatorsFile, "badge,name\nOP1001,Operator 1\nOP1002,Operator 2\n"))
    }

    function cleanup() {
        if (window)
            window.destroy()
        window = null
        wait(0)
        // The other test cases of this run ship with nobody asked for a badge.
        testSupport.unsetEnv("QL_REQUIRE_OPERATOR")
        testSupport.unsetEnv("QL_OPERATORS_FILE")
        // A case that stopped midway leaves the printer answering for the next.
        testSupport.setPrinterFailure("none")
    }

    function test_badgeSignsInWhereverTheFocusIs() {
        openWindow(false)
        compare(headerName(), "No operator")
        var field = byId("applicationHeader").serialNumberTextField
        field.textField.forceActiveFocus()
        tryCompare(field.textField, "activeFocus", true)
        field.textField.deselect()
        field.textField.cursorPosition = field.textValue.length

        scan("OP1001")
        compare(headerName(), "Operator 1")
        compare(field.textValue, serial)
        compare(scans.notice.text, "Signed in: Operator 1")

        // Typed at a person's pace, keys reach the field.
        testSupport.typeKeys(window, "12", 150, false)
        tryCompare(field, "textValue", serial + "12")

        scan("OP9999")
        compare(scans.notice.text, "Badge OP9999 is not in the operators file.")
        compare(headerName(), "Operator 1")
        scan("OP1002")
        compare(headerName(), "Operator 2")

        scan("HELLO-WORLD")
        compare(scans.notice.text, "Scan ignored: neither a badge nor a serial number.")
        var flood = ""
        for (var i = 0; i < 10000; ++i)
            flood += String.fromCharCode(65 + i % 26)
        scan(flood)
        compare(scans.notice.text, "Scan ignored: 10000 characters is too long for a badge or a label.")
        compare(field.textValue, serial + "12")
        compare(headerName(), "Operator 2")

        // A tap on the name offers to sign out.
        var badge = findChild(byId("applicationHeader"), "operatorBadge")
        mouseClick(badge)
        tryCompare(badge.signOutPopup, "opened", true)
        mouseClick(findChild(badge.signOutPopup.contentItem, "signOutButton"))
        tryCompare(badge.signOutPopup, "visible", false)
        compare(headerName(), "No operator")
    }

    function test_labelScansAndTheRecord() {
        openWindow(false)
        scan("OP1001")
        scan(serial)
        compare(scans.notice.text, "Label " + serial + " matches this printer.")
        verify(!scans.labelWarningDialog.visible)

        scan(otherSerial)
        tryCompare(scans.labelWarningDialog, "opened", true)
        var warning = "The label reads " + otherSerial + ", but this printer's serial number is " + serial + "."
        compare(scans.labelWarningDialog.dialogDescription, warning)
        scans.labelWarningDialog.close()
        tryCompare(scans.labelWarningDialog, "visible", false)

        page.shipPressed(false)
        var dialog = byId("shipDialog")
        tryCompare(dialog, "opened", true)
        var shown = findChild(dialog.contentItem, "labelWarningText")
        verify(shown.visible)
        compare(shown.text, warning)
        dialog.accept()
        tryCompare(link, "isShipped", true, 5000)
        tryVerify(function() { return exported().length === 1 }, 5000)
        var record = exported()[0]
        compare(record.operator, { badge: "OP1001", name: "Operator 1" })
        compare(record.labelScan, { serialNumber: otherSerial, matches: false })
        var list = records.run(["list"])
        verify(list.indexOf("Operator 1 (OP1001)") > 0, list)

        // Signed out, the unship is nobody's; the label scan stays with the unit.
        byId("operatorScans").session.signOut()
        page.shipPressed(false)
        tryCompare(link, "isShipped", false, 5000)
        tryVerify(function() { return exported().length === 2 }, 5000)
        compare(exported()[1].operator, null)
        compare(exported()[1].labelScan.serialNumber, otherSerial)
    }

    function test_requiredOperator_data() {
        return [
            { tag: "ship", military: false, shipFirst: false, shipped: "isShipped", dialog: true },
            { tag: "military ship", military: true, shipFirst: false, shipped: "isMilitaryShipped", dialog: true },
            { tag: "unship", military: false, shipFirst: true, shipped: "isShipped", dialog: false },
        ]
    }

    function test_requiredOperator(data) {
        openWindow(true)
        if (data.shipFirst) {
            link.setDeviceValue(SerialCommunicationEnums.SHIP, "1")
            tryCompare(link, "isShipped", true, 5000)
        }
        var shipDialog = byId("shipDialog")
        page.shipPressed(data.military)
        tryCompare(scans.badgePrompt, "opened", true)
        verify(!shipDialog.visible)
        compare(scans.badgePrompt.dialogDescription,
                "Scan your badge to " + (data.shipFirst ? "UNSHIP" : data.military ? "MILITARY SHIP" : "SHIP") + ".")

        scan("OP7777")
        compare(scans.badgePrompt.dialogDescription.split("\n")[0], "Badge OP7777 is not in the operators file.")
        verify(scans.badgePrompt.visible)

        scan("OP1002")
        tryCompare(scans.badgePrompt, "visible", false)
        if (data.dialog) {
            tryCompare(shipDialog, "opened", true)
            shipDialog.accept()
            tryCompare(link, data.shipped, true, 5000)
        } else {
            tryCompare(link, data.shipped, false, 5000)
        }
        tryVerify(function() { return exported().length === 1 }, 5000)
        compare(exported()[0].operator.badge, "OP1002")
        compare(exported()[0].labelScan, null)

        // Signed in, the next press goes on at once: an unship, or the ship confirmation.
        page.shipPressed(data.military)
        verify(!scans.badgePrompt.visible)
        if (data.dialog) {
            tryCompare(link, data.shipped, false, 5000)
        } else {
            tryCompare(shipDialog, "opened", true)
            shipDialog.reject()
            tryCompare(shipDialog, "visible", false)
        }
    }

    function test_requiredOperatorCancelled() {
        openWindow(true)
        page.shipPressed(false)
        tryCompare(scans.badgePrompt, "opened", true)
        scans.badgePrompt.reject()
        tryCompare(scans.badgePrompt, "visible", false)
        scan("OP1001")
        wait(100)
        verify(!byId("shipDialog").visible)
        compare(link.isShipped, false)
    }

    // Signed out while the ship confirmation is open (idle, a tap, the operators file no
    // longer listing them): OK asks for a badge first, and the record names who gave it.
    function test_signedOutWhileTheConfirmationIsOpen_data() {
        return [
            { tag: "idle", idleMinutes: "0.05" },
            { tag: "tap", signOut: function() { scans.session.signOut() } },
            { tag: "operator taken out of the file", signOut: function() {
                verify(testSupport.writeFile(operatorsFile, "badge,name\nOP1002,Operator 2\n")) },
              notice: "Operator 1 was signed out: Badge OP1001 is not in the operators file." },
            { tag: "operators file broken", signOut: function() {
                verify(testSupport.writeFile(operatorsFile, "OP1001;Operator 1\n")) },
              notice: "Operator 1 was signed out: Badge OP1001 refused: the operators file " + operatorsFile
                      + " does not start with the line \"badge,name\"." },
        ]
    }

    function test_signedOutWhileTheConfirmationIsOpen(data) {
        verify(testSupport.writeFile(operatorsFile, "badge,name\nOP1001,Operator 1\nOP1002,Operator 2\n"))
        if (data.idleMinutes)
            testSupport.setEnv("QL_OPERATOR_IDLE_MINUTES", data.idleMinutes)
        openWindow(true)
        testSupport.unsetEnv("QL_OPERATOR_IDLE_MINUTES")
        scan("OP1001")
        compare(headerName(), "Operator 1")
        var shipDialog = byId("shipDialog")
        page.shipPressed(false)
        tryCompare(shipDialog, "opened", true)

        if (data.signOut)
            data.signOut()
        tryCompare(scans.session, "signedIn", false, 10000)
        compare(headerName(), "No operator")
        if (data.notice)
            compare(scans.notice.text, data.notice)

        shipDialog.accept()
        tryCompare(scans.badgePrompt, "opened", true)
        compare(scans.badgePrompt.dialogDescription, "Scan your badge to SHIP.")
        wait(200)
        compare(link.isShipped, false)
        compare(exported().length, 0)

        // The file lets nobody in while broken: mended, the badge is taken.
        verify(testSupport.writeFile(operatorsFile, "badge,name\nOP1001,Operator 1\nOP1002,Operator 2\n"))
        scan("OP1002")
        tryCompare(scans.badgePrompt, "visible", false)
        tryCompare(link, "isShipped", true, 5000)
        tryVerify(function() { return exported().length === 1 }, 5000)
        compare(exported()[0].operator, { badge: "OP1002", name: "Operator 2" })
    }

    // A label warning that opens while the station waits for the printer never covers what
    // came of the ship: the wait, then "Not confirmed", stay on top until dismissed.
    function test_labelWarningNeverHidesTheShipOutcome() {
        openWindow(false)
        var recorder = byId("qaRecorderClass")
        recorder.confirmWaitMs = 1000
        var waitDialog = byId("shipWaitDialog")
        var overlay = waitDialog.parent
        // What the overlay draws topmost at its centre: the highest z, the later of equals.
        function topAtCentre() {
            var item = waitDialog.contentItem
            while (item.parent && item.parent !== overlay)
                item = item.parent
            var top = null
            for (var i = 0; i < overlay.children.length; ++i) {
                var child = overlay.children[i]
                var centre = child.mapFromItem(overlay, overlay.width / 2, overlay.height / 2)
                if (child.visible && child.contains(centre) && (!top || child.z >= top.z))
                    top = child
            }
            return top === item
        }
        verify(testSupport.setPrinterFailure("silent"))
        page.shipPressed(false)
        var shipDialog = byId("shipDialog")
        tryCompare(shipDialog, "opened", true)
        shipDialog.accept()
        tryCompare(waitDialog, "opened", true)

        scan(otherSerial)
        tryCompare(scans.labelWarningDialog, "opened", true)
        verify(topAtCentre())
        tryCompare(recorder, "shipWait", "notConfirmed", 5000)
        verify(waitDialog.visible)
        verify(topAtCentre())

        verify(testSupport.setPrinterFailure("none"))
        tryVerify(function() {
            link.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE)
            return recorder.shipWait === "" && link.isShipped
        }, 15000)
    }

    // The window feeds the run journal what the link sent: a calibration between two
    // records shows in the second.
    function test_windowJournalsWhatTheLinkSent() {
        openWindow(false)
        page.shipPressed(false)
        var shipDialog = byId("shipDialog")
        tryCompare(shipDialog, "opened", true)
        shipDialog.accept()
        tryVerify(function() { return exported().length === 1 }, 5000)
        var before = exported()[0].tests.printerTachCalibrations
        link.setDeviceValue(SerialCommunicationEnums.CALIBRATETACH, "1")
        page.shipPressed(false)
        tryVerify(function() { return exported().length === 2 }, 5000)
        compare(exported()[1].kind, "unship")
        compare(exported()[1].tests.printerTachCalibrations, before + 1)
    }
}
