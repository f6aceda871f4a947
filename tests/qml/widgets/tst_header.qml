import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import "qrc:/Qml/TopBar"

// The header against the real printer link and a daemon peer that records the wire.
Item {
    id: root
    width: 1024
    height: 200

    SerialCommunicationClass {
        id: serialCommunicationClass
    }

    ApplicationHeader {
        id: header
        link: serialCommunicationClass
    }

    SignalSpy {
        id: portListSpy
        target: serialCommunicationClass
        signalName: "listOfPortsChanged"
    }

    TestCase {
        name: "ApplicationHeader"
        when: windowShown

        property var setButton

        function initTestCase() {
            verify(testSupport.listenAsDaemon())
            serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.CONFIG)
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            verify(testSupport.reply("R,SERIALNUMBER,VKQM000123\n"))
            tryCompare(serialCommunicationClass, "serialNumber", "VKQM000123", 5000)
            setButton = findSetButton(header)
            verify(setButton)
        }

        function cleanupTestCase() {
            testSupport.stopDaemon()
        }

        function findSetButton(item) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (child.text === "SET" && child.buttonColor !== undefined)
                    return child
            }
            return null
        }

        // Typed, pasted or committed by the on-screen keyboard: only letters and digits, at
        // most 20 of them, reach the field and so the wire.
        function test_0_serialNumberFieldTakesLettersAndDigits_data() {
            var longText = ""
            for (var i = 0; i < 30; ++i)
                longText += "A1"
            return [
                { tag: "a second request typed in", typed: "VKQM^XSET,SHIP,1", text: "VKQMXSETSHIP1" },
                { tag: "separators and blanks", typed: "VK QM,12;3-4_5.6", text: "VKQM123456" },
                { tag: "too long", typed: longText, text: longText.substring(0, 20) },
                { tag: "inserted with a request in it", inserted: "VKQM1^XSET,SHIP,1", text: "" },
                { tag: "inserted with a line end", inserted: "VKQM1\n", text: "" },
                { tag: "inserted with a control character", inserted: "VKQM1\u0001", text: "" },
                { tag: "inserted, letters and digits", inserted: "VKQM77", text: "VKQM77" }
            ]
        }

        function test_0_serialNumberFieldTakesLettersAndDigits(data) {
            var field = header.serialNumberTextField
            var input = field.textField
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            compare(field.textValue, "")
            if (data.typed !== undefined)
                for (var i = 0; i < data.typed.length; ++i)
                    keyClick(data.typed.charAt(i))
            else
                input.insert(0, data.inserted)
            compare(field.textValue, data.text)
            if (data.text !== "") {
                testSupport.clearRequests()
                mouseClick(setButton)
                tryVerify(function() { return testSupport.requests().indexOf("DATETIME") >= 0 }, 5000)
                var requests = testSupport.requests().split("^X").filter(function(r) { return r !== "" })
                compare(requests.length, 2, testSupport.requests())
                compare(requests[0], "SET,SERIALNUMBER," + data.text)
            }
            field.textValue = serialCommunicationClass.serialNumber
        }

        function test_1_serialNumberSetSendsSerialNumberThenDateTime() {
            verify(serialCommunicationClass.isConnected)
            compare(header.serialNumberTextField.textValue, "VKQM000123")
            verify(setButton.visible)
            verify(!setButton.enabled)
            header.serialNumberTextField.textValue = "VKQM000999"
            verify(setButton.enabled)
            testSupport.clearRequests()
            mouseClick(setButton)
            tryVerify(function() { return testSupport.requests().indexOf("DATETIME") >= 0 }, 5000)
            verify(/^\^XSET,SERIALNUMBER,VKQM000999\^XSET,DATETIME,\d\d\.\d\d\.\d{4}-\d\d:\d\d:\d\d$/
                   .test(testSupport.requests()), testSupport.requests())
            // The printer's answer brings field and link together again.
            verify(testSupport.reply("R,SERIALNUMBER,VKQM000999\n"))
            tryCompare(serialCommunicationClass, "serialNumber", "VKQM000999", 5000)
            verify(!setButton.enabled)
        }

        // Connecting is the link's business on the controller: without a printer the port
        // chooser comes back, without a Connect button.
        function test_2_portChooserOnlyWhileNotConnected() {
            verify(header.portChooser === null || !header.portChooser.visible)
            serialCommunicationClass.disconnectDevice()
            verify(!serialCommunicationClass.isConnected)
            tryVerify(function() { return header.portChooser !== null && header.portChooser.visible }, 5000)
            compare(header.portChooser.label, "Comm Port")
            verify(!header.serialNumberTextField.visible)
            verify(!setButton.visible)
            verify(!hasText(header, "Connect"))
            verify(!hasText(header, "UNSHIP"))

            portListSpy.clear()
            mousePress(header.portChooser)
            compare(portListSpy.count, 1)
            mouseRelease(header.portChooser)
            compare(portListSpy.count, 2)
            header.portChooser.popup.close()
        }

        function hasText(item, text) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if ((child.text === text && child.visible) || hasText(child, text))
                    return true
            }
            return false
        }
    }
}
