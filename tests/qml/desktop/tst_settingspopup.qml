import QtQuick 2.12
import QtTest 1.2

// The settings popup of the desktop window: the two update sources, SAVE and the
// file chooser's path.
DesktopWindowCase {
    name: "SettingsPopup"

    function test_save_sends_both_values_in_order_data() {
        return [
            { tag: "both set", url: "http://10.20.0.5/updates", path: "/home/qa/ZepraMax_Update_2.2.2.tar.xz" },
            { tag: "empty path", url: "http://10.20.0.5/updates", path: "" },
            { tag: "both empty", url: "", path: "" },
        ]
    }

    function test_save_sends_both_values_in_order(data) {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        openPopup(popup)
        compare(popup.baseUrlField.textValue, "https://updates.example.com/qlprinters")
        compare(popup.absolutePathField.textValue, "")
        popup.baseUrlField.textValue = data.url
        popup.absolutePathField.textValue = data.path
        click(findByText(popup.contentItem, "SAVE"))
        compare(calls(), ["setAbsoluteUpdatePath\t" + data.path, "setBaseUpdateURL\t" + data.url])
        compare(part("printerMaintenanceClass").absoluteUpdatePath, data.path)
        compare(part("printerMaintenanceClass").baseUpdateURL, data.url)
        verify(popup.opened)
        // Unchanged values are sent again.
        click(findByText(popup.contentItem, "SAVE"))
        compare(calls().length, 4)
        click(findByText(popup.contentItem, "CLOSE"))
        tryCompare(popup, "visible", false, 5000)
    }

    function test_menu_opens_the_settings() {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        var menuBar = part("mainMenuBar")
        compare(menuBar.menuAt(0).title, "File")
        menuBar.menuAt(0).itemAt(0).action.trigger()
        tryCompare(popup, "opened", true, 5000)
        compare(popup.width, window.width / 1.25)
        compare(popup.height, window.height / 1.5)
    }

    function test_close_mark_and_escape_close_it() {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        openPopup(popup)
        mouseClick(findByObjectName(popup.contentItem, "closeMark"))
        tryCompare(popup, "visible", false, 5000)
        openPopup(popup)
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "visible", false, 5000)
        compare(calls(), [])
    }

    function findByObjectName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByObjectName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_file_url_to_path_data() {
        return [
            { tag: "Linux path", url: "file:///home/user/update.tar.xz", path: "/home/user/update.tar.xz" },
            { tag: "drive letter", url: "file:///D:/x.tar.xz", path: "D:/x.tar.xz" },
            { tag: "drive letter, lower case", url: "file:///c:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz",
              path: "c:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz" },
            { tag: "escaped blank", url: "file:///home/qa/my%20updates/u.tar.xz", path: "/home/qa/my updates/u.tar.xz" },
            { tag: "network share", url: "file://server/share/u.tar.xz", path: "//server/share/u.tar.xz" },
        ]
    }

    function test_file_url_to_path(data) {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        compare(popup.localPathFromUrl(data.url), data.path)
        openPopup(popup)
        popup.takeChosenFile(Qt.resolvedUrl(data.url))
        compare(popup.absolutePathField.textValue, data.path)
        // Nothing is saved until SAVE.
        compare(calls(), [])
        compare(part("printerMaintenanceClass").absoluteUpdatePath, "")
    }

    function test_file_chooser() {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        compare(popup.fileDialog, null)
        popup.openFileDialog()
        compare(popup.fileDialog.title, "Please choose a file")
        compare(String(popup.fileDialog.folder), String(popup.fileDialog.shortcuts.home))
        popup.fileDialog.close()
    }
}
