// Labelled combo box: an outlined, slightly raised frame with the label set into its top edge.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtGraphicalEffects 1.12

ComboBox {
    id: control

    property string label: ""

    implicitWidth: 250
    implicitHeight: 50
    topInset: 0
    bottomInset: 0

    background: Item {
        implicitWidth: 250
        implicitHeight: 50

        Rectangle {
            id: frame
            y: -6
            width: parent.width
            height: control.height
            color: control.Material.background
            border.width: 2
            border.color: control.activeFocus ? control.Material.accent : control.Material.foreground
            radius: 8
        }
        DropShadow {
            anchors.fill: frame
            source: frame
            z: -1
            radius: 6
            samples: 12
            color: "#1F000000"
            horizontalOffset: 2
            verticalOffset: 2
        }
    }

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: -4
        text: control.label
        font.bold: true
        font.pixelSize: 16
        color: control.activeFocus ? Qt.darker(control.Material.accent, 1.4) : control.Material.foreground
    }
}
