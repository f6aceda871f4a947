// The firmdiag screen: button texts, status tile, the log rows' parts and colours, following
// and holding the newest entry, the filters, the read counts in tune mode and "Save Log".
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0
import qml.firmwarediag 1.0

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

    // The touch screen's keypad where the run has one (QL_KEYPAD), none otherwise: made
    // after the first frame, hidden until a field wants it, across the window's width and
    // above the title strip.
    function test_keypad() {
        var loader = item("keypadLoader")
        compare(loader.active, FIRMDiagKeypad.active)
        if (!FIRMDiagKeypad.active)
            return
        tryCompare(loader, "status", Loader.Ready)
        var panel = loader.item.panel
        verify(!panel.visible)
        compare(panel.width, window.width)
        verify(loader.z > item("windowControls").z)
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
            { tag: "found", line: "RFID TagFound EPC 1", message: "RFID TagFound EPC 1", colour: "green.base" },
            { tag: "pass", line: "Tach calibration Pass", message: "Tach calibration Pass", colour: "green.base" },
            { tag: "fail", line: "Cutter cycle Fail", message: "Cutter cycle Fail", colour: "red.base" },
            { tag: "found and fail", line: "Fail then Found", message: "Fail then Found", colour: "green.base" },
            { tag: "lower-case found", line: "tag found", message: "tag found", colour: "grey.darken4" },
            { tag: "blanks as written", line: "M4 idle: cover closed, solenoids 0000, cutter cycles 0",
              message: "M4 idle: cover closed, solenoids 0000, cutter cycles 0", colour: "grey.darken4" },
            { tag: "leading and doubled blanks", line: "  RFID read 4:  TagFail no tag in field",
              message: "  RFID read 4:  TagFail no tag in field", colour: "red.base" },
            { tag: "markup is text", line: "<b>bold</b> &amp;", message: "<b>bold</b> &amp;", colour: "grey.darken4" },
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
        compare(row.message.textFormat, Text.PlainText)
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
        compare(findChild(newest, "messageText").text, "line 120")
        verify(newest.y + newest.height >= view.contentY && newest.y < view.contentY + view.height)
    }

    function lines(from, to) {
        var result = []
        for (var i = from; i <= to; ++i)
            result.push("line " + i)
        return result
    }

    // The index of the row at the top of the view.
    function topRow(view) {
        return view.indexAt(10, view.contentY + 2)
    }

    // Drags the log's content down (back to older entries) with the mouse or a finger,
    // coming to rest before letting go, so that the view does not fly on (mouse events
    // carry a clock of their own, which only their delays move).
    function dragBack(view, how) {
        var x = view.width / 2
        var from = view.height / 4
        var touch = how === "touch" ? touchEvent(view) : null
        if (touch)
            touch.press(0, view, x, from).commit()
        else
            mousePress(view, x, from)
        for (var step = 1; step <= 10; ++step) {
            wait(16)
            if (touch)
                touch.move(0, view, x, from + step * view.height / 20).commit()
            else
                mouseMove(view, x, from + step * view.height / 20, 16, Qt.LeftButton)
        }
        wait(200)
        if (touch)
            touch.release(0, view, x, from + view.height / 2).commit()
        else
            mouseRelease(view, x, from + view.height / 2, Qt.LeftButton, Qt.NoModifier, 200)
        tryCompare(view, "moving", false)
    }

    function test_hold_and_newest_data() {
        return [{ tag: "mouse", how: "mouse" }, { tag: "touch", how: "touch" }]
    }

    function test_hold_and_newest(data) {
        var view = item("logView")
        var newestButton = item("newestButton")
        firmwareSays(lines(1, 120))
        tryVerify(function() { return view.atYEnd })
        verify(view.following)
        verify(!newestButton.visible)

        dragBack(view, data.how)
        verify(!view.atYEnd)
        verify(!view.following)
        verify(newestButton.visible)
        verify(newestButton.height >= 48)
        compare(newestButton.text, "Newest")

        // New lines leave the engineer where they are, for longer than the old 3 s jump.
        var contentY = view.contentY
        var top = topRow(view)
        verify(top > 0)
        for (var burst = 0; burst < 4; ++burst) {
            firmwareSays(lines(121 + burst * 20, 140 + burst * 20))
            wait(900)
        }
        compare(view.contentY, contentY)
        compare(topRow(view), top)
        verify(newestButton.visible)

        if (data.how === "mouse")
            mouseClick(newestButton)
        else
            touchEvent(newestButton).press(0, newestButton, 20, 20).commit().release(0, newestButton, 20, 20).commit()
        verify(view.following)
        tryVerify(function() { return view.atYEnd })
        verify(!newestButton.visible)
        firmwareSays(lines(201, 230))
        tryVerify(function() { return view.atYEnd })
        compare(findChild(view.itemAtIndex(view.count - 1), "messageText").text, "line 230")
    }

    function test_scroll_bar_holds() {
        var view = item("logView")
        var bar = item("logScrollBar")
        firmwareSays(lines(1, 120))
        tryVerify(function() { return view.atYEnd })
        // A finger can take it: as wide as a fingertip, its handle never shorter.
        verify(bar.width >= 32)
        verify(bar.minimumSize * view.height >= 47.9)
        mousePress(bar, bar.width / 2, bar.height / 4)
        verify(!view.following)
        mouseRelease(bar, bar.width / 2, bar.height / 4)
        verify(!view.atYEnd)
        verify(!view.following)
        verify(item("newestButton").visible)
        // Brought to the end by hand, the view follows again.
        mouseDrag(bar, bar.width / 2, bar.height * bar.position + 10, 0, bar.height)
        tryVerify(function() { return view.atYEnd })
        verify(view.following)
        verify(!item("newestButton").visible)
    }

    function test_filters() {
        var view = item("logView")
        var notice = item("logNotice")
        var chips = [item("filterAll"), item("filterRfid"), item("filterErrors")]
        compare(chips.map(function(chip) { return chip.text }), ["All lines", "RFID results", "Errors"])
        chips.forEach(function(chip) { verify(chip.height >= 48, chip.text) })
        verify(chips[0].checked)
        firmwareSays(["idle", "RFID read 1: TagFound EPC 1", "Cutter Fail", "RFID read 2: TagFail no tag", "SPI Error 3"])
        verify(!notice.visible)

        mouseClick(chips[1])
        tryCompare(view, "count", 2)
        verify(chips[1].checked && !chips[0].checked && !chips[2].checked)
        compare(notice.text, "3 lines hidden")
        compare(findChild(view.itemAtIndex(1), "messageText").text, "RFID read 2: TagFail no tag")
        // New lines go through the filter as they come.
        verify(firmware.write("idle\nRFID read 3: TagFound EPC 3\n"))
        tryCompare(view, "count", 3)
        compare(notice.text, "4 lines hidden")

        mouseClick(chips[2])
        tryCompare(view, "count", 3)
        compare(notice.text, "4 lines hidden")
        compare(findChild(view.itemAtIndex(0), "messageText").text, "Cutter Fail")

        mouseClick(chips[0])
        tryCompare(view, "count", 7)
        verify(!notice.visible)
    }

    function test_tune_read_counts() {
        var button = item("tuneModeButton")
        var stats = item("tuneReadStats")
        var reads = item("tuneReadsText")
        var rate = item("recentRateText")
        verify(!stats.visible)
        firmwareSays(["RFID read 1: TagFound EPC 1"])

        mouseClick(button)
        verify(stats.visible)
        compare(reads.text, "No reads yet")
        compare(rate.text, "")
        // One chunk: every result counts, not only the newest.
        firmwareSays(["RFID read 2: TagFound EPC 2", "idle", "RFID read 3: TagFail no tag", "RFID read 4: TagFound EPC 4"])
        compare(reads.text, "2 of 3 reads found")
        compare(rate.text, "Last 3 reads: 67 % found")

        var results = []
        for (var i = 0; i < 60; ++i)
            results.push(i < 20 ? "TagFail" : "TagFound")
        firmwareSays(results)
        compare(reads.text, "42 of 63 reads found")
        compare(rate.text, "Last 50 reads: 80 % found")

        mouseClick(button)
        verify(!stats.visible)
        mouseClick(button)
        compare(reads.text, "No reads yet")
    }

    function test_save_log() {
        firmwareSays(["M4 idle: cover closed, solenoids 0000, cutter cycles 0", "RFID read 4: TagFail no tag in field"])
        var message = item("saveLogMessage")
        compare(message.text, "")
        mouseClick(item("saveLogButton"))
        var text = message.text
        var path = text.replace(/^Log saved to (\S+) \(2 lines\); no VEVE drive with a QA folder$/, "$1")
        verify(path !== text, text)
        compare(path.indexOf(logFolder + "/firmdiag_"), 0)
        compare(firmware.readFile(path), controller.devOutput.join("\n") + "\n")
    }
}
