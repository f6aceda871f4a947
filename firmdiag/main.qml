// The firmdiag screen: tune-mode button and tag status on the left, the firmware log on the right.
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
    title: "FirmwareDiag"

    FIRMDiagController {
        id: firmDiagControllerClass
        objectName: "firmDiagControllerClass"
    }

    // Window controls: a title strip whose close control quits.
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

        ColumnLayout {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: logPanel.left

            RowLayout {
                Layout.alignment: Qt.AlignCenter
                spacing: 12

                QLGeneralButton {
                    objectName: "tuneModeButton"
                    Layout.preferredWidth: 245
                    Layout.preferredHeight: 60
                    enabled: true
                    highlighted: !firmDiagControllerClass.tuneMode
                    text: highlighted ? "Tune Mode ON" : "Tune Mode OFF"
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
            }
        }

        Rectangle {
            id: logPanel
            width: 500
            radius: 12
            color: QLColorPalette.grey.lighten4
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: 12
            anchors.topMargin: 24

            ListView {
                id: logView
                objectName: "logView"
                anchors.fill: parent
                anchors.margins: 12
                anchors.rightMargin: 4
                clip: true
                // Rows follow the controller's devOutput; only appended rows are built.
                model: FIRMDiagLogModel {
                    controller: firmDiagControllerClass
                    onLogUpdated: logView.positionViewAtEnd()
                }

                ScrollBar.vertical: ScrollBar {
                    width: 12
                    contentItem: Rectangle {
                        radius: 4
                        opacity: 0.2
                        color: QLColorPalette.grey.darken1
                    }
                }

                delegate: RowLayout {
                    readonly property var words: entry.split(" ")
                    readonly property string message: words.slice(2).join("")

                    width: 475

                    Text {
                        objectName: "stampText"
                        Layout.alignment: Qt.AlignVCenter
                        wrapMode: Text.WordWrap
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        color: QLColorPalette.grey.darken1
                        font.pixelSize: 14
                        text: words[0]
                    }
                    Text {
                        objectName: "colonText"
                        Layout.alignment: Qt.AlignVCenter
                        wrapMode: Text.WordWrap
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        color: "black"
                        font.bold: true
                        font.pixelSize: 16
                        text: words.length > 1 ? words[1] : ""
                    }
                    Text {
                        objectName: "messageText"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        wrapMode: Text.WordWrap
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 16
                        color: message.indexOf("Pass") >= 0 || message.indexOf("Found") >= 0 ? QLColorPalette.green.base
                             : message.indexOf("Fail") >= 0 ? QLColorPalette.red.base
                             : QLColorPalette.grey.darken4
                        text: message
                    }
                }
            }
        }
    }
}
