// Behaviour of the general controls that the QA station and firmdiag rely on.
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

Item {
    id: root
    width: 800
    height: 600

    Component { id: comboComponent; QLGeneralComboBox { label: "SerialNumber"; width: 250 } }
    // The printer chooser's pattern: a bound list, then the current printer picked once created.
    Component {
        id: chooserComponent
        QLGeneralComboBox {
            model: ["Quenlar ZepraMax", "QuillonMax", "Office laser"]
            Component.onCompleted: currentIndex = find("QuillonMax")
        }
    }
    Component { id: switchComponent; QLGeneralPillSwitch { } }
    Component {
        id: buttonComponent
        QLGeneralButton {
            width: 150
            height: 50
            text: "SET"
            font.pixelSize: 22
            textItem.font.bold: true
            textItem.minimumPixelSize: 18
            property alias glyph: glyph
            Text { id: glyph; anchors.centerIn: parent; text: QLIconPalette.folderAddIcon; font.family: QLIconPalette.fontName }
        }
    }
    Component { id: windowComponent; QLGeneralCloseableWindow { width: 800; height: 48; title: "FirmwareDiag" } }
    Component { id: progressComponent; QLGeneralProgressBar { width: 600 } }
    Component { id: spyComponent; SignalSpy { } }
    Component { id: listModelComponent; ListModel { } }

    TestCase {
        name: "Controls"
        when: windowShown

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }

        function test_comboSelectsFirstEntryOfEachModel() {
            var combo = createTemporaryObject(comboComponent, root, { model: ["VKQM0001", "VKQM0002", "VKQM0003"] })
            compare(combo.currentIndex, 0)
            compare(combo.currentText, "VKQM0001")

            combo.currentIndex = 2
            combo.model = ["VKZM0100", "VKZM0200"]
            compare(combo.currentIndex, 0)
            compare(combo.currentText, "VKZM0100")

            compare(combo.find("VKZM0200"), 1)
            compare(combo.find("VKZM"), -1)

            combo.model = []
            compare(combo.currentIndex, -1)
            compare(combo.currentText, "")
            combo.model = ["QuillonMax"]
            compare(combo.currentText, "QuillonMax")
        }

        function test_comboChoiceMadeWhenCreatedIsKept() {
            var chooser = createTemporaryObject(chooserComponent, root)
            compare(chooser.currentText, "QuillonMax")
            compare(chooser.currentIndex, 1)
        }

        function test_comboStartingEmptyThenFilled() {
            var list = createTemporaryObject(listModelComponent, root)
            var combo = createTemporaryObject(comboComponent, root, { model: list })
            compare(combo.currentIndex, -1)
            list.append({ text: "/dev/ttyUSB0" })
            compare(combo.currentIndex, 0)
            compare(combo.currentText, "/dev/ttyUSB0")
        }

        function test_comboActivatedByUser() {
            var combo = createTemporaryObject(comboComponent, root, { model: ["a", "b", "c"] })
            var activated = spyOn(combo, "activated")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(activated.count, 1)
            compare(activated.signalArguments[0][0], 1)
            compare(combo.currentText, "b")
        }

        function test_pillSwitchTogglesBeforeSignal() {
            var pill = createTemporaryObject(switchComponent, root)
            var seen = []
            pill.switchPressed.connect(function () { seen.push(pill.active) })

            mouseClick(pill)
            compare(pill.active, true)
            mouseClick(pill)
            compare(pill.active, false)
            compare(seen, [true, false])

            pill.enabled = false
            mouseClick(pill)
            compare(pill.active, false)
            compare(seen.length, 2)
        }

        function test_buttonSignalsAndTextItem() {
            var button = createTemporaryObject(buttonComponent, root)
            var clicked = spyOn(button, "clicked")
            var pressed = spyOn(button, "pressed")

            compare(button.textItem.text, "SET")
            compare(button.textItem.font.bold, true)
            compare(button.textItem.font.pixelSize, 22)
            compare(button.textItem.minimumPixelSize, 18)
            // The caller's bold survives later font changes on the button.
            button.font.pixelSize = 14
            compare(button.textItem.font.pixelSize, 14)
            compare(button.textItem.font.bold, true)

            mouseClick(button)
            compare(pressed.count, 1)
            compare(clicked.count, 1)

            button.enabled = false
            mouseClick(button)
            compare(clicked.count, 1)

            // A child item (the folder glyph of the settings popup) sits inside the button.
            verify(button.glyph.visible)
            var inside = button.mapFromItem(button.glyph, button.glyph.width / 2, button.glyph.height / 2)
            verify(inside.x > 0 && inside.x < button.width && inside.y > 0 && inside.y < button.height)
        }

        function test_highlightedDefaultsDiffer() {
            var button = createTemporaryObject(buttonComponent, root, { highlighted: true })
            var highlightedColour = button.buttonColor.toString()
            button.highlighted = false
            verify(!Qt.colorEqual(button.buttonColor, highlightedColour))
            verify(!Qt.colorEqual(button.buttonTextColor, button.buttonColor))
        }

        function test_closeableWindowClosesOnlyFromItsControl() {
            var strip = createTemporaryObject(windowComponent, root)
            var closed = spyOn(strip, "windowClosed")
            mouseClick(strip, 100, 24)
            compare(closed.count, 0)
            var closeButton = findChild(strip, "closeButton")
            verify(closeButton)
            mouseClick(closeButton)
            compare(closed.count, 1)
        }

        function test_progressBarFraction_data() {
            return [
                { tag: "start", current: 0, maximum: 1, progress: 0 },
                { tag: "half", current: 0.5, maximum: 1, progress: 0.5 },
                { tag: "numeric text", current: "3", maximum: "4", progress: 0.75 },
                { tag: "past the end", current: 7, maximum: 5, progress: 1 },
                { tag: "no maximum", current: 3, maximum: 0, progress: 0 },
                { tag: "not a number", current: "downloading", maximum: 1, progress: 0 }
            ]
        }

        function test_progressBarFraction(data) {
            var bar = createTemporaryObject(progressComponent, root,
                                            { currentProgressBarValue: data.current, maxProgressBarValue: data.maximum })
            compare(bar.progress, data.progress)
        }
    }
}
