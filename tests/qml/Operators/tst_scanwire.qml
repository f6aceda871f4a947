import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// A station without an operators file, against a daemon peer that records every byte
// the station writes: a badge is taken as itself, and no scan (badge, label, label for
// an empty serial number, junk, a 10,000-character burst) sends anything to the
// printer; the label only fills the serial field, for SET.
TestCase {
    id: testCase
    name: "ScanWire"
    when: windowShown

    property var window
    property var scans
    property var field

    function byId(id) {
        return testSupport.byId(window, id)
    }

    function scan(text) {
        testSupport.typeKeys(window, text, 8, true)
    }

    function openWindow(serial) {
        testSupport.unsetEnv("QL_OPERATORS_FILE")
        verify(testSupport.listenAsDaemon())
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        verify(testSupport.reply("R,SERIALNUMBER," + serial + "\nR,SHIP,0\nR,STATUS,1\n"))
        var link = byId("serialCommunicationClass")
        tryCompare(link, "status", "1", 5000)
        scans = byId("operatorScans")
        field = byId("applicationHeader").serialNumberTextField
        field.textField.forceActiveFocus()
        tryCompare(field.textField, "activeFocus", true)
        testSupport.clearRequests()
    }

    function cleanup() {
        window.destroy()
        window = null
        wait(0)
        testSupport.stopDaemon()
    }

    function initTestCase() {
        if (testSupport.readFile("/etc/qlmachineqa/operators.csv") !== "")
            skip("this machine has an operators file at the default place")
    }

    function test_scansSendNothing() {
        openWindow("VKQM24110037")
        scan("ZZ9001")
        compare(findChild(byId("applicationHeader"), "operatorName").text, "ZZ9001")
        compare(scans.session.recordValue, { badge: "ZZ9001", name: null })
        scan("VKQM24110037")
        scan("VKQM24110099")
        tryCompare(scans.labelWarningDialog, "opened", true)
        scans.labelWarningDialog.close()
        scan("^XSET,SHIP,1")
        var flood = ""
        for (var i = 0; i < 10000; ++i)
            flood += "A"
        scan(flood)
        wait(200)
        compare(field.textValue, "VKQM24110037")
        verify(testSupport.requests().indexOf("^XSET") < 0, testSupport.requests())
    }

    function test_labelFillsTheEmptySerialField() {
        openWindow("")
        scan("VKZM24110005")
        compare(field.textValue, "VKZM24110005")
        wait(200)
        verify(testSupport.requests().indexOf("^XSET") < 0, testSupport.requests())
        byId("applicationHeader").setSerialNumber()
        tryVerify(function() { return testSupport.requests().indexOf("^XSET,SERIALNUMBER,VKZM24110005") >= 0 }, 5000)
    }
}
