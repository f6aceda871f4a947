import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import "qrc:/Qml"
import "qrc:/Qml/TopBar"
import "qrc:/Qml/Pages/PageRules.js" as PageRules

// What reaches the wire from the serial-number, offset and darkness fields, whatever the
// printer held before: typed, inserted (as an input method commits) and pasted text,
// step buttons, then SET, against the real printer link and a daemon peer that records.
Item {
    id: root

    width: 1024
    height: 400

    SerialCommunicationClass {
        id: printerLink
    }

    ApplicationHeader {
        id: header
        link: printerLink
    }

    Component {
        id: offsetComponent

        OffsetValueSetter {
            y: 100
            width: 350
            height: 70
            link: printerLink
            offsetEnum: SerialCommunicationEnums.BACKSTOP
            offsetName: "Start to Head 1"
            offset: printerLink.backstop
            offsetValue1: "10"
            offsetValue2: "1"
        }
    }

    // As both QA pages make their darkness setters.
    Component {
        id: darknessComponent

        OffsetValueSetter {
            y: 100
            width: 350
            height: 70
            link: printerLink
            offsetEnum: SerialCommunicationEnums.HEATOFFSET
            offsetName: "Head 1"
            offset: printerLink.heatOffset
            offsetValue1: "3"
            offsetValue2: "1"
            minimum: PageRules.darknessMinimum
            maximum: PageRules.darknessMaximum
            inputRule: PageRules.darknessInput
        }
    }

    // The clipboard's source: a paste is Ctrl+V of what this copied.
    TextInput {
        id: clipboardSource
        visible: false
    }

    TestCase {
        name: "FieldInput"
        when: windowShown

        readonly property var printerValue: ({ serial: "SERIALNUMBER", offset: "BACKSTOP", darkness: "HEATOFFSET" })
        readonly property var linkProperty: ({ serial: "serialNumber", offset: "backstop", darkness: "heatOffset" })

        function initTestCase() {
            verify(testSupport.listenAsDaemon())
            printerLink.getDeviceValue(SerialCommunicationEnums.CONFIG)
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            verify(testSupport.reply("R,STATUS,1\n"))
            tryCompare(printerLink, "status", "1", 5000)
        }

        function cleanupTestCase() {
            testSupport.stopDaemon()
        }

        function headerSetButton() {
            for (var i = 0; i < header.children.length; ++i) {
                if (header.children[i].text === "SET" && header.children[i].buttonColor !== undefined)
                    return header.children[i]
            }
            fail("no SET in the header")
        }

        function stepButton(setter, label) {
            var items = [setter]
            while (items.length > 0) {
                var item = items.shift()
                if (item !== setter.setButton && item.buttonColor !== undefined && item.text === label)
                    return item
                for (var i = 0; i < item.children.length; ++i)
                    items.push(item.children[i])
            }
            fail("no step button " + label)
        }

        function paste(text) {
            clipboardSource.text = text
            clipboardSource.selectAll()
            clipboardSource.copy()
            keySequence("Ctrl+V")
        }

        // Each input is one of: type (keys), insert (committed text at the cursor), paste,
        // key (a key such as End or Backspace), step (a step button's label), all (select all).
        function test_whatReachesTheWire_data() {
            var digits24 = "123456789012345678901234"
            return [
                // The printer's own serial holds characters the field does not take.
                { tag: "serial: odd start, line separator inserted", field: "serial", start: "VKQM-2411",
                  inputs: [{ key: Qt.Key_End }, { insert: "\u2028" }], shown: "VKQM-2411", wire: [] },
                { tag: "serial: odd start, format characters and emoji inserted", field: "serial", start: "VKQM-2411",
                  inputs: [{ key: Qt.Key_End }, { insert: "\u202e\ud83d\ude00\u00a0\u0663" }], shown: "VKQM-2411", wire: [] },
                { tag: "serial: odd start, punctuation typed", field: "serial", start: "VKQM-2411",
                  inputs: [{ key: Qt.Key_End }, { type: "~;X" }], shown: "VKQM-2411", wire: [] },
                { tag: "serial: odd start, its dash deleted", field: "serial", start: "VKQM-2411",
                  inputs: [{ key: Qt.Key_Home }, { key: Qt.Key_Right }, { key: Qt.Key_Right }, { key: Qt.Key_Right },
                           { key: Qt.Key_Right }, { key: Qt.Key_Delete }, { key: Qt.Key_End }, { type: "7" }],
                  shown: "VKQM24117", wire: ["^XSET,SERIALNUMBER,VKQM24117"] },
                { tag: "serial: odd start, replaced by typing", field: "serial", start: "VKQM-2411",
                  inputs: [{ type: "VKQM77" }], shown: "VKQM77", wire: ["^XSET,SERIALNUMBER,VKQM77"] },
                { tag: "serial: odd start, SET of it sends nothing", field: "serial", start: "VKQM-2411",
                  inputs: [{ key: Qt.Key_End }, { key: Qt.Key_Backspace }], shown: "VKQM-241", wire: [] },
                { tag: "serial: 24 digits pasted are refused whole", field: "serial", start: "VKQM000123",
                  inputs: [{ all: true }, { paste: digits24 }], shown: "VKQM000123", wire: [] },
                { tag: "serial: a paste with a line end is refused whole", field: "serial", start: "VKQM000123",
                  inputs: [{ paste: "VKQM9\n" }], shown: "VKQM000123", wire: [] },
                { tag: "serial: 20 characters pasted", field: "serial", start: "VKQM000123",
                  inputs: [{ paste: "VKQM1234567890123456" }], shown: "VKQM1234567890123456",
                  wire: ["^XSET,SERIALNUMBER,VKQM1234567890123456"] },

                { tag: "offset: a digit past 32 bits is refused", field: "offset", start: "5",
                  inputs: [{ type: "2147483648" }], shown: "214748364", wire: ["^XSET,BACKSTOP,214748364"] },
                { tag: "offset: the lowest value typed", field: "offset", start: "5",
                  inputs: [{ type: "-2147483648" }], shown: "-2147483648", wire: ["^XSET,BACKSTOP,-2147483648"] },
                { tag: "offset: a long paste is refused whole", field: "offset", start: "5",
                  inputs: [{ paste: "-3800000000000079" }], shown: "5", wire: [] },
                { tag: "offset: a paste past 32 bits is refused whole", field: "offset", start: "5",
                  inputs: [{ paste: "2147483648" }], shown: "5", wire: [] },
                { tag: "offset: a paste in range", field: "offset", start: "5",
                  inputs: [{ paste: "-2147483648" }], shown: "-2147483648", wire: ["^XSET,BACKSTOP,-2147483648"] },
                { tag: "offset: huge start, a step up leaves it", field: "offset", start: "9999999999",
                  inputs: [{ step: "+10" }], shown: "9999999999", wire: [] },
                { tag: "offset: huge start, a step down comes into range", field: "offset", start: "9999999999",
                  inputs: [{ step: "-10" }], shown: "2147483647", wire: ["^XSET,BACKSTOP,2147483647"] },
                { tag: "offset: huge negative start, a step down leaves it", field: "offset", start: "-9999999999",
                  inputs: [{ step: "-10" }], shown: "-9999999999", wire: [] },
                { tag: "offset: huge negative start, a step up comes into range", field: "offset", start: "-9999999999",
                  inputs: [{ step: "+1" }], shown: "-2147483648", wire: ["^XSET,BACKSTOP,-2147483648"] },
                { tag: "offset: a step stops at the top", field: "offset", start: "2147483640",
                  inputs: [{ step: "+10" }, { step: "+1" }], shown: "2147483647", wire: ["^XSET,BACKSTOP,2147483647"] },
                { tag: "offset: huge start, typing adds nothing", field: "offset", start: "9999999999",
                  inputs: [{ key: Qt.Key_End }, { type: "9" }], shown: "9999999999", wire: [] },

                { tag: "darkness: +1 from 3 stays 3", field: "darkness", start: "3",
                  inputs: [{ step: "+1" }, { step: "+3" }], shown: "3", wire: [] },
                { tag: "darkness: +3 twice from 1 stops at 3", field: "darkness", start: "1",
                  inputs: [{ step: "+3" }, { step: "+3" }], shown: "3", wire: ["^XSET,HEATOFFSET,3"] },
                { tag: "darkness: -3 twice from 0 stops at -3", field: "darkness", start: "0",
                  inputs: [{ step: "-3" }, { step: "-3" }], shown: "-3", wire: ["^XSET,HEATOFFSET,-3"] },
                { tag: "darkness: from the printer's 7 a step down comes to 3", field: "darkness", start: "7",
                  inputs: [{ step: "-1" }], shown: "3", wire: ["^XSET,HEATOFFSET,3"] },
                { tag: "darkness: 4 typed is refused", field: "darkness", start: "1",
                  inputs: [{ type: "4" }], shown: "1", wire: [] },
                { tag: "darkness: -5 pasted is refused", field: "darkness", start: "1",
                  inputs: [{ paste: "-5" }], shown: "1", wire: [] }
            ]
        }

        function test_whatReachesTheWire(data) {
            verify(testSupport.reply("R," + printerValue[data.field] + "," + data.start + "\n"))
            tryCompare(printerLink, linkProperty[data.field], data.start, 5000)
            var setter = null
            var field = header.serialNumberTextField
            var setButton = headerSetButton()
            if (data.field !== "serial") {
                setter = createTemporaryObject(data.field === "offset" ? offsetComponent : darknessComponent, root)
                verify(setter)
                field = setter.textField
                setButton = setter.setButton
            }
            tryCompare(field, "textValue", data.start, 5000)
            testSupport.clearRequests()

            // Focus selects the whole text, so typing at once replaces it.
            field.textField.forceActiveFocus()
            for (var i = 0; i < data.inputs.length; ++i) {
                var input = data.inputs[i]
                if (input.type !== undefined) {
                    for (var k = 0; k < input.type.length; ++k)
                        keyClick(input.type.charAt(k))
                } else if (input.insert !== undefined) {
                    field.textField.insert(field.textField.cursorPosition, input.insert)
                } else if (input.paste !== undefined) {
                    paste(input.paste)
                    field.textField.forceActiveFocus()
                } else if (input.key !== undefined) {
                    keyClick(input.key)
                } else if (input.step !== undefined) {
                    mouseClick(stepButton(setter, input.step))
                } else if (input.all) {
                    field.textField.selectAll()
                }
            }
            compare(field.textValue, data.shown)

            // SET is pressed when it offers itself. A value the field holds but would not
            // send must send nothing even when SET is asked directly.
            if (setButton.enabled)
                mouseClick(setButton)
            else if (data.shown !== data.start)
                setButton.clicked()
            if (data.wire.length > 0)
                tryVerify(function() { return testSupport.requests().indexOf(data.wire[0]) >= 0 }, 3000,
                          testSupport.requests())
            else
                wait(100)
            var sent = testSupport.requests().split("^X").filter(function(r) { return r !== "" })
                .map(function(r) { return "^X" + r })
            var values = sent.filter(function(r) { return r.indexOf("^XSET,DATETIME,") !== 0 })
            compare(values, data.wire)
            // The header dates a serial number it sent, and nothing else.
            compare(sent.length - values.length, data.field === "serial" ? data.wire.length : 0, sent.join(" "))
        }
    }
}
