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
