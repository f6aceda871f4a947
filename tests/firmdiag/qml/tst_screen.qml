// The firmdiag screen: button texts, status tile, and the log rows' split and colours.
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

TestCase {
    id: testCase
    name: "FirmDiagScreen"

    property var window: null
    property var controller: null

    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        controller = findChild(window, "firmDiagControllerClass")
        verify(controller)
        tryVerify(function() { return window.active || window.visible })
    }

    function cleanup() {
        window.destroy()
        window = null
        controller = null
        wait(0)
    }

    function item(name) {
        var found = findChild(window.contentItem, name)
        verify(found, name)
        return found
    }

    // Writes firmware lines and waits until the log holds them all.
    function firmwareSays(lines) {
        var before = controller.devOutput.length
        verify(firmware.write(lines.join("\n") + "\n"))
        tryCompare(controller.devOutput, "length", before + lines.length)
        tryCompare(item("logView"), "count", controller.devOutput.length)
    }

    function rowOf(index) {
        var view = item("logView")
        view.positionViewAtIndex(index, ListView.Contain)
        var row = view.itemAtIndex(index)
        verify(row, "row " + index)
        return {
            stamp: findChild(row, "stampText"),
            colon: findChild(row, "colonText"),
            message: findChild(row, "messageText")
        }
    }

    function test_window() {
        compare(window.title, "FirmwareDiag")
        compare(window.minimumWidth, 1024)
        compare(window.minimumHeight, 540)
    }

    function test_palette_shades_differ() {
        // The colour checks below can only fail if the shades they compare differ.
        var shades = [QLColorPalette.green.base, QLColorPalette.green.darken1, QLColorPalette.red.base,
                      QLColorPalette.red.darken1, QLColorPalette.grey.darken1, QLColorPalette.grey.darken4]
        for (var i = 0; i < shades.length; ++i)
            for (var j = i + 1; j < shades.length; ++j)
                verify(!Qt.colorEqual(shades[i], shades[j]), i + " and " + j)
    }

    function test_tune_mode_button_and_tile() {
        var button = item("tuneModeButton")
        var tile = item("statusTile")
        var statusText = item("statusText")

        compare(controller.tuneMode, false)
        compare(button.text, "Tune Mode ON")
        verify(button.highlighted)
        verify(Qt.colorEqual(tile.color, QLColorPalette.grey.darken4))
        verify(!statusText.visible)

        // Out of tune mode a tag result leaves the tile grey and empty.
        firmwareSays(["RFID read 1: TagFound"])
        compare(controller.rfidTagRead, true)
        verify(Qt.colorEqual(tile.color, QLColorPalette.grey.darken4))
        verify(!statusText.visible)

        mouseClick(button)
        compare(controller.tuneMode, true)
        compare(button.text, "Tune Mode OFF")
        verify(!button.highlighted)
        // The last result seen before, with the status text cleared.
        verify(Qt.colorEqual(tile.color, QLColorPalette.green.darken1))
        verify(statusText.visible)
        compare(statusText.text, "")

        firmwareSays(["RFID read 2: TagFail no tag"])
        verify(Qt.colorEqual(tile.color, QLColorPalette.red.darken1))
        compare(statusText.text, "Read FAILED")
        compare(item("statusIcon").iconSource, QLIconPalette.cancelIcon)
        firmwareSays(["RFID read 3: TagFound EPC 1"])
        verify(Qt.colorEqual(tile.color, QLColorPalette.green.darken1))
        compare(statusText.text, "Read SUCCESS")
        compare(item("statusIcon").iconSource, QLIconPalette.checkMarkIcon)

        mouseClick(button)
        compare(controller.tuneMode, false)
        compare(button.text, "Tune Mode ON")
        verify(Qt.colorEqual(tile.color, QLColorPalette.grey.darken4))
        verify(!statusText.visible)
    }

    function test_tile_red_before_any_result() {
        mouseClick(item("tuneModeButton"))
        verify(Qt.colorEqual(item("statusTile").color, QLColorPalette.red.darken1))
    }

    function test_row_colours_data() {
        return [
            { tag: "found", line: "RFID TagFound EPC 1", message: "RFIDTagFoundEPC1", colour: "green.base" },
            { tag: "pass", line: "Tach calibration Pass", message: "TachcalibrationPass", colour: "green.base" },
            { tag: "fail", line: "Cutter cycle Fail", message: "CuttercycleFail", colour: "red.base" },
            { tag: "found and fail", line: "Fail then Found", message: "FailthenFound", colour: "green.base" },
            { tag: "lower-case found", line: "tag found", message: "tagfound", colour: "grey.darken4" },
            { tag: "words run together", line: "Tag read ok", message: "Tagreadok", colour: "grey.darken4" },
            { tag: "carriage return", line: "idle\r", message: "idle\r", colour: "grey.darken4" },
        ]
    }

    function test_row_colours(data) {
        firmwareSays([data.line])
        var row = rowOf(controller.devOutput.length - 1)
        verify(/^\d{1,2}:\d\d:\d\d$/.test(row.stamp.text), row.stamp.text)
        verify(Qt.colorEqual(row.stamp.color, QLColorPalette.grey.darken1))
        compare(row.colon.text, ":")
        verify(row.colon.font.bold)
        compare(row.message.text, data.message)
        var parts = data.colour.split(".")
        verify(Qt.colorEqual(row.message.color, QLColorPalette[parts[0]][parts[1]]),
               row.message.color + " is not " + data.colour)
    }

    function test_log_follows_newest_entry() {
        var view = item("logView")
        var lines = []
        for (var i = 1; i <= 120; ++i)
            lines.push("line " + i)
        firmwareSays(lines)
        tryVerify(function() { return view.atYEnd })
        var newest = view.itemAtIndex(view.count - 1)
        verify(newest)
        compare(findChild(newest, "messageText").text, "line120")
        verify(newest.y + newest.height >= view.contentY && newest.y < view.contentY + view.height)
    }
}
