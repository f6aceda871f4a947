import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// The language choice of the desktop settings: each language under its own name, and a
// choice that turns the window's texts (QML, JavaScript and the link's C++ messages) at once.
DesktopWindowCase {
    name: "LanguageChoice"

    // The first item under `item` that `test` accepts.
    function findItem(item, test) {
        if (!item)
            return null
        if (test(item))
            return item
        var children = item.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findItem(children[i], test)
            if (found)
                return found
        }
        return null
    }

    function test_choiceTurnsTheWindow_data() {
        return [
            { tag: "es", index: 1, save: "GUARDAR", tab: "Desplazamientos de cabezal", notConnected: "La impresora no está conectada" },
            { tag: "zh_CN", index: 2, save: "保存", tab: "打印头偏移", notConnected: "打印机未连接" },
            { tag: "en", index: 0, save: "SAVE", tab: "Head Offsets", notConnected: "The printer is not connected" },
        ]
    }

    function test_choiceTurnsTheWindow(data) {
        createWindow({}, "VKZM0001")
        var popup = part("settingsPopup")
        openPopup(popup)
        var choice = findItem(popup.contentItem, function(item) { return item.objectName === "languageChoice" })
        verify(choice)
        compare(choice.count, 3)
        compare([choice.textAt(0), choice.textAt(1), choice.textAt(2)], ["English", "Español", "简体中文"])
        compare(choice.currentIndex, 0)

        choice.activated(data.index)
        compare(stationLanguage.language, data.tag)
        compare(choice.currentIndex, data.index)
        verify(findByText(popup.contentItem, data.save), data.save)
        verify(findItem(window.contentItem, function(item) { return item.text === data.tab && item.visible }), data.tab)

        // A message the link builds in C++ comes in the chosen language too.
        testSupport.stopDaemon()
        var link = part("serialCommunicationClass")
        tryVerify(function() { return link.status === "Not Connected" }, 10000)
        link.setDeviceValue(SerialCommunicationEnums.SERIALNUMBER, "VKZM0002")
        tryVerify(function() { return link.error.indexOf(data.notConnected) === 0 }, 5000, link.error)
        stationLanguage.choose("en")
    }
}
