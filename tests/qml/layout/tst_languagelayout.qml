import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import "qrc:/Qml/Operators/OperatorRules.js" as OperatorRules

// The window in another language (the pseudo-language, whose texts are 40% longer than
// English, or a real one): on every tab and in every dialog each text on show fits its box
// (nothing cut, elided by accident or running out of its box or the window).
TestCase {
    name: "LanguageLayout"
    when: windowShown

    property var window: null
    // Texts looked at by the last check: a check that saw none proves nothing.
    property int textsSeen: 0
    readonly property string windowName: testSupport.env("LAYOUT_WINDOW")
    readonly property bool quillonMax: testSupport.env("QL_MODEL") === "QuillonMax"
    readonly property var page: window ? part(quillonMax ? "pageMain" : "pageZepraMardel") : null

    function part(id) {
        var object = testSupport.byId(window, id)
        verify(object !== null, "no object with the id " + id)
        return object
    }

    function initTestCase() {
        verify(testSupport.startPrinter(["--model", testSupport.env("QL_MODEL")]))
        if (windowName === "main") {
            var state = testSupport.tempPath + "/maintenance-state.json"
            verify(testSupport.writeFile(state, "{}"))
            testSupport.setEnv("QL_MAINTENANCE_STATE", state)
            testSupport.setEnv("QL_MAINTENANCE_LOG", testSupport.tempPath + "/maintenance-calls.log")
        }
        var component = Qt.createComponent("qrc:/Qml/" + windowName + ".qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        var link = part("serialCommunicationClass")
        tryVerify(function() { return link.serialNumber !== "" && link.status === "1" }, 10000)
        // The language really is not English.
        compare(tabs().length, quillonMax ? 8 : 4)
        verify(tabs()[0].text !== "Head Offsets", tabs()[0].text)
    }

    function cleanupTestCase() {
        window.destroy()
        wait(0)
        testSupport.stopPrinter()
    }

    function isText(item) {
        return item.truncated !== undefined && item.lineCount !== undefined && item.wrapMode !== undefined
    }

    // Where the text's lines are drawn, in the item's own coordinates, and the room its
    // box gives them (its size less its padding).
    function drawnBox(text) {
        var left = text.leftPadding || 0
        var top = text.topPadding || 0
        var room = { width: text.width - left - (text.rightPadding || 0),
                     height: text.height - top - (text.bottomPadding || 0) }
        var x = left
        if (text.horizontalAlignment === Text.AlignHCenter)
            x += (room.width - text.contentWidth) / 2
        else if (text.horizontalAlignment === Text.AlignRight)
            x += room.width - text.contentWidth
        var y = top
        if (text.verticalAlignment === Text.AlignVCenter)
            y += (room.height - text.contentHeight) / 2
        else if (text.verticalAlignment === Text.AlignBottom)
            y += room.height - text.contentHeight
        return { x: x, y: y, width: text.contentWidth, height: text.contentHeight, room: room }
    }

    // The problems of the texts on show under `item`: cut, or out of their own box or
    // out of the box that holds them (a button, a frame, a cell).
    function textProblems(item, found) {
        found = found || []
        if (!item || !item.visible || item.opacity === 0)
            return found
        if (isText(item) && String(item.text).trim() !== "" && item.width > 0 && item.height > 0) {
            ++textsSeen
            var name = "\"" + String(item.text).replace(/\n/g, "\\n") + "\""
            if (item.truncated)
                found.push(name + " is cut")
            var box = drawnBox(item)
            if (box.width > box.room.width + 2 && item.wrapMode === Text.NoWrap)
                found.push(name + " is wider than its box (" + Math.round(box.width) + " > " + Math.round(box.room.width) + ")")
            if (box.height > box.room.height + 2)
                found.push(name + " is taller than its box (" + Math.round(box.height) + " > " + Math.round(box.room.height) + ")")
            var holder = item.parent
            // A control's label is checked against the control, not its content item.
            while (holder && holder.parent && holder.width === item.width && holder.height === item.height)
                holder = holder.parent
            if (holder && holder.width > 0) {
                var at = item.mapToItem(holder, box.x, box.y)
                if (at.x < -2 || at.x + box.width > holder.width + 2)
                    found.push(name + " runs out of its holder sideways (" + Math.round(at.x) + " to "
                               + Math.round(at.x + box.width) + " in " + Math.round(holder.width) + ")")
            }
        }
        // Whatever shows a text (a text, a button) stays inside the window.
        if (typeof item.text === "string" && item.text.trim() !== "" && item.width > 0 && window) {
            var scene = item.mapToItem(null, 0, 0)
            if (scene.x < -2 || scene.x + item.width > window.width + 2)
                found.push("\"" + item.text + "\" runs out of the window (" + Math.round(scene.x) + " to "
                           + Math.round(scene.x + item.width) + " in " + window.width + ")")
        }
        var children = item.children || []
        for (var i = 0; i < children.length; ++i)
            textProblems(children[i], found)
        return found
    }

    // The page's tabs, left to right.
    function tabs(item, found) {
        found = found || []
        item = item || page
        if (String(item).indexOf("PageTab_QMLTYPE") === 0)
            found.push(item)
        var children = item.children || []
        for (var i = 0; i < children.length; ++i)
            tabs(children[i], found)
        return found.sort(function(a, b) { return a.x - b.x })
    }

    // Each tab with the header and the band around it.
    function test_tabs_data() {
        var names = quillonMax ? ["headOffsets", "cutterOffsets", "darkness", "usbTests", "diagnostics",
                                  "misc", "calibration", "checklist"]
                               : ["headOffsets", "darkness", "misc", "checklist"]
        return names.map(function(name, i) { return { tag: name, index: i } })
    }

    function test_tabs(data) {
        page.tabSwitch(tabs()[data.index])
        wait(50)
        textsSeen = 0
        var problems = textProblems(window.contentItem)
        verify(textsSeen > 20, textsSeen)
        verify(problems.length === 0, "\n" + problems.join("\n"))
    }

    // The notice a scan leaves above everything.
    function test_scanNotice() {
        var notice = part("operatorScans").notice
        notice.show(OperatorRules.ignoredScan(), true)
        tryVerify(function() { return notice.visible }, 5000)
        textsSeen = 0
        var problems = textProblems(notice.contentItem || notice)
        verify(textsSeen > 0)
        verify(problems.length === 0, "\n" + problems.join("\n"))
    }

    function test_dialogs_data() {
        var dialogs = ["mainErrorDialog", "shipDialog", "testPageDialog", "unsetWarningDialog", "shipWaitDialog",
                       "badgePrompt", "labelWarningDialog"]
        if (windowName === "mainEmbedded")
            dialogs.push("cycleCutterDialog")
        else
            dialogs = dialogs.concat(["settingsPopup", "ethernetTestDialog", "unshipDialog", "updateDialog",
                                      "progressBarDialog"])
        return dialogs.map(function(id) { return { tag: id } })
    }

    function test_dialogs(data) {
        var scans = part("operatorScans")
        var dialog = scans[data.tag] || part(data.tag)
        // The operator's dialogs as a press and a scan open them, with their own texts.
        if (data.tag === "badgePrompt")
            dialog.dialogDescription = OperatorRules.badgePrompt(OperatorRules.shipActionName(true, false))
        if (data.tag === "labelWarningDialog") {
            var serial = part("serialCommunicationClass").serialNumber
            scans.checkLabel(serial.slice(0, -1) + (serial.slice(-1) === "9" ? "8" : "9"))
        }
        if (data.tag === "mainErrorDialog")
            dialog.dialogDescription = part("serialCommunicationClass").error
                    || "Ţĥé ƥŕíñţéŕ íš ñóţ ćóññéćţéđ: ñóţĥíñĝ ŵáš šéñţ ţó íţ. Ţŕý áĝáíñ óñćé ţĥé ƀáñđ šĥóŵš ţĥé ƥŕíñţéŕ'š šţáţúš. ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"
        if (!dialog.opened)
            dialog.open()
        tryVerify(function() { return dialog.opened }, 5000)
        wait(50)
        textsSeen = 0
        var problems = textProblems(dialog.contentItem)
        if (dialog.header)
            problems = problems.concat(textProblems(dialog.header))
        if (dialog.footer)
            problems = problems.concat(textProblems(dialog.footer))
        verify(textsSeen > 0 || data.tag === "shipWaitDialog", textsSeen)
        dialog.close()
        tryVerify(function() { return !dialog.visible }, 5000)
        verify(problems.length === 0, "\n" + problems.join("\n"))
    }
}
