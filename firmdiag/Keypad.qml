// The touch screen's keypad: Qt's virtual keyboard across the bottom of the window, above
// everything else, shown while a field is being typed into.
import QtQuick 2.12
import QtQuick.VirtualKeyboard 2.4

Item {
    readonly property alias panel: panel

    InputPanel {
        id: panel
        objectName: "keypadPanel"
        width: parent.width
        y: active ? parent.height - height : parent.height
        visible: active
    }
}
