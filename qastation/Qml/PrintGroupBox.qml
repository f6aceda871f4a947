// A framed group of one or two offset setters; usable only while the printer is ready.
import QtQuick 2.12
import QtQuick.Layouts 1.12
import "Pages/PageRules.js" as PageRules
import "WidgetRules.js" as WidgetRules

GroupFrame {
    id: box

    // The printer link whose offsets the setters write; the box is usable while it is ready.
    property QtObject link
    property bool displaySecondSetter
    property int offsetVariableEnum
    property int offsetVariableEnum2
    property string offsetFieldTitle
    property string offset2FieldTitle
    property string offsetValue
    property string offsetBottom: "0"
    property string intervalVal1
    property string intervalVal2
    property string intervalVal3
    property string intervalVal4
    // The values both offsets may take, and what their fields take while typing.
    property int minimum: WidgetRules.offsetMinimum
    property int maximum: WidgetRules.offsetMaximum
    property var inputRule: WidgetRules.offsetInput
    property alias setButton1: firstSetter.setButton
    property alias setButton2: secondSetter.setButton
    property alias textField1: firstSetter.textField
    property alias textField2: secondSetter.textField

    implicitWidth: 350
    implicitHeight: 210
    enabled: link !== null && PageRules.isReady(link.status)

    ColumnLayout {
        // A setter's step row reaches below its 70-pixel cell: keep clear of the title and
        // the bottom edge.
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 10
        spacing: 0

        OffsetValueSetter {
            id: firstSetter
            link: box.link
            minimum: box.minimum
            maximum: box.maximum
            inputRule: box.inputRule
            Layout.fillWidth: true
            Layout.preferredHeight: 70
            offsetEnum: box.offsetVariableEnum
            offsetName: box.offsetFieldTitle
            offset: box.offsetValue
            offsetValue1: box.intervalVal1
            offsetValue2: box.intervalVal2
        }
        OffsetValueSetter {
            id: secondSetter
            link: box.link
            minimum: box.minimum
            maximum: box.maximum
            inputRule: box.inputRule
            Layout.fillWidth: true
            Layout.preferredHeight: 70
            visible: box.displaySecondSetter
            offsetEnum: box.offsetVariableEnum2
            offsetName: box.offset2FieldTitle
            offset: box.offsetBottom
            offsetValue1: box.intervalVal3
            offsetValue2: box.intervalVal4
        }
    }
}
