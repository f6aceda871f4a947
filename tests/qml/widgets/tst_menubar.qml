import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import "qrc:/Qml/MenuBar"

// The workstation window's menu bar: File with Settings and Exit.
Item {
    id: root
    width: 800
    height: 400

    Popup {
        id: settingsPopup
        width: 200
        height: 100
    }

    MainMenuBar {
        id: menuBar
        settingsPopup: settingsPopup
        width: parent.width
    }

    TestCase {
        name: "MainMenuBar"
        when: windowShown

        function test_fileMenuOpensTheSettings() {
            compare(menuBar.contentHeight, 22)
            compare(menuBar.count, 1)
            var file = menuBar.menuAt(0)
            compare(file.title, "File")
            compare(file.count, 2)
            compare(file.itemAt(0).text, "Settings")
            compare(file.itemAt(1).text, "Exit")
            // The entry's title is drawn in full, not elided away.
            var title = menuBar.itemAt(0).contentItem
            compare(title.text, "File")
            verify(!title.truncated)
            verify(title.width >= title.implicitWidth)
            mouseClick(menuBar.itemAt(0))
            tryCompare(file, "opened", true, 5000)
            mouseClick(file.itemAt(0))
            tryCompare(settingsPopup, "opened", true, 5000)
            verify(!file.visible)
            settingsPopup.close()
        }
    }
}
