import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import "qrc:/Qml"

// The offset setter and its group box against a daemon peer that records the wire.
Item {
    id: root
    width: 800
    height: 600

    SerialCommunicationClass {
        id: serialCommunicationClass
    }

    Component {
        id: setterComponent
        OffsetValueSetter {
            link: serialCommunicationClass
            width: 350
            height: 70
            offsetEnum: SerialCommunicationEnums.BACKSTOP
            offsetName: "Start to Head 1"
            offset: serialCommunicationClass.backstop
            offsetValue1: "20"
            offsetValue2: "2"
        }
    }

    TestCase {
        id: testCase
        name: "OffsetValueSetter"
        when: windowShown

        property var setter

        function initTestCase() {
            verify(testSupport.listenAsDaemon())
            // The link was made before the peer listened: a request makes it reconnect.
            serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.CONFIG)
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            verify(testSupport.reply("R,STATUS,1\nR,BACKSTOP,5\n"))
            tryCompare(serialCommunicationClass, "backstop", "5", 5000)
        }

        function cleanupTestCase() {
            testSupport.stopDaemon()
        }

        function init() {
            verify(testSupport.reply("R,BACKSTOP,5\n"))
            tryCompare(serialCommunicationClass, "backstop", "5", 5000)
            setter = createTemporaryObject(setterComponent, root)
            verify(setter)
            testSupport.clearRequests()
        }

        function stepButton(label) {
            var buttons = findButtons(setter)
            for (var i = 0; i < buttons.length; ++i) {
                if (buttons[i].text === label)
                    return buttons[i]
            }
            fail("no step button " + label)
        }

        function findButtons(item) {
            var found = []
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (child.buttonColor !== undefined && child !== setter.setButton)
                    found.push(child)
                found = found.concat(findButtons(child))
            }
            return found
        }

        function test_setEnabledExactlyWhileTheFieldDiffers() {
            compare(setter.textField.textValue, "5")
            verify(!setter.setButton.enabled)
            setter.textField.textField.forceActiveFocus()
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_7)
            compare(setter.textField.textValue, "57")
            verify(setter.setButton.enabled)
            keyClick(Qt.Key_Backspace)
            compare(setter.textField.textValue, "5")
            verify(!setter.setButton.enabled)
        }

        function test_stepButtons_data() {
            return [
                { tag: "-20 from 5", field: "5", button: "-20", result: "-15" },
                { tag: "-2 from 5", field: "5", button: "-2", result: "3" },
                { tag: "+2 from 5", field: "5", button: "+2", result: "7" },
                { tag: "+20 from 5", field: "5", button: "+20", result: "25" },
                { tag: "fraction dropped", field: "12.7", button: "+2", result: "14" },
                { tag: "negative fraction", field: "-3.9", button: "-2", result: "-5" },
                { tag: "no number steps from 0", field: "", button: "-20", result: "-20" },
                { tag: "lone minus steps from 0", field: "-", button: "+2", result: "2" }
            ]
        }

        function test_stepButtons(data) {
            setter.textField.textValue = data.field
            mouseClick(stepButton(data.button))
            compare(setter.textField.textValue, data.result)
            wait(50)
            compare(testSupport.requests(), "", "a step sends nothing")
        }

        function test_stepsIgnoreTheFieldsValidator() {
            setter.textField.textField.validator = Qt.createQmlObject(
                'import QtQuick 2.12; RegExpValidator { regExp: /^-?[0-3]?$/ }', setter)
            setter.textField.textValue = "-1"
            mouseClick(stepButton("-2"))
            compare(setter.textField.textValue, "-3")
            mouseClick(stepButton("-20"))
            compare(setter.textField.textValue, "-23")
        }

        function test_setSendsTheTextAsTyped() {
            setter.textField.textValue = "0012"
            mouseClick(setter.setButton)
            tryVerify(function() { return testSupport.requests() === "^XSET,BACKSTOP,0012" }, 5000,
                      testSupport.requests())
        }

        function test_fieldFollowsThePrinterAfterAStep() {
            mouseClick(stepButton("+20"))
            compare(setter.textField.textValue, "25")
            verify(setter.setButton.enabled)
            mouseClick(setter.setButton)
            tryVerify(function() { return testSupport.requests() === "^XSET,BACKSTOP,25" }, 5000)
            // The printer keeps a different value: the field shows it and SET disables.
            verify(testSupport.reply("R,BACKSTOP,24\n"))
            tryCompare(setter.textField, "textValue", "24", 5000)
            verify(!setter.setButton.enabled)
        }
    }
}
