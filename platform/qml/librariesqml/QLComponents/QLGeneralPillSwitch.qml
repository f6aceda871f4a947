// A pill-shaped on/off switch. A press toggles `active` first and then emits
// switchPressed, so handlers read the new state.
import QtQuick 2.12

Item {
    id: control

    property bool active: false
    property color color: active ? QLColorPalette.blue.base : QLColorPalette.grey.lighten1

    signal switchPressed()

    function toggle() {
        active = !active
        switchPressed()
    }

    implicitWidth: 64
    implicitHeight: 32
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.5

    Keys.onSpacePressed: toggle()

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: control.color
        border.width: control.activeFocus ? 2 : 0
        border.color: Qt.darker(control.color, 1.4)

        Rectangle {
            id: knob
            width: track.height - 6
            height: width
            radius: width / 2
            y: 3
            x: control.active ? track.width - width - 3 : 3
            color: QLColorPalette.white.base
            border.width: 1
            border.color: QLColorPalette.grey.lighten1

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        }
    }

    MouseArea {
        objectName: "switchArea"
        // A finger-sized target even when the switch is drawn small.
        anchors.fill: parent
        anchors.margins: -Math.max(0, (48 - control.height) / 2)
        onClicked: control.toggle()
    }
}
