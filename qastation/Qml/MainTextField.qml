// Labelled text field: the label sits in the frame's top edge, the text near the
// bottom. Its colours follow events (error, enabled, focus) rather than rules.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import "WidgetRules.js" as WidgetRules

Pane {
    id: control

    property bool fontBold: false
    property bool error: false
    property int fontSize: 14
    property string label: ""
    property alias textValue: input.text
    property alias textField: input
    // What the field takes as a whole (a pattern, as a validator anchors it), or null for
    // anything. Typing, pasting and input methods are held to it, also while the field
    // holds a text that the pattern does not take. A refused edit is put back by assigning
    // the text, which ends a binding on textValue: give such a field its values in handlers.
    property var inputRule: null

    // Until the first event these follow focus; each event then assigns them for good.
    property color borderColor: input.activeFocus ? Material.accent : QLColorPalette.grey.darken2
    property color labelColor: input.activeFocus ? Qt.darker(Material.accent, 1.4) : Material.foreground
    property color textColor: Material.foreground

    signal textEditingFinished()
    // Enter on the on-screen keypad (a keyboard's Enter only finishes the edit): a field
    // with a SET sends on it.
    signal keypadEntered()

    implicitWidth: 375
    implicitHeight: 50

    onErrorChanged: {
        if (error) {
            borderColor = labelColor = textColor = QLColorPalette.red.darken2
        } else {
            borderColor = QLColorPalette.grey.darken2
            labelColor = textColor = Material.foreground
        }
    }
    onEnabledChanged: {
        var colour = enabled ? QLColorPalette.grey.darken2 : QLColorPalette.grey.lighten1
        borderColor = labelColor = textColor = colour
    }

    background: Rectangle {
        color: control.Material.background
        border.width: 2
        border.color: control.borderColor
        radius: 8
    }

    TextField {
        id: input

        // The text before an edit: an edit is reported before the change.
        property string keptText
        // What the on-screen keypad keeps in view while typing here (the frame with its
        // label, level with a SET beside it) and tells of its Enter.
        readonly property Item keypadFrame: control

        width: control.width / 1.1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -23
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignBottom
        font.bold: control.fontBold
        font.pixelSize: control.fontSize
        color: control.textColor
        selectByMouse: true
        background: Item {}
        validator: control.inputRule ? ruleValidator : null

        RegularExpressionValidator {
            id: ruleValidator
            regularExpression: control.inputRule || /.*/
        }

        onActiveFocusChanged: {
            if (activeFocus)
                selectAll()
            if (control.error)
                return
            if (activeFocus) {
                control.borderColor = control.Material.accent
                control.labelColor = Qt.darker(control.Material.accent, 1.4)
            } else {
                control.borderColor = QLColorPalette.grey.darken2
                control.labelColor = control.Material.foreground
            }
        }
        onEditingFinished: control.textEditingFinished()
        onTextEdited: {
            if (!control.inputRule || WidgetRules.editKept(control.inputRule, keptText, text))
                return
            var cursor = cursorPosition - (text.length - keptText.length)
            text = keptText
            cursorPosition = Math.max(0, Math.min(cursor, text.length))
        }
        onTextChanged: keptText = text
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        // Centred on the same line whatever the face's line height (Chinese faces are taller).
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: -2
        // A label longer than the field (in some languages) shrinks to its width.
        width: Math.min(implicitWidth, control.availableWidth)
        text: control.label
        font.bold: true
        font.pixelSize: 14
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        horizontalAlignment: Text.AlignHCenter
        color: control.labelColor
    }
}
