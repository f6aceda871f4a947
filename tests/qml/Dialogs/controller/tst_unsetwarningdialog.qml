import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2

// The unset-offsets warning: Ignore goes on to the test-page dialog, Close does not.
Item {
    id: root

    width: 1024
    height: 540

    // Stands in for the window's test-page dialog: only its opening matters here.
    Popup {
        id: testPageDialog
        width: 100
        height: 100
    }

    TestCase {
        name: "UnsetWarningDialog"
        when: windowShown

        function createWarning() {
            var component = Qt.createComponent("qrc:/Qml/Dialogs/UnsetWarningDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            var dialog = createTemporaryObject(component, root, { testPageDialog: testPageDialog })
            verify(dialog !== null)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function cleanup() {
            testPageDialog.close()
            tryCompare(testPageDialog, "visible", false)
        }

        function test_texts() {
            var dialog = createWarning()
            compare(dialog.header.text, "Warning:")
            compare(dialog.contentItem.text, "Some offsets were left unset. These may want to be set before printing.")
            compare(dialog.width, 550)
            compare(dialog.height, 125)
        }

        function test_ignore_opens_the_test_page_dialog() {
            var dialog = createWarning()
            mouseClick(dialog.standardButton(Dialog.Ignore))
            tryCompare(dialog, "visible", false)
            tryCompare(testPageDialog, "visible", true)
        }

        function test_close_does_not() {
            var dialog = createWarning()
            mouseClick(dialog.standardButton(Dialog.Close))
            tryCompare(dialog, "visible", false)
            wait(50)
            verify(!testPageDialog.visible)
        }

        function test_escape_and_outside_presses_leave_it_open() {
            var dialog = createWarning()
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            verify(dialog.visible)
        }
    }
}
