// Edits one offset of the printer: a field showing the printer's value, a SET button that
// sends the field as typed, and four step buttons that only change the field. The value
// stays within minimum..maximum whatever the printer held before.
import QtQuick 2.15
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import "WidgetRules.js" as WidgetRules

Item {
    id: setter

    // The printer link that SET writes to.
    property QtObject link
    property int offsetEnum
    property string offsetName
    property string offsetValue1
    property string offsetValue2
    property string offset
    // The values the offset may take, and what its field takes while typing.
    property int minimum: WidgetRules.offsetMinimum
    property int maximum: WidgetRules.offsetMaximum
    property var inputRule: WidgetRules.offsetInput
    property alias setButton: setButton
    property alias textField: field
    // Only a new number in range is sent: an emptied field or a lone minus waits for its
    // digits, and a printer value out of range is not sent back.
    readonly property bool sendable: field.textValue !== offset
                                     && WidgetRules.isOffsetWithin(field.textValue, minimum, maximum)

    function sendField() {
        if (sendable)
            link.setDeviceValue(offsetEnum, field.textValue)
    }

    function step(stepText, sign) {
        field.textValue = WidgetRules.steppedOffset(field.textValue, stepText, sign, minimum, maximum)
    }

    implicitWidth: 350
    implicitHeight: 85

    // The field shows each new printer value, also after typing or stepping.
    onOffsetChanged: field.textValue = offset
    Component.onCompleted: field.textValue = offset

    MainTextField {
        id: field

        width: 150
        height: 45
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: -3
        fontSize: 20
        label: setter.offsetName
        // Only what an offset can be, so operator text never shapes a request.
        inputRule: setter.inputRule
        // The keypad's digits with a minus.
        textField.inputMethodHints: Qt.ImhFormattedNumbersOnly
        onKeypadEntered: setter.sendField()
    }

    QLGeneralButton {
        id: setButton

        width: 56
        height: field.height
        anchors.right: field.left
        anchors.rightMargin: 10
        anchors.top: field.top
        text: qsTr("SET", "send the value to the printer")
        textItem.font.bold: true
        // Bold text stands out more when faded: fade it further, to match the step buttons.
        textItem.opacity: enabled ? 1 : 0.4
        buttonColor: QLColorPalette.blue.base
        enabled: setter.sendable
        onClicked: setter.sendField()
    }

    Row {
        anchors.left: setButton.left
        anchors.top: field.bottom
        anchors.topMargin: 5
        spacing: 24

        // Declared one by one: cheaper to create than a repeater over a list of objects.
        QLGeneralButton {
            objectName: "stepDownLarge"
            width: 50
            height: 37
            padding: 2
            text: "-" + setter.offsetValue1
            textItem.minimumPixelSize: 18
            buttonColor: QLColorPalette.red.darken2
            onClicked: setter.step(setter.offsetValue1, -1)
        }
        QLGeneralButton {
            objectName: "stepDownSmall"
            width: 50
            height: 37
            padding: 2
            text: "-" + setter.offsetValue2
            textItem.minimumPixelSize: 18
            buttonColor: QLColorPalette.red.darken2
            onClicked: setter.step(setter.offsetValue2, -1)
        }
        QLGeneralButton {
            objectName: "stepUpSmall"
            width: 50
            height: 37
            padding: 2
            text: "+" + setter.offsetValue2
            textItem.minimumPixelSize: 18
            buttonColor: QLColorPalette.blue.base
            onClicked: setter.step(setter.offsetValue2, 1)
        }
        QLGeneralButton {
            objectName: "stepUpLarge"
            width: 50
            height: 37
            padding: 2
            text: "+" + setter.offsetValue1
            textItem.minimumPixelSize: 18
            buttonColor: QLColorPalette.blue.base
            onClicked: setter.step(setter.offsetValue1, 1)
        }
    }
}
