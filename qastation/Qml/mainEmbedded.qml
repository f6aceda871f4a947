import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0

// The embedded QA window: full-screen on the printer's touch screen.
ApplicationWindow {
    id: applicationWindow
    width: 1024
    height: 540
    title: "Machine QA"
    visible: true
    opacity: 1

    readonly property bool printerReady: serialCommunicationClass.status === "1"

    // No window manager on the controller: the title strip's close control quits.
    QLGeneralCloseableWindow {
        id: windowControls
        visible: QLQmlCommonDefines.isEmbedded
        width: parent.width
        height: 48
        z: 400
        title: applicationWindow.title
        onWindowClosed: Qt.quit()
    }

    MachineQA {
        id: machineQAClass
    }

    SerialCommunicationClass {
        id: serialCommunicationClass
    }

    // While the printer is ready: its mileage now and every 7 s, its supply data now and
    // once more when the supply has settled.
    Timer {
        interval: 7000
        repeat: true
        triggeredOnStart: true
        running: applicationWindow.printerReady
        onTriggered: serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE)
    }
    Timer {
        interval: 5750
        triggeredOnStart: true
        running: applicationWindow.printerReady
        onTriggered: serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.SUPPLYINFORMATION)
    }

    // Status band: what the printer link knows about the printer.
    Rectangle {
        id: statusBand
        anchors { left: parent.left; right: parent.right; top: windowControls.visible ? windowControls.bottom : parent.top }
        height: 64
        color: applicationWindow.printerReady ? QLColorPalette.green.darken2 : QLColorPalette.red.darken2

        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 32

            Label {
                text: applicationWindow.printerReady ? "READY" : (serialCommunicationClass.status || "No status")
                color: "white"
                font.pixelSize: 26
                font.bold: true
            }
            Column {
                Label { text: "Serial number"; color: "white"; font.pixelSize: 12 }
                Label { text: serialCommunicationClass.serialNumber; color: "white"; font.pixelSize: 18 }
            }
            Column {
                Label { text: "Software / firmware"; color: "white"; font.pixelSize: 12 }
                Label {
                    text: serialCommunicationClass.softwareVersion + " / " + serialCommunicationClass.firmwareVersion
                    color: "white"
                    font.pixelSize: 18
                }
            }
            Column {
                Label { text: "Mileage"; color: "white"; font.pixelSize: 12 }
                Label { text: serialCommunicationClass.printerMileage; color: "white"; font.pixelSize: 18 }
            }
            Column {
                Label { text: "Supply"; color: "white"; font.pixelSize: 12 }
                Label {
                    text: serialCommunicationClass.supplyPercentage === "" ? ""
                        : Math.round(Number(serialCommunicationClass.supplyPercentage) * 100) + " %"
                    color: "white"
                    font.pixelSize: 18
                }
            }
        }
    }

    Label {
        anchors { left: parent.left; right: parent.right; top: statusBand.bottom; margins: 16 }
        text: serialCommunicationClass.error
        color: QLColorPalette.red.darken2
        wrapMode: Text.Wrap
    }
}
