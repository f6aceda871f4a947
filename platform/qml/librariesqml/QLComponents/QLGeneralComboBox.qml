// Touch-sized Material combo box with an outlined frame and its label set into
// the frame's top edge. A newly assigned model selects its first entry.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12

ComboBox {
    id: control

    property string label: ""

    implicitHeight: 50
    topInset: 0
    bottomInset: 0
    topPadding: label.length > 0 ? 6 : 0
    font.pixelSize: 16

    // ComboBox already selects entry 0 for a model assigned after creation; a
    // model that fills up later (an empty list first) gets the same rule.
    onModelChanged: currentIndex = count > 0 ? 0 : -1
    onCountChanged: {
        if (currentIndex < 0 && count > 0)
            currentIndex = 0
    }

    background: Rectangle {
        implicitWidth: 250
        implicitHeight: 50
        radius: 6
        color: control.Material.background
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? control.Material.accent
                                          : control.enabled ? QLColorPalette.grey.darken2 : QLColorPalette.grey.lighten1

        Rectangle {
            visible: control.label.length > 0
            x: 10
            y: -height / 2
            width: labelText.implicitWidth + 8
            height: labelText.implicitHeight
            color: control.Material.background

            Text {
                id: labelText
                anchors.centerIn: parent
                text: control.label
                font.pixelSize: 13
                font.bold: true
                color: control.activeFocus ? Qt.darker(control.Material.accent, 1.4)
                                           : control.enabled ? control.Material.foreground : QLColorPalette.grey.lighten1
            }
        }
    }
}
