// Menu bar of the workstation window: File > Settings, Exit.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

MenuBar {
    id: menuBar

    // What File > Settings opens.
    property QtObject settingsPopup

    contentHeight: 22

    Menu {
        title: qsTr("File")

        Action {
            text: qsTr("Settings")
            onTriggered: menuBar.settingsPopup.open()
        }
        Action {
            text: qsTr("Exit")
            onTriggered: menuBar.Window.window.close()
        }
    }

    delegate: MenuBarItem {
        id: menuBarItem

        // Wider for a longer title (in some languages), never narrower.
        implicitWidth: Math.max(40, contentItem.implicitWidth + leftPadding + rightPadding)
        // Material's 16-pixel side padding would leave the 40-pixel entry no room for its title.
        leftPadding: 6
        rightPadding: 6

        contentItem: Text {
            text: menuBarItem.text
            font.pixelSize: 22 / 1.6
            opacity: menuBarItem.enabled ? 1.0 : 0.3
            color: menuBar.Material.background
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        background: Rectangle {
            color: menuBarItem.highlighted ? Qt.lighter(menuBar.Material.foreground, 2) : "transparent"
        }
    }

    background: Rectangle {
        color: Qt.lighter(QLColorPalette.grey.darken4, 1.5)
    }
}
