import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0

// The embedded window with its real printer link and QA backend, against a daemon peer
// that records the bytes on the wire.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    property var window
    property var link

    QLGeneralClassErrorEnumHelper {
        id: expectedHelper
    }

    function byId(id) {
        return testSupport.byId(window, id)
    }

    function reply(lines) {
        verify(testSupport.reply(lines + "\n"))
    }

    function init() {
        verify(testSupport.listenAsDaemon())
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        link = byId("serialCommunicationClass")
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
    }

    // The window goes before its daemon: a daemon leaving first would make the link open
    // the error dialog while the window is being torn down.
    function cleanup() {
        window.destroy()
        window = null
        wait(0)
        testSupport.stopDaemon()
    }

    // The ids are the interface of the other UI files: each names an object of its type.
    function test_everyIdResolves_data() {
        return [
            { tag: "applicationWindow", type: "ApplicationWindow" },
            { tag: "windowControls", type: "QLGeneralCloseableWindow" },
            { tag: "settingsPopup", type: "SettingsMain" },
            { tag: "machineQAClass", type: "MachineQA" },
            { tag: "serialCommunicationClass", type: "SerialCommunication" },
            { tag: "supplyTimer", type: "QQmlTimer" },
            { tag: "qlipcErrorEnumHelper", type: "QLGeneralClassErrorEnumHelper" },
            { tag: "mainErrorDialog", type: "MainDialog" },
            { tag: "shipDialog", type: "MainDialog" },
            { tag: "testPageDialog", type: "PrintTestPageDialog" },
            { tag: "unsetWarningDialog", type: "UnsetWarningDialog" },
            { tag: "cycleCutterDialog", type: "CutterTestDialog" },
            { tag: "applicationHeader", type: "ApplicationHeader" },
            { tag: "pageMain", type: "PageMain" },
            { tag: "pageZepraMardel", type: "PageZepraMardel" },
            { tag: "mileageTimer", type: "QQmlTimer" }
        ]
    }

    function test_everyIdResolves(data) {
        var object = byId(data.tag)
        verify(object, data.tag)
        if (data.tag === "applicationWindow")
            verify(object === window)
        verify(String(object).indexOf(data.type) === 0, String(object))
    }

    // The controller never shows the settings popup: its body and file chooser are made at
    // first use.
    function test_settingsPopupMadeAtFirstOpening() {
        var popup = byId("settingsPopup")
        compare(popup.baseUrlField, null)
        compare(popup.fileDialog, null)
        popup.open()
        tryCompare(popup, "opened", true, 5000)
        verify(popup.baseUrlField !== null)
        compare(popup.baseUrlField.textValue, "")
        verify(popup.implicitHeight > 400)
        popup.takeChosenFile("file:///media/VEVE/u.tar.xz")
        compare(popup.absolutePathField.textValue, "/media/VEVE/u.tar.xz")
        popup.close()
        tryCompare(popup, "visible", false, 5000)
        // Made once, kept with what was typed.
        popup.open()
        tryCompare(popup, "opened", true, 5000)
        compare(popup.absolutePathField.textValue, "/media/VEVE/u.tar.xz")
        popup.close()
        tryCompare(popup, "visible", false, 5000)
    }

    function test_windowAndTimers() {
        compare(window.width, 1024)
        compare(window.height, 540)
        compare(window.title, "Machine QA")
        verify(window.visible)
        var controls = byId("windowControls")
        compare(controls.visible, QLQmlCommonDefines.isEmbedded)
        compare(controls.height, 48)
        compare(controls.z, 400)
        var supplyTimer = byId("supplyTimer")
        compare(supplyTimer.interval, 5750)
        verify(!supplyTimer.repeat)
        var mileageTimer = byId("mileageTimer")
        compare(mileageTimer.interval, 7000)
        verify(mileageTimer.repeat)
        verify(mileageTimer.running)
    }

    function test_statusHandling_data() {
        return [
            { tag: "error 3", status: "3" },
            { tag: "leading blank", status: " 1" },
            { tag: "leading zero", status: "01" },
            { tag: "empty", status: "" },
            { tag: "unknown code", status: "77" },
            { tag: "markup", status: "<b>9</b>" }
        ]
    }

    function test_statusHandling(data) {
        reply("R,STATUS,1\nR,SUPPLYPERCENTAGE,0.5\nR,RIBBONPERCENTAGE,0.7\nR,RIBBON2PERCENTAGE,0.9")
        tryCompare(link, "ribbon2Percentage", "0.9", 5000)
        compare(byId("pageMain").printerStatusTitle, "READY")
        compare(byId("pageZepraMardel").printerStatusTitle, "READY")

        reply("R,STATUS," + data.status)
        tryCompare(link, "status", data.status, 5000)
        expectedHelper.assignErrorDialogValues(data.status)
        var escaped = data.status.replace(/</g, "&lt;").replace(/>/g, "&gt;")
        var title = "<b> [ </b> " + escaped + "<b> ] </b>" + expectedHelper.errorDialog.title
        var steps = expectedHelper.errorDialog.steps
        verify(steps.length >= 2)
        var description = expectedHelper.errorDialog.description + "<br><ul>"
        for (var i = 0; i < steps.length - 1; ++i)
            description += "<li>" + steps[i] + "</li>"
        description += "</ul>"
        verify(description.indexOf(steps[steps.length - 1]) < 0)
        for (var p = 0; p < 2; ++p) {
            var page = byId(p === 0 ? "pageMain" : "pageZepraMardel")
            compare(page.printerStatusTitle, title)
            compare(page.printerStatusDescription, description)
        }
        compare(link.supplyPercentage, "0")
        compare(link.ribbonPercentage, "0")
        compare(link.ribbon2Percentage, "0")
    }

    function test_lostConnectionShowsNotConnected() {
        reply("R,STATUS,1")
        tryCompare(link, "status", "1", 5000)
        link.disconnectDevice()
        compare(link.status, "Not Connected")
        var title = byId("pageMain").printerStatusTitle
        verify(title.indexOf("<b> [ </b> Not Connected<b> ] </b>") === 0, title)
        verify(title.length > "<b> [ </b> Not Connected<b> ] </b>".length)
    }

    // The daemon goes away: the band says so at once (the boxes that need the printer
    // follow the same status); the CONFIG asked after the reconnect brings READY back.
    function test_daemonOutageShowsNotConnected() {
        reply("R,STATUS,1")
        tryCompare(link, "status", "1", 5000)
        var page = byId("pageMain")
        compare(page.printerStatusTitle, "READY")
        testSupport.stopDaemon()
        tryCompare(link, "status", "Not Connected", 5000)
        verify(page.printerStatusTitle.indexOf("<b> [ </b> Not Connected<b> ] </b>") === 0, page.printerStatusTitle)
        compare(byId("pageZepraMardel").printerStatusTitle, page.printerStatusTitle)
        verify(link.isConnected)

        verify(testSupport.listenAsDaemon())
        link.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE)
        tryVerify(function() {
            return testSupport.requests() === "^XGET,PRINTERMILEAGE^XGET,CONFIG^XGET,PRINTERMILEAGE"
        }, 5000)
        reply("R,STATUS,1")
        tryCompare(page, "printerStatusTitle", "READY", 5000)
    }

    function test_mileageTexts_data() {
        return [
            { tag: "zero", mileage: "0", text: "0 Meters" },
            { tag: "meters", mileage: "1234.5", text: "1234.5 Meters" },
            { tag: "no file", mileage: "No Mileage File", text: "No Mileage File" }
        ]
    }

    function test_mileageTexts(data) {
        reply("R,PRINTERMILEAGE," + data.mileage)
        tryCompare(byId("pageMain"), "mileageText", data.text, 5000)
        compare(byId("pageZepraMardel").mileageText, data.text)
    }

    function test_shortVersionOfTheLink() {
        reply("R,SOFTWAREVERSION,2.1.0-14-g3f2a1c")
        tryCompare(window, "softVersionNoCommitHash", "2.1.0-14", 5000)
        reply("R,SOFTWAREVERSION,2.2.0")
        tryCompare(window, "softVersionNoCommitHash", "2.2.0", 5000)
    }

    function test_linkErrorOpensTheErrorDialog() {
        var dialog = byId("mainErrorDialog")
        verify(!dialog.visible)
        testSupport.stopDaemon()
        // The link notices the lost daemon from its event loop; then a request fails.
        tryVerify(function() {
            link.getDeviceValue(SerialCommunicationEnums.CONFIG)
            return link.error !== ""
        }, 5000)
        tryCompare(dialog, "visible", true, 5000)
        compare(dialog.dialogDescription, link.error)
        compare(dialog.title, "Error")
        dialog.close()
        verify(testSupport.listenAsDaemon())
    }

    // One supply request, 5750 ms after the first ready status; a second ready status
    // while the timer runs does not restart it.
    function test_supplyTimerIsNotRestarted() {
        var supplyTimer = byId("supplyTimer")
        reply("R,STATUS,3")
        tryCompare(link, "status", "3", 5000)
        verify(!supplyTimer.running)
        testSupport.clearRequests()
        reply("R,STATUS,1")
        tryCompare(supplyTimer, "running", true, 5000)
        var firstReady = Date.now()
        wait(4000)
        reply("R,STATUS,3")
        tryCompare(link, "status", "3", 5000)
        reply("R,STATUS,1")
        tryCompare(link, "status", "1", 5000)
        var secondReady = Date.now()
        verify(supplyTimer.running)
        tryVerify(function() { return testSupport.requests().indexOf("SUPPLYINFORMATION") >= 0 }, 10000)
        var sinceFirst = Date.now() - firstReady
        var sinceSecond = Date.now() - secondReady
        // Bounds with seconds to spare: the request comes about 5.75 s after the first ready
        // status (a timer may fire 5 % early), about 1.75 s after the second; a restarted
        // timer would ask no sooner than 5.4 s after the second.
        verify(sinceFirst >= 4500, "supply requested " + sinceFirst + " ms after the first ready status")
        verify(sinceSecond < 4000, "supply requested " + sinceSecond + " ms after the second ready status")
        wait(3000)
        compare(testSupport.requests().split("SUPPLYINFORMATION").length - 1, 1)
        verify(!supplyTimer.running)
    }

    function test_mileagePollRunsWhileNotConnected() {
        link.disconnectDevice()
        verify(!window.isConnected)
        testSupport.clearRequests()
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,PRINTERMILEAGE") >= 0 }, 9000)
    }

    function test_shipConfirmation_data() {
        return [
            { tag: "ship", military: false, title: "Are you ready to Ship ?", value: "1" },
            { tag: "military ship", military: true, title: "Are you ready to Military Ship ?", value: "2" }
        ]
    }

    function test_shipConfirmation(data) {
        var dialog = byId("shipDialog")
        dialog.militaryShip = data.military
        compare(dialog.title, data.title)
        dialog.open()
        tryCompare(dialog, "opened", true, 5000)
        testSupport.clearRequests()
        var before = new Date()
        before.setMilliseconds(0)
        mouseClick(dialog.standardButton(Dialog.Ok))
        tryVerify(function() { return testSupport.requests().indexOf("^XSET,SHIP") >= 0 }, 5000)
        var after = new Date()
        var match = /^\^XSET,DATETIME,(\d\d)\.(\d\d)\.(\d{4})-(\d\d):(\d\d):(\d\d)\^XSET,SHIP,(\d)$/.exec(testSupport.requests())
        verify(match, testSupport.requests())
        var sent = new Date(Number(match[3]), Number(match[2]) - 1, Number(match[1]),
                            Number(match[4]), Number(match[5]), Number(match[6]))
        verify(sent >= before && sent <= after, sent + " not between " + before + " and " + after)
        compare(match[7], data.value)
    }

    function test_shipCancelSendsNothing() {
        var dialog = byId("shipDialog")
        compare(dialog.dialogDescription, "Shipping the unit will prevent further QA and communication upon restart\n"
                + "Click OK to confirm shipping of the unit, else click cancel.")
        dialog.open()
        tryCompare(dialog, "opened", true, 5000)
        testSupport.clearRequests()
        mouseClick(dialog.standardButton(Dialog.Cancel))
        tryCompare(dialog, "visible", false, 5000)
        wait(300)
        compare(testSupport.requests(), "")
    }

    // The close strip lies over the header's upper part: the header's controls there
    // still take touches, and only the close control's corner is the strip's own.
    function test_headerControlsWorkUnderTheCloseStrip() {
        reply("R,SERIALNUMBER,VKQM000123")
        var header = byId("applicationHeader")
        tryCompare(header.serialNumberTextField, "textValue", "VKQM000123", 5000)
        var setButton = null
        for (var i = 0; i < header.children.length; ++i) {
            if (header.children[i].text === "SET")
                setButton = header.children[i]
        }
        verify(setButton)
        var controls = byId("windowControls")
        var top = setButton.mapToItem(controls, 0, 0).y
        verify(top < controls.height, "the SET button starts below the strip")
        header.serialNumberTextField.textValue = "VKQM000124"
        testSupport.clearRequests()
        mouseClick(setButton, setButton.width / 2, 4)
        tryVerify(function() { return testSupport.requests().indexOf("^XSET,SERIALNUMBER,VKQM000124") === 0 }, 5000,
                  testSupport.requests())
    }
}
