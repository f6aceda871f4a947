import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import qml.machineqa 1.0

// The embedded QA window: full-screen on the printer's touch screen.
ApplicationWindow {
    id: applicationWindow
    width: 1024
    height: 540
    title: "Machine QA"
    visible: true
    opacity: 1

    MachineQA {
        id: machineQAClass
    }

    SerialCommunicationClass {
        id: serialCommunicationClass
    }
}
