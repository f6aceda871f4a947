import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0
import "qrc:/Qml"

// Group boxes and checklist boxes against the real printer link and a daemon peer.
Item {
    id: root
    width: 1100
    height: 500

    SerialCommunicationClass {
        id: serialCommunicationClass
    }

    PrintGroupBox {
        id: printBox
        link: serialCommunicationClass
        title: "Head Offsets"
        displaySecondSetter: true
        offsetVariableEnum: SerialCommunicationEnums.BACKSTOP
        offsetVariableEnum2: SerialCommunicationEnums.BACKSTOP2
        offsetFieldTitle: "Start to Head 1"
        offset2FieldTitle: "Head 1 to Head 2"
        offsetValue: serialCommunicationClass.backstop
        offsetBottom: serialCommunicationClass.backstop2
        intervalVal1: "10"
        intervalVal2: "1"
        intervalVal3: "20"
        intervalVal4: "2"
    }

    MiscGroupBox {
        id: usbBox
        link: serialCommunicationClass
        x: 360
        title: "USB Drive Test"
        textDescript: "Plug in the drives."
    }

    MiscGroupBox {
        id: coverBox
        link: serialCommunicationClass
        needsReady: false
        x: 720
        title: "Cutter Cover Test"
    }

    TestCompleteCheckbox {
        id: checklistBox
        y: 250
        buttonText: "Head Offsets"
    }

    TestCase {
        name: "GroupBoxes"
        when: windowShown

        function initTestCase() {
            verify(testSupport.listenAsDaemon())
            serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.CONFIG)
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        }

        function cleanupTestCase() {
            testSupport.stopDaemon()
        }

        function setStatus(status) {
            verify(testSupport.reply("R,STATUS," + status + "\n"))
            tryCompare(serialCommunicationClass, "status", status, 5000)
        }

        function test_boxesEnabledOnlyWhileReady_data() {
            return [
                { tag: "ready", status: "1", ready: true },
                { tag: "leading blank", status: " 1", ready: false },
                { tag: "leading zero", status: "01", ready: false },
                { tag: "empty", status: "", ready: false },
                { tag: "error", status: "3", ready: false },
                { tag: "not connected", status: "Not Connected", ready: false }
            ]
        }

        function test_boxesEnabledOnlyWhileReady(data) {
            setStatus(data.status === "1" ? "3" : "1")
            setStatus(data.status)
            compare(printBox.enabled, data.ready)
            compare(printBox.textField1.enabled, data.ready)
            compare(printBox.textField2.enabled, data.ready)
            compare(usbBox.enabled, data.ready)
            compare(usbBox.testButtonId.enabled, data.ready)
            // The cover switch works whatever the printer's state.
            verify(coverBox.enabled)
            verify(coverBox.testButtonId.enabled)
        }

        function test_secondSetterShownOnlyWhenAsked() {
            setStatus("1")
            verify(printBox.textField2.visible)
            printBox.displaySecondSetter = false
            verify(!printBox.textField2.visible)
            verify(printBox.textField1.visible)
            printBox.displaySecondSetter = true
        }

        function test_secondSetterSendsItsOwnOffset() {
            setStatus("1")
            verify(testSupport.reply("R,BACKSTOP2,100\n"))
            tryCompare(printBox.textField2, "textValue", "100", 5000)
            testSupport.clearRequests()
            printBox.textField2.textValue = "120"
            verify(printBox.setButton2.enabled)
            verify(!printBox.setButton1.enabled)
            mouseClick(printBox.setButton2)
            tryVerify(function() { return testSupport.requests() === "^XSET,BACKSTOP2,120" }, 5000, testSupport.requests())
        }

        function test_testStatusRule_data() {
            return [
                { tag: "three drives", status: 3, text: "Test Passed" },
                { tag: "one drive", status: 1, text: "Test Passed" },
                { tag: "none", status: 0, text: "Test Failed" },
                { tag: "passed", status: true, text: "Test Passed" },
                { tag: "failed", status: false, text: "Test Failed" }
            ]
        }

        function test_testStatusRule(data) {
            usbBox.testStatus = undefined
            usbBox.testButtonId.text = "Begin Test"
            usbBox.testStatus = data.status
            compare(usbBox.testButtonId.text, data.text)
        }

        function test_checklistBoxColours() {
            setStatus("1")
            checklistBox.buttonReset()
            compare(checklistBox.color, QLColorPalette.grey.lighten2)
            verify(!checklistBox.checked)
            verify(!checklistBox.checkedOnce)

            mouseClick(checklistBox.checkBox)
            verify(checklistBox.checked)
            verify(checklistBox.checkedOnce)
            compare(checklistBox.color, QLColorPalette.green.darken2)
            compare(checklistBox.textColor, QLColorPalette.white.base)

            mouseClick(checklistBox.checkBox)
            verify(!checklistBox.checked)
            verify(checklistBox.checkedOnce)
            compare(checklistBox.color, QLColorPalette.red.darken2)

            checklistBox.buttonReset()
            verify(!checklistBox.checked)
            verify(!checklistBox.checkedOnce)
            compare(checklistBox.color, QLColorPalette.grey.lighten2)
            compare(checklistBox.textColor, QLColorPalette.grey.darken4)
        }
    }
}
