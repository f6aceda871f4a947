// The firmdiag screen: tune-mode button, tag status, read counts and "Save Log" on the
// left, the firmware log on the right.
import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.5
import QtQuick.Layouts 1.0
import qml.firmwarediag 1.0
import librariesqml.QLComponents 1.0

ApplicationWindow {
    id: window
    visible: true
    width: 1024
    height: 540
    minimumWidth: 1024
    minimumHeight: 540
    opacity: 1
    title: "FirmwareDiag" // not translated: the program's name, by which scripts find its window

    FIRMDiagController {
        id: firmDiagControllerClass
        objectName: "firmDiagControllerClass"
    }

    // Window controls: a title strip whose close control quits.
    FIRMDiagLogSaver {
        id: logSaver
        controller: firmDiagControllerClass
    }

    QLGeneralCloseableWindow {
        id: windowControls
        objectName: "windowControls"
        width: parent.width
        height: 48
        z: 400
        title: window.title
        onWindowClosed: Qt.quit()
    }

    Rectangle {
        anchors.fill: parent
        color: QLColorPalette.grey.lighten2

        Item {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: logPanel.left

            // The button and the tile stay centred on the window's height, where they have
            // always been; what was added goes below them.
            GridLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: parent.height / 2 - 30
                columns: 2
                columnSpacing: 12
                rowSpacing: 12

                QLGeneralButton {
                    objectName: "tuneModeButton"
                    Layout.preferredWidth: 245
                    Layout.preferredHeight: 60
                    enabled: true
                    highlighted: !firmDiagControllerClass.tuneMode
                    // Not highlighted, the platform's grey would vanish into the background.
                    buttonColor: highlighted ? QLColorPalette.blue.base : QLColorPalette.white.base
                    text: highlighted ? qsTr("Tune Mode ON") : qsTr("Tune Mode OFF")
                    onClicked: {
                        firmDiagControllerClass.tuneMode = !firmDiagControllerClass.tuneMode
                        firmDiagControllerClass.setTuneMode(firmDiagControllerClass.tuneMode)
                    }
                }

                Rectangle {
                    id: statusTile
                    objectName: "statusTile"
                    Layout.preferredWidth: 245
                    Layout.preferredHeight: 60
                    radius: 8
                    color: !firmDiagControllerClass.tuneMode ? QLColorPalette.grey.darken4
                         : firmDiagControllerClass.rfidTagRead ? QLColorPalette.green.darken1
                         : QLColorPalette.red.darken1

                    QLGeneralIconBase {
                        id: statusIcon
                        objectName: "statusIcon"
                        visible: firmDiagControllerClass.tuneMode
                        width: 25
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        horizontalAlignment: Qt.AlignHCenter
                        verticalAlignment: Qt.AlignVCenter
                        backgroundColor: "transparent"
                        iconColor: QLColorPalette.white.base
                        iconSource: firmDiagControllerClass.rfidTagRead ? QLIconPalette.checkMarkIcon : QLIconPalette.cancelIcon
                    }

                    Text {
                        objectName: "statusText"
                        visible: firmDiagControllerClass.tuneMode
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.left: statusIcon.right
                        anchors.right: parent.right
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        font.pixelSize: 22
                        color: QLColorPalette.white.base
                        text: firmDiagControllerClass.devNodeOutputString
                    }
                }

                // The tile's column: the counts sit under it, the same width; the room is
                // kept out of tune mode so nothing below moves.
                Item {
                    Layout.column: 1
                    Layout.row: 1
                    Layout.preferredWidth: 245
                    Layout.preferredHeight: 48

                    TuneReadStats {
                        objectName: "tuneReadStats"
                        anchors.fill: parent
                        visible: firmDiagControllerClass.tuneMode
                        tally: firmDiagControllerClass.tuneReads
                    }
                }

                QLGeneralButton {
                    objectName: "saveLogButton"
                    Layout.column: 0
                    Layout.row: 2
                    Layout.preferredWidth: 245
                    Layout.preferredHeight: 60
                    buttonColor: QLColorPalette.white.base
                    text: qsTr("Save Log")
                    onClicked: logSaver.save()
                }

                // Room for a long path, kept so that the buttons never move.
                Text {
                    objectName: "saveLogMessage"
                    Layout.row: 3
                    Layout.columnSpan: 2
                    Layout.preferredWidth: 502
                    Layout.preferredHeight: 72
                    verticalAlignment: Text.AlignTop
                    wrapMode: Text.WrapAnywhere
                    font.pixelSize: 14
                    color: logSaver.savedFile === "" ? QLColorPalette.red.darken1 : QLColorPalette.grey.darken4
                    text: logSaver.message
                }
            }
        }

        LogPanel {
            id: logPanel
            objectName: "logPanel"
            width: 500
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: 12
            anchors.topMargin: 24
            controller: firmDiagControllerClass
        }
    }

    // The touch screen's keypad, where firmdiag uses one (QL_KEYPAD); made after the first
    // frame, above the title strip.
    Loader {
        objectName: "keypadLoader"
        anchors.fill: parent
        z: 1000
        active: FIRMDiagKeypad.active
        asynchronous: true
        source: "Keypad.qml"
    }
}
