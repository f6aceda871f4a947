// The firmware log: filter chips, the entries (following the newest until the engineer
// scrolls back, then holding still), and a "Newest" button that follows again.
import QtQuick 2.12
import QtQuick.Controls 2.5
import QtQuick.Layouts 1.0
import qml.firmwarediag 1.0
import librariesqml.QLComponents 1.0
import "firmdiagtexts.js" as Texts

Rectangle {
    id: panel

    // Instances set this: the controller whose log is shown.
    property QtObject controller: null

    function followNewest() {
        logView.following = true
        logView.positionViewAtEnd()
    }

    radius: 12
    color: QLColorPalette.grey.lighten4

    FIRMDiagLogModel {
        id: logModel
        controller: panel.controller
        onLogUpdated: if (logView.following) logView.positionViewAtEnd()
        onFilterChanged: panel.followNewest()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 4
        spacing: 4

        // Kept clear of the close control in the window's top-right corner.
        RowLayout {
            Layout.maximumWidth: parent.width - 56
            Layout.fillWidth: false
            spacing: 8

            Repeater {
                model: [
                    { name: "filterAll", text: qsTr("All lines"), filter: FIRMDiagLogModel.AllLines },
                    { name: "filterRfid", text: qsTr("RFID results"), filter: FIRMDiagLogModel.RfidResults },
                    { name: "filterErrors", text: qsTr("Errors"), filter: FIRMDiagLogModel.Errors }
                ]
                delegate: QLGeneralButton {
                    objectName: modelData.name
                    Layout.preferredHeight: 48
                    checkable: true
                    checked: logModel.filter === modelData.filter
                    highlighted: checked
                    text: modelData.text
                    onClicked: logModel.filter = modelData.filter
                }
            }
        }

        Text {
            objectName: "logNotice"
            Layout.fillWidth: true
            Layout.rightMargin: 8
            visible: text !== ""
            wrapMode: Text.WordWrap
            font.pixelSize: 14
            color: QLColorPalette.grey.darken2
            text: [Texts.hiddenText(logModel.hiddenCount),
                   Texts.droppedText(panel.controller ? panel.controller.droppedEntries : 0,
                                     panel.controller ? panel.controller.logCapacity : 0)]
                  .filter(function(part) { return part !== "" }).join(" · ")
        }

        ListView {
            id: logView
            objectName: "logView"

            // True while the newest entry is kept in view; a drag back or the scroll bar stops it.
            property bool following: true

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: logModel
            boundsBehavior: Flickable.StopAtBounds
            // A drag or flick back holds the view; coming to rest at the end follows again.
            onMovementStarted: following = false
            onMovementEnded: following = atYEnd

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                objectName: "logScrollBar"
                // Wide enough for a finger, its handle never shorter than a fingertip.
                width: 32
                padding: 6
                policy: ScrollBar.AlwaysOn
                minimumSize: logView.height > 0 ? Math.min(1, 48 / logView.height) : 0
                onPressedChanged: logView.following = !pressed && logView.atYEnd
                contentItem: Rectangle {
                    radius: 4
                    opacity: scrollBar.pressed ? 0.6 : 0.35
                    color: QLColorPalette.grey.darken1
                }
            }

            delegate: LogRow {
                width: logView.width - scrollBar.width
                stamp: model.stamp
                message: model.message
            }
        }

        // Below the rows, not over them: the view gives up its bottom, and the rows the
        // engineer holds stay where they are.
        QLGeneralButton {
            objectName: "newestButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 160
            Layout.preferredHeight: 48
            visible: !logView.following
            highlighted: true
            text: qsTr("Newest")
            onClicked: panel.followNewest()
        }
    }
}
