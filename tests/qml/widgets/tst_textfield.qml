import QtQuick 2.12
import QtQuick.Controls.Material 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0
import "qrc:/Qml"

// The labelled field: its colour events and its editing signal.
Item {
    id: root
    width: 600
    height: 200

    Component {
        id: fieldComponent
        MainTextField {
            label: "# Of Copies"
            textValue: "12"
        }
    }

    TestCase {
        name: "MainTextField"
        when: windowShown

        function createField() {
            var field = createTemporaryObject(fieldComponent, root)
            verify(field)
            return field
        }

        function test_errorColours() {
            var field = createField()
            field.error = true
            compare(field.borderColor, QLColorPalette.red.darken2)
            compare(field.labelColor, QLColorPalette.red.darken2)
            compare(field.textColor, QLColorPalette.red.darken2)
            // Focus does not recolour a field in error.
            field.textField.forceActiveFocus()
            compare(field.borderColor, QLColorPalette.red.darken2)
            field.error = false
            compare(field.borderColor, QLColorPalette.grey.darken2)
            compare(field.labelColor, field.Material.foreground)
            compare(field.textColor, field.Material.foreground)
        }

        function test_enabledColours() {
            var field = createField()
            field.enabled = false
            compare(field.borderColor, QLColorPalette.grey.lighten1)
            compare(field.labelColor, QLColorPalette.grey.lighten1)
            compare(field.textColor, QLColorPalette.grey.lighten1)
            field.enabled = true
            compare(field.borderColor, QLColorPalette.grey.darken2)
            compare(field.labelColor, QLColorPalette.grey.darken2)
            compare(field.textColor, QLColorPalette.grey.darken2)
        }

        function test_focusColoursAndSelection() {
            var field = createField()
            var other = createField()
            field.textField.forceActiveFocus()
            compare(field.borderColor, field.Material.accent)
            compare(field.labelColor, Qt.darker(field.Material.accent, 1.4))
            compare(field.textField.selectedText, "12")
            other.textField.forceActiveFocus()
            compare(field.borderColor, QLColorPalette.grey.darken2)
            compare(field.labelColor, field.Material.foreground)
        }

        function test_editingFinishedOnReturn() {
            var field = createField()
            var spy = createTemporaryObject(signalSpyComponent, root, { target: field, signalName: "textEditingFinished" })
            field.textField.forceActiveFocus()
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_Return)
            compare(field.textValue, "3")
            compare(spy.count, 1)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
