// The band across the top of the QA window: logo, the printer's serial number with its
// SET, the port chooser while no printer is connected and, on a workstation, the
// Connect / Disconnect and UNSHIP controls.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import ".."
import "../WindowRules.js" as WindowRules
import "../WidgetRules.js" as WidgetRules

Rectangle {
    id: header

    // The printer link whose serial number the header shows and sets.
    property QtObject link
    property alias serialNumberTextField: serialNumberField
    // The field holds a serial number that may be sent: letters and digits, not nothing.
    readonly property bool serialNumberValid: serialNumberField.textValue !== ""
        && WidgetRules.takesWhole(WidgetRules.serialNumberInput, serialNumberField.textValue)
    // A serial number typed but not sent, for the ship confirmation's list of what the
    // printer does not have: [{ name, field, printer }] or none.
    readonly property var unsentSerialNumber: serialNumberField.textValue !== ""
        && serialNumberField.textValue !== link.serialNumber
        ? [{ name: qsTr("Serial Number"), field: serialNumberField.textValue, printer: link.serialNumber }] : []
    // The port chooser, while it exists (it is made only while no printer is connected).
    readonly property Item portChooser: portChooserLoader.item
    // The signed-in operator, shown at the right end; none shows no badge.
    property QtObject operatorSession: null

    // A serial number went to the printer (a workstation follows the printer it names).
    signal serialNumberSent()
    // The workstation's UNSHIP was pressed.
    signal unshipRequested()

    // A serial number the field or the link refuses sends nothing, not even the date.
    function setSerialNumber() {
        if (!serialNumberValid)
            return
        if (link.setDeviceValue(SerialCommunicationEnums.SERIALNUMBER, serialNumberField.textValue) === false)
            return
        link.setDeviceValue(SerialCommunicationEnums.DATETIME, WindowRules.dateTimeText(new Date()))
        serialNumberSent()
    }

    width: parent ? parent.width : 1024

    // The field shows each serial number the printer reports, also after typing; given,
    // not bound, since the field puts back a refused edit by assigning its text.
    Component.onCompleted: serialNumberField.textValue = link.serialNumber

    Connections {
        target: header.link
        function onSerialNumberChanged() { serialNumberField.textValue = header.link.serialNumber }
    }
    height: 65
    color: Qt.lighter(QLColorPalette.grey.darken4, 1.5)

    Image {
        id: logo
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 15
        anchors.leftMargin: 25
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Resources/Images/machineqa_logo_header.svg"
        // Drawn off the GUI thread, so the window shows without waiting for it.
        asynchronous: true
        sourceSize.height: Math.round(height * 1.2)
    }

    Loader {
        id: portChooserLoader
        width: 275
        height: 50
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -2
        active: !header.link.isConnected

        sourceComponent: MainComboBox {
            label: qsTr("Comm Port")
            model: header.link.listOfPorts
            onActivated: header.link.devicePort = currentText
            // Ports come and go with cables: list them afresh on every touch.
            onPressedChanged: header.link.getListOfPorts()
        }
    }

    MainTextField {
        id: serialNumberField
        width: 175
        height: 50
        anchors.centerIn: parent
        visible: header.link.isConnected
        label: qsTr("Serial Number")
        fontSize: 20
        // Only what a serial number can be, so operator text never shapes a request.
        inputRule: WidgetRules.serialNumberInput
        // The keypad's letters, in capitals first, and digits; no word suggestions.
        textField.inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly
        onKeypadEntered: {
            if (serialNumberSetButton.enabled)
                header.setSerialNumber()
        }
    }

    QLGeneralButton {
        id: serialNumberSetButton
        width: 60
        height: 45
        anchors.right: serialNumberField.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: header.link.isConnected
        enabled: header.serialNumberValid && serialNumberField.textValue !== header.link.serialNumber
        text: qsTr("SET", "send the value to the printer")
        textItem.font.bold: true
        buttonColor: QLColorPalette.blue.base
        onClicked: header.setSerialNumber()
    }

    // A workstation connects through a USB serial port of its own choosing.
    Loader {
        id: desktopControls
        anchors.left: portChooserLoader.right
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -8
        active: !QLQmlCommonDefines.isEmbedded

        sourceComponent: Item {
            width: connectButton.width + 20 + unshipButton.width
            height: 45

            QLGeneralButton {
                id: connectButton
                width: 120
                height: 45
                font.pixelSize: 14
                text: header.link.isConnected ? qsTr("Disconnect") : qsTr("Connect")
                buttonColor: header.link.isConnected ? QLColorPalette.grey.darken3 : QLColorPalette.blue.base
                onClicked: {
                    if (header.link.isConnected)
                        header.link.disconnectDevice()
                    else
                        header.link.connectDevice(portChooserLoader.item ? portChooserLoader.item.currentText : "")
                }
            }

            Rectangle {
                anchors.top: connectButton.bottom
                anchors.horizontalCenter: connectButton.horizontalCenter
                width: connectedText.implicitWidth + 20
                height: connectedText.implicitHeight
                radius: 2
                color: header.Material.accent
                visible: header.link.isConnected

                Text {
                    id: connectedText
                    anchors.centerIn: parent
                    text: qsTr("CONNECTED")
                    font.bold: true
                    font.pixelSize: 13
                    color: header.Material.background
                }
            }

            QLGeneralButton {
                id: unshipButton
                x: connectButton.width + 20
                width: 125
                height: 45
                font.pixelSize: 18
                text: qsTr("UNSHIP")
                enabled: !header.link.isConnected
                onClicked: header.unshipRequested()
            }
        }
    }

    OperatorBadge {
        id: operatorBadge
        objectName: "operatorBadge"
        anchors.right: parent.right
        // Clear of the title strip's close control on the controller.
        anchors.rightMargin: QLQmlCommonDefines.isEmbedded ? 55 : 15
        anchors.verticalCenter: parent.verticalCenter
        visible: header.operatorSession !== null
        session: header.operatorSession
    }
}
