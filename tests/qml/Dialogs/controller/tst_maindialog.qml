import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2

// The generic message dialog: its texts, its OK button and what closes it.
Item {
    id: root
    width: 1024
    height: 540

    TestCase {
        name: "MainDialog"
        when: windowShown

        function createDialog() {
            var component = Qt.createComponent("qrc:/Qml/Dialogs/MainDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            var dialog = createTemporaryObject(component, root)
            verify(dialog !== null)
            return dialog
        }

        function findText(item, name) {
            return findChild(item, name)
        }

        function test_texts_and_defaults() {
            var dialog = createDialog()
            compare(dialog.title, "Error")
            compare(dialog.width, 800)
            compare(dialog.height, 200)
            verify(dialog.modal)
            compare(dialog.standardButtons, Dialog.Ok)
            compare(String(dialog.windowTitleBackgroundColor).toLowerCase(),
                    String(Qt.darker("#D32F2F", 1.2)).toLowerCase())
            dialog.dialogDescription = "Lost the printer"
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(findText(dialog.contentItem.parent, "descriptionText").text, "Lost the printer")
            compare(findChild(dialog.header, "titleText").text, "Error")
            dialog.title = "Are you ready to Ship ?"
            compare(findChild(dialog.header, "titleText").text, "Are you ready to Ship ?")
            dialog.windowTitleBackgroundColor = "#37474F"
            compare(String(findChild(dialog.header, "titleBar").color).toLowerCase(), "#37474f")
        }

        function test_ok_escape_and_outside_press_close_it_data() {
            return [ { tag: "OK" }, { tag: "Escape" }, { tag: "outside press" } ]
        }

        function test_ok_escape_and_outside_press_close_it(data) {
            var dialog = createDialog()
            dialog.open()
            tryCompare(dialog, "opened", true)
            if (data.tag === "OK") {
                var ok = dialog.standardButton(Dialog.Ok)
                verify(ok !== null)
                mouseClick(ok)
            } else if (data.tag === "Escape") {
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(root, 10, 10)
            }
            tryCompare(dialog, "visible", false)
        }
    }
}
