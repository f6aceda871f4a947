import QtQuick 2.12
import QtQuick.Controls 2.12
import qml.machineqa 1.0
import "qrc:/Qml/Pages"
import "qrc:/Qml/Dialogs"

// The parts of the main window that the QA pages reach by id, with the real backends.
Item {
    id: host

    property bool isConnected: serialCommunicationClass.isConnected
    property string softVersionNoCommitHash: serialCommunicationClass.softwareVersion
    property alias page: pageLoader.item
    property alias pageSource: pageLoader.source

    width: 1014
    height: 450

    MachineQA { id: machineQAClass }
    SerialCommunicationClass { id: serialCommunicationClass }

    MainDialog {
        id: shipDialog
        property bool militaryShip: false
        standardButtons: Dialog.Ok | Dialog.Cancel
    }
    PrintTestPageDialog { id: testPageDialog }
    UnsetWarningDialog { id: unsetWarningDialog }
    CutterTestDialog { id: cycleCutterDialog }

    Loader {
        id: pageLoader
        anchors.fill: parent
    }
}
