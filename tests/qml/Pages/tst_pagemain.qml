import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0
import "qrc:/Qml/Pages/PageRules.js" as Rules

// The QuillonMax page in the embedded window, against a daemon peer, the fake bridge and
// the fake outside programs.
PageTestCase {
    id: testCase
    name: "PageMain"
    pageId: "pageMain"
    configReply: "R,SERIALNUMBER,VKQM24110037\nR,SOFTWAREVERSION,2.1.0-14-g3f2a1c\nR,FIRMWAREVERSION,4.7.2\n"
        + "R,BACKSTOP,3310\nR,BACKSTOP2,872\nR,HORIZONTALOFFSET,2\nR,HORIZONTALOFFSET2,1\n"
        + "R,GAPOFFSET,9250\nR,GAPOFFSET2,3850\nR,BLACKMARKOFFSET,9410\nR,BLACKMARKOFFSET2,4110\n"
        + "R,NOTCHEDOFFSET,9330\nR,NOTCHEDOFFSET2,4040\nR,HEATOFFSET,1\nR,HEATOFFSET2,-1\nR,SHIP,0\nR,STATUS,1\n"

    readonly property var tabSections: [
        ["headOffsetsTab", "headOffsetsSection"], ["cutterOffsetsTab", "cutterOffsetsSection"],
        ["darknessTab", "darknessSection"], ["usbTestsTab", "usbTestsSection"],
        ["diagnosticsTab", "diagnosticsSection"], ["miscTab", "miscSection"],
        ["calibrationTab", "calibrationSection"], ["checklistTab", "checklistSection"]
    ]

    function init() {
        startWindow()
    }

    function cleanup() {
        stopWindow()
    }

    function test_tabs_show_one_section_data() {
        return tabSections.map(function(pair) { return { tag: pair[0], tab: pair[0], section: pair[1] } })
    }

    function test_tabs_show_one_section(data) {
        // From a tab other than the target, so the switch really happens (and once more
        // from the same tab, which keeps it active).
        showTab(data.tab === "miscTab" ? "headOffsetsTab" : "miscTab")
        showTab(data.tab)
        showTab(data.tab)
        for (var i = 0; i < tabSections.length; ++i) {
            var isTarget = tabSections[i][0] === data.tab
            compare(part(tabSections[i][1]).visible, isTarget, tabSections[i][1])
            compare(part(tabSections[i][0]).testsShowing, isTarget, tabSections[i][0])
            var y = part(tabSections[i][0]).y
            verify(isTarget ? y === 1 : (y === 6 || y === 7), tabSections[i][0] + " at " + y)
            compare(part(tabSections[i][0]).border.width, isTarget ? 1 : 0)
        }
        verify(band().visible)
        compare(part("shipBar").visible, data.tab === "checklistTab")
    }

    function test_starts_on_head_offsets() {
        compare(page().activeTab, part("headOffsetsTab"))
        verify(part("headOffsetsSection").visible)
        compare(part("headOffsetsTab").y, 3)
        compare(part("cutterOffsetsTab").y, 7)
    }

    // Print through every one of the page's four print buttons; the warning comes first
    // when an offset field (not a darkness field) holds a value that was not sent.
    function test_unset_offsets_warning_data() {
        return [
            { tag: "Start to Head 1 edited", tab: "headOffsetsTab", box: "headGroup", field: 1, text: "3320", warning: true },
            { tag: "Head 1 to Head 2 edited", tab: "headOffsetsTab", box: "headGroup", field: 2, text: "880", warning: true },
            { tag: "Horizontal Head 2 edited", tab: "headOffsetsTab", box: "horizontalGroup", field: 2, text: "4", warning: true },
            { tag: "Notched Head 2 edited", tab: "cutterOffsetsTab", box: "notchedGroup", field: 2, text: "4000", warning: true },
            { tag: "darkness Head 1 edited", tab: "darknessTab", box: "darknessGroup", field: 1, text: "3", warning: false },
            { tag: "darkness Head 2 edited", tab: "darknessTab", box: "darknessGroup", field: 2, text: "-3", warning: false },
            { tag: "nothing edited", box: "", warning: false }
        ]
    }

    function test_unset_offsets_warning(data) {
        if (data.box !== "") {
            showTab(data.tab)
            var field = data.field === 1 ? part(data.box).textField1 : part(data.box).textField2
            field.textValue = data.text
            verify((data.field === 1 ? part(data.box).setButton1 : part(data.box).setButton2).enabled)
        }
        var printButtons = [["headOffsetsTab", "headOffsetsSection"], ["cutterOffsetsTab", "cutterOffsetsSection"],
                            ["darknessTab", "darknessSection"], ["checklistTab", "shipBar"]]
        for (var i = 0; i < printButtons.length; ++i) {
            showTab(printButtons[i][0])
            compare(page().isUnset(), data.warning)
            clickButton(part(printButtons[i][1]), "Print Test Page")
            var shown = data.warning ? "unsetWarningDialog" : "testPageDialog"
            tryVerify(function() { return dialog(shown).visible }, 3000, printButtons[i][0])
            compare(openDialogs(), [shown])
            dialog(shown).close()
            tryVerify(function() { return openDialogs().length === 0 }, 3000)
        }
    }

    function test_set_clears_the_warning() {
        part("headGroup").textField1.textValue = "3320"
        verify(page().isUnset())
        mouseClick(part("headGroup").setButton1)
        expectRequests(["^XSET,BACKSTOP,3320"])
        replyAndWait("R,BACKSTOP,3320\n", "backstop", "3320")
        verify(!page().isUnset())
    }

    // Typing is held to an optional minus and one digit 0..3, and so are the step buttons.
    function test_darkness_restriction() {
        showTab("darknessTab")
        var fields = [part("darknessGroup").textField1, part("darknessGroup").textField2]
        for (var i = 0; i < fields.length; ++i) {
            var input = fields[i].textField
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Minus)
            keysDelivered()
            compare(fields[i].textValue, "-")
            keyClick(Qt.Key_4)
            keysDelivered()
            compare(fields[i].textValue, "-", "a 4 after the minus is refused")
            keyClick(Qt.Key_3)
            keysDelivered()
            compare(fields[i].textValue, "-3")
            keyClick(Qt.Key_2)
            keysDelivered()
            compare(fields[i].textValue, "-3", "a second digit is refused")
        }
        // The step buttons stop at the limits too: Head 2 reads -1 from the printer, -3
        // gives -3, and +3 three times gives 0, 3 and 3; SET sends the 3.
        part("darknessGroup").textField2.textValue = "-1"
        var setter2 = part("darknessGroup").textField2.parent
        clickButton(setter2, "-3")
        compare(part("darknessGroup").textField2.textValue, "-3")
        clickButton(setter2, "+3")
        clickButton(setter2, "+3")
        compare(part("darknessGroup").textField2.textValue, "3")
        clickButton(setter2, "+3")
        clickButton(setter2, "+1")
        compare(part("darknessGroup").textField2.textValue, "3")
        compare(pageRequests(), [], "stepping sends nothing")
        mouseClick(part("darknessGroup").setButton2)
        expectRequests(["^XSET,HEATOFFSET2,3"])
        // A darkness beyond the range from the printer: a step brings it back, never further.
        replyAndWait("R,HEATOFFSET,7\n", "heatOffset", "7")
        var setter1 = part("darknessGroup").textField1.parent
        verify(!part("darknessGroup").setButton1.enabled, "7 is not sent back")
        clickButton(setter1, "+1")
        compare(part("darknessGroup").textField1.textValue, "7")
        clickButton(setter1, "-1")
        compare(part("darknessGroup").textField1.textValue, "3")
    }

    function test_offset_rows_send_their_types_data() {
        return [
            { tag: "Start to Head 1", tab: "headOffsetsTab", box: "headGroup", field: 1, name: "BACKSTOP" },
            { tag: "Head 1 to Head 2", tab: "headOffsetsTab", box: "headGroup", field: 2, name: "BACKSTOP2" },
            { tag: "Horizontal Head 1", tab: "headOffsetsTab", box: "horizontalGroup", field: 1, name: "HORIZONTALOFFSET" },
            { tag: "Horizontal Head 2", tab: "headOffsetsTab", box: "horizontalGroup", field: 2, name: "HORIZONTALOFFSET2" },
            { tag: "Continuous Head 1", tab: "cutterOffsetsTab", box: "continuousGroup", field: 1, name: "GAPOFFSET" },
            { tag: "Continuous Head 2", tab: "cutterOffsetsTab", box: "continuousGroup", field: 2, name: "GAPOFFSET2" },
            { tag: "Black Mark Head 1", tab: "cutterOffsetsTab", box: "blackMarkGroup", field: 1, name: "BLACKMARKOFFSET" },
            { tag: "Black Mark Head 2", tab: "cutterOffsetsTab", box: "blackMarkGroup", field: 2, name: "BLACKMARKOFFSET2" },
            { tag: "Notched Head 1", tab: "cutterOffsetsTab", box: "notchedGroup", field: 1, name: "NOTCHEDOFFSET" },
            { tag: "Notched Head 2", tab: "cutterOffsetsTab", box: "notchedGroup", field: 2, name: "NOTCHEDOFFSET2" },
            { tag: "Darkness Head 1", tab: "darknessTab", box: "darknessGroup", field: 1, name: "HEATOFFSET" },
            { tag: "Darkness Head 2", tab: "darknessTab", box: "darknessGroup", field: 2, name: "HEATOFFSET2" }
        ]
    }

    // Each row steps by its own sizes and SET sends its own message type.
    function test_offset_rows_send_their_types(data) {
        showTab(data.tab)
        var box = part(data.box)
        var field = data.field === 1 ? box.textField1 : box.textField2
        var steps = data.field === 1 ? [box.intervalVal1, box.intervalVal2] : [box.intervalVal3, box.intervalVal4]
        var start = Number(field.textValue)
        clickButton(field.parent, "+" + steps[0])
        clickButton(field.parent, "-" + steps[1])
        var expected = String(withinLimits(withinLimits(start + Number(steps[0]), box) - Number(steps[1]), box))
        compare(field.textValue, expected)
        mouseClick(data.field === 1 ? box.setButton1 : box.setButton2)
        expectRequests(["^XSET," + data.name + "," + expected])
    }

    function test_step_sizes() {
        showTab("cutterOffsetsTab")
        showTab("darknessTab")
        var expected = { headGroup: ["10", "1"], horizontalGroup: ["3", "1"], continuousGroup: ["20", "2"],
                         blackMarkGroup: ["20", "2"], notchedGroup: ["20", "2"], darknessGroup: ["3", "1"] }
        for (var id in expected) {
            var box = part(id)
            compare([box.intervalVal1, box.intervalVal2, box.intervalVal3, box.intervalVal4],
                    expected[id].concat(expected[id]), id)
            verify(box.displaySecondSetter, id)
        }
    }

    function test_solenoid_interlock() {
        verify(testSupport.startBridge())
        showTab("diagnosticsTab")
        var first = part("solenoid1Test"), second = part("solenoid2Test")
        var before = testSupport.bridgeCalls().length

        mouseClick(first.testButtonId)
        verify(page().isSolenoid1Engaged)
        compare(first.testButtonId.text, "Disengage")
        compare(first.textDescript, "Press to disengage solenoid 1")
        verify(!second.testButtonId.enabled, "solenoid 2 is locked while 1 is engaged")
        mouseClick(first.testButtonId)
        verify(second.testButtonId.enabled)
        compare(first.testButtonId.text, "Engage")

        mouseClick(second.testButtonId)
        verify(!first.testButtonId.enabled, "solenoid 1 is locked while 2 is engaged")
        compare(second.textDescript, "Press to disengage solenoid 2")
        mouseClick(second.testButtonId)
        verify(first.testButtonId.enabled)

        tryVerify(function() { return testSupport.bridgeCalls().length >= before + 8 }, 5000)
        compare(testSupport.bridgeCalls().slice(before), [
            "sendMCCMessage 2 41 1", "sendMCCMessage 2 43 1", "sendMCCMessage 2 41 0", "sendMCCMessage 2 43 0",
            "sendMCCMessage 2 42 1", "sendMCCMessage 2 44 1", "sendMCCMessage 2 42 0", "sendMCCMessage 2 44 0"])
    }

    // A solenoid engaged before the printer reports an error can still be released.
    function test_engaged_solenoid_can_be_released_when_not_ready() {
        verify(testSupport.startBridge())
        showTab("diagnosticsTab")
        var first = part("solenoid1Test"), second = part("solenoid2Test")
        mouseClick(first.testButtonId)
        replyAndWait("R,STATUS,7\n", "status", "7")
        verify(first.enabled)
        verify(!second.enabled)
        var before = testSupport.bridgeCalls().length
        mouseClick(first.testButtonId)
        verify(!page().isSolenoid1Engaged)
        tryVerify(function() { return testSupport.bridgeCalls().length >= before + 2 }, 5000)
        compare(testSupport.bridgeCalls().slice(before), ["sendMCCMessage 2 41 0", "sendMCCMessage 2 43 0"])
        verify(!first.enabled, "released, the box follows the printer's state again")
    }

    function test_cycle_cutter_opens_its_dialog() {
        showTab("diagnosticsTab")
        mouseClick(part("cycleCutterTest").testButtonId)
        tryVerify(function() { return dialog("cycleCutterDialog").visible }, 3000)
        dialog("cycleCutterDialog").close()
    }

    function test_cutter_cover_test_data() {
        return [ { tag: "printer ready", status: "1" }, { tag: "printer not ready", status: "7" } ]
    }

    // The button follows the switch while the test runs, whatever the printer's status.
    function test_cutter_cover_test(data) {
        verify(testSupport.startBridge())
        replyAndWait("R,STATUS," + data.status + "\n", "status", data.status)
        showTab("miscTab")
        var box = part("cutterCoverTest")
        var button = box.testButtonId
        verify(box.enabled)
        compare(button.text, "Begin Test")
        compare(String(button.buttonColor), String(QLColorPalette.grey.darken3))

        verify(testSupport.setBridgeCover(false))
        mouseClick(button)
        verify(part("cutterCoverTimer").running)
        tryCompare(button, "text", "Switch Engaged", 5000)
        compare(String(button.buttonColor), String(QLColorPalette.green.base))
        tryVerify(function() { return testSupport.bridgeCalls().indexOf("sendMCCMessage 2 57 1") >= 0 }, 3000,
                  "the test asks the cover's state")

        verify(testSupport.setBridgeCover(true))
        tryCompare(button, "text", "Switch Disengaged", 5000)
        compare(String(button.buttonColor), String(QLColorPalette.red.base))

        mouseClick(button)
        verify(!part("cutterCoverTimer").running)
        compare(button.text, "Begin Test")
        compare(String(button.buttonColor), String(QLColorPalette.grey.darken3))
        // Stopped, a cover report no longer changes the button.
        verify(testSupport.setBridgeCover(false))
        wait(300)
        compare(button.text, "Begin Test")
    }

    function test_calibration_lockout_data() {
        return [
            { tag: "Ribbon Sensor", box: "ribbonSensorTest", bridge: "sendMCCMessage 2 60 1", lockout: true },
            { tag: "Supply Sensor", box: "supplySensorTest", bridge: "sendMCCMessage 2 61 1", lockout: true },
            { tag: "Reset Supply Sensor", box: "resetSupplySensorTest", bridge: "", lockout: false }
        ]
    }

    function test_calibration_lockout(data) {
        verify(testSupport.startBridge())
        showTab("calibrationTab")
        var boxes = ["ribbonSensorTest", "supplySensorTest", "resetSupplySensorTest"]
        mouseClick(part(data.box).testButtonId)
        compare(page().calibrating, data.lockout)
        for (var i = 0; i < boxes.length; ++i)
            compare(part(boxes[i]).testButtonId.enabled, !data.lockout, boxes[i])
        if (data.lockout) {
            tryVerify(function() { return testSupport.bridgeCalls().indexOf(data.bridge) >= 0 }, 5000)
            verify(fakeCallsOf("fw_setenv").length === 0)
            // The lock-out ends by itself after three seconds.
            tryVerify(function() { return !page().calibrating }, 6000)
            for (i = 0; i < boxes.length; ++i)
                verify(part(boxes[i]).testButtonId.enabled, boxes[i])
        } else {
            // Started one after another without waiting, so they may log in any order.
            compare(waitForFakeCalls("fw_setenv", 3).sort(),
                    ["fw_setenv\tcutterTrans", "fw_setenv\tsupplyRefl", "fw_setenv\tsupplyTrans"])
        }
    }

    function test_ship_bar_data() {
        return [
            { tag: "SHIP while shipped unships", ship: "1", button: "SHIP", requests: ["^XSET,SHIP,0"], sync: true },
            { tag: "MILITARY SHIP while military shipped unships", ship: "2", button: "MILITARY SHIP",
              requests: ["^XSET,SHIP,0"], sync: true },
            { tag: "SHIP confirmed", ship: "0", button: "SHIP", dialog: true, military: false, accept: true,
              requests: ["^XSET,DATETIME,*", "^XSET,SHIP,1"], sync: false },
            { tag: "MILITARY SHIP confirmed", ship: "0", button: "MILITARY SHIP", dialog: true, military: true,
              accept: true, requests: ["^XSET,DATETIME,*", "^XSET,SHIP,2"], sync: false },
            { tag: "SHIP cancelled", ship: "0", button: "SHIP", dialog: true, military: false, accept: false,
              requests: [], sync: false }
        ]
    }

    function test_ship_bar(data) {
        replyAndWait("R,SHIP," + data.ship + "\n", data.ship === "2" ? "isMilitaryShipped" : "isShipped", data.ship !== "0")
        compare(link().isMilitaryShipped, data.ship === "2")
        showTab("checklistTab")
        var shipButton = shipBar().shipButton
        var militaryButton = shipBar().militaryShipButton
        compare(shipButton.text, data.ship === "1" ? "UNSHIP" : "SHIP")
        compare(militaryButton.text, data.ship === "2" ? "UNSHIP" : "MILITARY SHIP")
        compare(shipButton.enabled, data.ship !== "2")
        compare(militaryButton.enabled, data.ship !== "1")
        testSupport.clearRequests()

        mouseClick(data.button === "SHIP" ? shipButton : militaryButton)
        if (data.dialog) {
            var shipDialog = dialog("shipDialog")
            tryVerify(function() { return shipDialog.opened }, 3000)
            compare(shipDialog.militaryShip, data.military)
            compare(shipDialog.dialogDescription, Rules.shipNotice())
            if (data.accept)
                shipDialog.accept()
            else
                shipDialog.reject()
            tryVerify(function() { return !shipDialog.visible }, 3000)
        } else {
            compare(openDialogs(), [], "unshipping asks nothing")
        }
        tryVerify(function() { return pageRequests().length >= data.requests.length }, 3000)
        var sent = pageRequests()
        compare(sent.length, data.requests.length, sent.join(" "))
        for (var i = 0; i < sent.length; ++i) {
            var pattern = data.requests[i]
            if (pattern.slice(-1) === "*")
                verify(sent[i].indexOf(pattern.slice(0, -1)) === 0 && sent[i].length > pattern.length, sent[i])
            else
                compare(sent[i], pattern)
        }
        if (data.sync)
            compare(waitForFakeCalls("sync", 1), ["sync"])
        else
            compare(fakeCallsOf("sync").length, 0)
    }

    // End to end with the simulated printer: ship, see UNSHIP, unship, see SHIP again.
    function test_ship_and_unship_with_the_simulated_printer() {
        stopWindow()
        verify(testSupport.startPrinter(["--model", "QuillonMax"]))
        window = Qt.createComponent("qrc:/Qml/mainEmbedded.qml").createObject(null)
        tryCompare(link(), "status", "1", 5000)
        tryVerify(function() { return page().visible }, 5000)
        showTab("checklistTab")
        compare(shipBar().shipButton.text, "SHIP")
        mouseClick(shipBar().shipButton)
        tryVerify(function() { return dialog("shipDialog").opened }, 3000)
        dialog("shipDialog").accept()
        tryCompare(link(), "isShipped", true, 5000)
        compare(shipBar().shipButton.text, "UNSHIP")
        verify(!shipBar().militaryShipButton.enabled)
        tryVerify(function() { return !dialog("shipDialog").visible }, 3000)
        // UNSHIP takes taps once the hold-off after the ship has passed.
        wait(shipBar().unshipHoldOff + 200)
        mouseClick(shipBar().shipButton)
        tryCompare(link(), "isShipped", false, 5000)
        compare(shipBar().shipButton.text, "SHIP")
        verify(shipBar().militaryShipButton.enabled)
        window.destroy()
        window = null
        testSupport.stopPrinter()
    }

    function test_wait_notice_follows_the_serial_number() {
        showTab("checklistTab")
        var notice = shipBar().waitNotice
        compare(notice.text, "Wait 15 Seconds after shipping/unshipping to power off printer")
        verify(notice.visible)
        replyAndWait("R,SERIALNUMBER,VKZM0001\n", "serialNumber", "VKZM0001")
        verify(!notice.visible)
        replyAndWait("R,SERIALNUMBER,vkqm0002\n", "serialNumber", "vkqm0002")
        verify(notice.visible)
        showTab("headOffsetsTab")
        verify(!notice.visible || !shipBar().visible)
    }

    function test_reset_list_clears_all_eleven_boxes() {
        var boxesByTab = [
            ["headOffsetsTab", ["headCompleteBox", "horizCompleteBox"]],
            ["cutterOffsetsTab", ["cutterCompleteBox"]],
            ["darknessTab", ["darknessCompleteBox"]],
            ["checklistTab", ["headOffsetsBox", "horizOffsetsBox", "cutterOffsetsBox", "darknessBox",
                              "usbDriveBox", "serialNumberBox", "ethernetBox"]]
        ]
        var all = []
        for (var t = 0; t < boxesByTab.length; ++t) {
            showTab(boxesByTab[t][0])
            for (var b = 0; b < boxesByTab[t][1].length; ++b) {
                var box = part(boxesByTab[t][1][b])
                mouseClick(box.checkBox)
                verify(box.checked && box.checkedOnce, boxesByTab[t][1][b])
                // Some are cleared again: failed verdicts are reset too.
                if (b % 2 === 1) {
                    mouseClick(box.checkBox)
                    verify(!box.checked && box.checkedOnce)
                }
                all.push(box)
            }
        }
        compare(all.length, 11)
        compare(page().checklistBoxes.length, 11)
        clickButton(shipBar(), "Reset List")
        for (var i = 0; i < all.length; ++i) {
            verify(!all[i].checked, all[i].buttonText)
            verify(!all[i].checkedOnce, all[i].buttonText)
            compare(String(all[i].color), String(QLColorPalette.grey.lighten2), all[i].buttonText)
        }
    }

    function test_checklist_grid_made_on_first_show() {
        checkGridMadeOnFirstShow(["headOffsetsBox", "horizOffsetsBox", "cutterOffsetsBox", "darknessBox",
                                  "usbDriveBox", "serialNumberBox", "ethernetBox"],
                                 ["headCompleteBox", "horizCompleteBox", "cutterCompleteBox", "darknessCompleteBox"])
    }

    function test_checklist_texts() {
        showTab("checklistTab")
        var expected = { headCompleteBox: "Alignment Complete", horizCompleteBox: "Offset Complete",
            cutterCompleteBox: "Cutter Tests Complete", darknessCompleteBox: "Darkness Test Complete",
            headOffsetsBox: "Head Offsets", horizOffsetsBox: "Horiz. Offsets", cutterOffsetsBox: "Cutter Offsets",
            darknessBox: "Head Darkness", usbDriveBox: "USB Drive Test", serialNumberBox: "Serial Number",
            ethernetBox: "Ethernet Test" }
        for (var id in expected)
            compare(part(id).buttonText, expected[id], id)
    }

    // The embedded window has no Ethernet dialog: the box says where the test runs.
    function test_ethernet_test_on_the_machine() {
        showTab("miscTab")
        var box = part("ethernetTest")
        verify(!box.testButtonId.enabled)
        compare(box.testButtonId.text, "Workstation Only")
        verify(box.textDescript.indexOf("workstation") >= 0)
    }

    function test_band_tooltips_data() {
        return [
            { tag: "supply format", cell: "supplyCell", reply: "R,SUPPLYFORMAT,102x152\n", property: "supplyFormat",
              value: "102x152", text: "102x152" },
            { tag: "no tooltip without a supply format", cell: "supplyCell", reply: "R,SUPPLYFORMAT,\n",
              property: "supplyFormat", value: "", text: "" },
            { tag: "ribbon", cell: "ribbonCell", reply: "R,RIBBONSKU,QR-110-300\n", property: "ribbonSKU",
              value: "QR-110-300", text: "QR-110-300" },
            { tag: "second ribbon", cell: "ribbon2Cell", reply: "R,RIBBON2SKU,QR-110-450\n", property: "ribbon2SKU",
              value: "QR-110-450", text: "QR-110-450" },
            { tag: "status of an error", cell: "statusValue", reply: "R,STATUS,7\n", property: "status", value: "7",
              text: "title and description" },
            { tag: "no status tooltip when ready", cell: "statusValue", reply: "R,STATUS,1\n", property: "status",
              value: "1", text: "" }
        ]
    }

    // Made while the pointer rests on the gauge or the status; the status one explains errors only.
    function test_band_tooltips(data) {
        replyAndWait(data.reply, data.property, data.value)
        var cell = testSupport.byId(band().children[0], data.cell)
        verify(cell, data.cell)
        mouseMove(cell, cell.width / 2, cell.height / 2)
        var expected = data.text === "title and description"
                ? Rules.statusToolTip(page().printerStatusTitle, page().printerStatusDescription) : data.text
        if (expected === "") {
            wait(2000)
            var tip = testSupport.findByClass(cell, "QQuickToolTip")
            verify(!tip || !tip.visible, "no tooltip")
        } else {
            verify(expected.length > 0)
            tryVerify(function() {
                var tip = testSupport.findByClass(cell, "QQuickToolTip")
                return tip && tip.visible && tip.text === expected
            }, 5000)
        }
        mouseMove(page(), 5, 5)
        tryVerify(function() { return !testSupport.findByClass(cell, "QQuickToolTip") }, 3000)
    }

    // The band's tooltip over `cell`, if one is made.
    function bandToolTip(cell) {
        return testSupport.findByClass(cell, "QQuickToolTip")
    }

    function bandCell(name) {
        var cell = testSupport.byId(band().children[0], name)
        verify(cell, name)
        return cell
    }

    // The touch screen has no hover: a tap or a press-and-hold opens a tooltip at once,
    // and the next tap, on it or anywhere else, closes it. The status one holds the whole
    // title, which the band cuts.
    function test_band_tooltips_by_touch_data() {
        return [
            { tag: "status title by a tap", cell: "statusValue", reply: "R,STATUS,3\n", property: "status", value: "3",
              expected: "Label Gap Not Found", hold: false, closeOnItself: false },
            { tag: "status title by press-and-hold", cell: "statusValue", reply: "R,STATUS,3\n", property: "status",
              value: "3", expected: "Label Gap Not Found", hold: true, closeOnItself: true },
            { tag: "status of a lost printer", cell: "statusValue", reply: "R,STATUS,Not Connected\n", property: "status",
              value: "Not Connected", expected: "Not Connected", hold: false, closeOnItself: true },
            { tag: "whole software version", cell: "currentVersionValue", reply: "R,SOFTWAREVERSION,2.1.0-14-g3f2a1c\n",
              property: "softwareVersion", value: "2.1.0-14-g3f2a1c", expected: "2.1.0-14-g3f2a1c", hold: false,
              closeOnItself: true },
            { tag: "supply format", cell: "supplyCell", reply: "R,SUPPLYFORMAT,102x152\n", property: "supplyFormat",
              value: "102x152", expected: "102x152", hold: true, closeOnItself: false }
        ]
    }

    function test_band_tooltips_by_touch(data) {
        replyAndWait(data.reply, data.property, data.value)
        var cell = bandCell(data.cell)
        if (data.cell === "statusValue")
            verify(cell.truncated || data.value === "Not Connected", "the band cuts the title: " + cell.text)
        if (data.hold) {
            touchEvent(cell).press(0, cell).commit()
            // Held past the long-press time, then lifted.
            wait(1200)
            verify(bandToolTip(cell) && bandToolTip(cell).visible, "opened by holding")
            touchEvent(cell).release(0, cell).commit()
        } else {
            tap(cell)
            // At once, not after the pointer's delay.
            tryVerify(function() { var tip = bandToolTip(cell); return tip && tip.visible }, 500, "opened by a tap")
        }
        var tip = bandToolTip(cell)
        verify(tip.text.indexOf(data.expected) >= 0, tip.text)
        if (data.cell === "statusValue")
            compare(tip.text, Rules.statusToolTip(page().printerStatusTitle, page().printerStatusDescription))
        wait(300)
        verify(bandToolTip(cell).visible, "stays open until the next tap")
        if (data.closeOnItself)
            tap(cell)
        else
            tap(part("pageBackground"), 20, part("pageBackground").height - 20)
        tryVerify(function() { var tip = bandToolTip(cell); return !tip || !tip.visible }, 3000, "closed by the next tap")
        // And a tap opens it again.
        tap(cell)
        tryVerify(function() { var tip = bandToolTip(cell); return tip && tip.visible }, 500, "opened again")
        tap(cell)
        tryVerify(function() { var tip = bandToolTip(cell); return !tip || !tip.visible }, 3000)
    }

    // Two quick taps on a button that prints or sends act once.
    function test_double_taps_act_once() {
        doubleTap(findButton(band(), "TRIM LABEL"))
        waitForFakeCalls("lp", 1)
        wait(500)
        compare(fakeCallsOf("lp"), ["lp\t-d\tQuillonMax\t-n\t1\t/usr/share/misc/trimH1.elly"])

        doubleTap(findButton(band(), "LOAD DEFAULTS"))
        tryVerify(function() { return pageRequests().length >= 12 }, 10000)
        wait(1500)
        compare(pageRequests().length, 12, "the defaults are written once")
    }

    function test_band_buttons() {
        clickButton(band(), "TRIM LABEL")
        compare(waitForFakeCalls("lp", 1)[0], "lp\t-d\tQuillonMax\t-n\t1\t/usr/share/misc/trimH1.elly")

        verify(!findButton(band(), "Clear Errors").enabled)
        replyAndWait("R,STATUS,4\n", "status", "4")
        testSupport.clearRequests()
        clickButton(band(), "Clear Errors")
        expectRequests(["^XSET,CLEARERROR,1"])
    }

    function test_load_defaults_writes_the_quillonmax_defaults() {
        clickButton(band(), "LOAD DEFAULTS")
        // The two-head defaults: twelve values, second-head ones among them.
        tryVerify(function() { return pageRequests().length >= 12 }, 10000)
        wait(100)
        compare(pageRequests().length, 12, pageRequests().join(" "))
        verify(pageRequests().indexOf("^XSET,BACKSTOP2,860") >= 0, pageRequests().join(" "))
    }

    // Not ready (a status the simulated printer keeps until cleared): every offset and
    // test box is disabled except the cutter cover test; clearing the error enables them.
    function test_not_ready_disables_the_boxes() {
        stopWindow()
        verify(testSupport.startPrinter(["--model", "QuillonMax", "--failure", "status=7"]))
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        window = component.createObject(null)
        tryCompare(link(), "status", "7", 5000)
        tryVerify(function() { return page().visible }, 5000)
        var tabs = ["cutterOffsetsTab", "darknessTab", "usbTestsTab", "diagnosticsTab", "miscTab", "calibrationTab"]
        for (var t = 0; t < tabs.length; ++t)
            showTab(tabs[t])
        var groups = ["headGroup", "horizontalGroup", "continuousGroup", "blackMarkGroup", "notchedGroup",
                      "darknessGroup", "usbDriveTest", "wrapBackTest", "solenoid1Test", "solenoid2Test",
                      "cycleCutterTest", "ethernetTest", "ribbonSensorTest", "supplySensorTest", "resetSupplySensorTest"]
        for (var i = 0; i < groups.length; ++i)
            verify(!part(groups[i]).enabled, groups[i])
        verify(part("cutterCoverTest").enabled)
        // The band, the print buttons and the ship bar stay usable.
        showTab("checklistTab")
        verify(findButton(shipBar(), "SHIP").enabled)
        verify(findButton(shipBar(), "Print Test Page").enabled)
        verify(findButton(band(), "LOAD DEFAULTS").enabled)

        clickButton(band(), "Clear Errors")
        tryCompare(link(), "status", "1", 5000)
        for (i = 0; i < groups.length; ++i)
            verify(part(groups[i]).enabled, groups[i])
        verify(!findButton(band(), "Clear Errors").enabled)
        window.destroy()
        window = null
        testSupport.stopPrinter()
    }

    // What the operator types never shapes a request: junk is refused as it is typed or
    // pasted, and SET sends the field's number alone.
    function test_typed_junk_never_reaches_the_wire_data() {
        var digits = ""
        for (var i = 0; i < 40; ++i)
            digits += String(i % 10)
        return [
            { tag: "a second request typed in", tab: "headOffsetsTab", box: "headGroup", field: 1, typed: "5^XSET,SHIP,1",
              text: "51", request: "^XSET,BACKSTOP,51" },
            { tag: "letters, separators and a minus inside", tab: "headOffsetsTab", box: "headGroup", field: 2,
              typed: "-12a,3;4-5 6", text: "-123456", request: "^XSET,BACKSTOP2,-123456" },
            { tag: "forty digits", tab: "cutterOffsetsTab", box: "notchedGroup", field: 2, typed: digits,
              text: digits.substring(0, 10), request: "^XSET,NOTCHEDOFFSET2," + digits.substring(0, 10) },
            { tag: "darkness keeps its rule", tab: "darknessTab", box: "darknessGroup", field: 1, typed: "-3^XSET,SHIP,1",
              text: "-3", request: "^XSET,HEATOFFSET,-3" },
            { tag: "pasted request", tab: "headOffsetsTab", box: "horizontalGroup", field: 1, pasted: "5^XSET,SHIP,1",
              text: "2", request: "" },
            { tag: "pasted line end", tab: "cutterOffsetsTab", box: "continuousGroup", field: 1, pasted: "5\r\n",
              text: "9250", request: "" },
            { tag: "pasted line end into an emptied field", tab: "cutterOffsetsTab", box: "continuousGroup", field: 2,
              cleared: true, pasted: "5\n", text: "", request: "" },
            { tag: "pasted line end into an emptied darkness field", tab: "darknessTab", box: "darknessGroup", field: 2,
              cleared: true, pasted: "-3\n", text: "", request: "" },
            { tag: "pasted control character", tab: "cutterOffsetsTab", box: "blackMarkGroup", field: 1, pasted: "\u00015",
              text: "9410", request: "" }
        ]
    }

    function test_typed_junk_never_reaches_the_wire(data) {
        showTab(data.tab)
        var box = part(data.box)
        var field = data.field === 1 ? box.textField1 : box.textField2
        var setButton = data.field === 1 ? box.setButton1 : box.setButton2
        var input = field.textField
        input.forceActiveFocus()
        if (data.typed !== undefined) {
            input.selectAll()
            keyClick(Qt.Key_Delete)
            typeText(data.typed)
        } else {
            if (data.cleared)
                field.textValue = ""
            input.insert(0, data.pasted)
        }
        compare(field.textValue, data.text)
        if (data.request === "") {
            verify(!setButton.enabled, "nothing to send")
            compare(pageRequests(), [])
            return
        }
        mouseClick(setButton)
        expectRequests([data.request])
    }

    // The main flows with a finger: switching tabs, a step and SET, printing a test page.
    function test_touch_flows() {
        tapTab("cutterOffsetsTab")
        verify(part("cutterOffsetsSection").visible)
        var field = part("continuousGroup").textField1
        tapButton(field.parent, "+20")
        compare(field.textValue, "9270")
        tap(part("continuousGroup").setButton1)
        expectRequests(["^XSET,GAPOFFSET,9270"])
        replyAndWait("R,GAPOFFSET,9270\n", "gapOffset", "9270")

        tapButton(part("cutterOffsetsSection"), "Print Test Page")
        var testPage = dialog("testPageDialog")
        tryVerify(function() { return testPage.opened }, 3000)
        tap(findChild(testPage.contentItem, "printButton"))
        tryVerify(function() { return !testPage.visible }, 3000)
        compare(waitForFakeCalls("lp", 1),
                ["lp\t-n\t2\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplatehead2head.elly"])

        tapTab("usbTestsTab")
        tapTab("checklistTab")
        tap(part("serialNumberBox").checkBox)
        verify(part("serialNumberBox").checked)
    }

    // The confirmation lists what is not passed: failed boxes in red, untouched ones plain.
    // A double tap on OK ships once, and OK ships whatever the list holds.
    function test_ship_confirmation_lists_the_open_boxes_data() {
        return [
            { tag: "SHIP", button: "SHIP", request: "^XSET,SHIP,1" },
            { tag: "MILITARY SHIP", button: "MILITARY SHIP", request: "^XSET,SHIP,2" }
        ]
    }

    function test_ship_confirmation_lists_the_open_boxes(data) {
        tapTab("headOffsetsTab")
        tap(part("headCompleteBox").checkBox)
        tapTab("checklistTab")
        var passed = ["headOffsetsBox", "horizOffsetsBox", "cutterOffsetsBox", "darknessBox", "serialNumberBox"]
        for (var i = 0; i < passed.length; ++i)
            tap(part(passed[i]).checkBox)
        // Failed: checked, then cleared.
        tap(part("usbDriveBox").checkBox)
        tap(part("usbDriveBox").checkBox)
        testSupport.clearRequests()

        tapButton(shipBar(), data.button)
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        compare(shipDialog.openChecklist, [
            { text: "USB Drive Test", failed: true }, { text: "Ethernet Test", failed: false },
            { text: "Offset Complete", failed: false }, { text: "Cutter Tests Complete", failed: false },
            { text: "Darkness Test Complete", failed: false }])
        var list = findChild(shipDialog.contentItem, "openChecklist")
        verify(list.visible)
        var chips = []
        for (var c = 0; c < list.children.length; ++c) {
            if (list.children[c].radius !== undefined)
                chips.push(list.children[c])
        }
        compare(chips.length, 5)
        compare(String(chips[0].color), String(QLColorPalette.red.darken2))
        compare(String(chips[1].color), String(QLColorPalette.grey.lighten2))
        verify(shipDialog.height <= window.height, "the dialog fits the window")

        doubleTap(shipDialog.standardButton(Dialog.Ok))
        tryVerify(function() { return !shipDialog.visible }, 3000)
        tryVerify(function() { return pageRequests().length >= 2 }, 3000)
        wait(300)
        var sent = pageRequests()
        compare(sent.length, 2, sent.join(" "))
        verify(sent[0].indexOf("^XSET,DATETIME,") === 0, sent[0])
        compare(sent[1], data.request)
    }

    // All passed: the confirmation lists nothing.
    function test_ship_confirmation_with_every_box_passed() {
        var completion = ["headCompleteBox", "horizCompleteBox", "cutterCompleteBox", "darknessCompleteBox"]
        for (var i = 0; i < completion.length; ++i) {
            part(completion[i]).checked = true
            part(completion[i]).checkedOnce = true
        }
        showTab("checklistTab")
        for (i = 0; i < page().checklistBoxes.length; ++i)
            page().checklistBoxes[i].checked = true
        clickButton(shipBar(), "SHIP")
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        compare(shipDialog.openChecklist, [])
        verify(!findChild(shipDialog.contentItem, "openChecklist").visible)
        shipDialog.reject()
        tryVerify(function() { return !shipDialog.visible }, 3000)
    }

    function test_not_connected_blocks_input() {
        link().disconnectDevice()
        tryCompare(part("inputBlocker"), "opacity", 0.9)
        mouseClick(part("cutterOffsetsTab"), 50, 20)
        compare(page().activeTab, part("headOffsetsTab"), "the page takes no input")
    }

    // With the status tooltip open, the next tap closes it and does nothing else, wherever it
    // lands; the tap after that acts. By finger and by mouse.
    function test_closing_tap_does_only_that_data() {
        return [{ tag: "touch", touch: true }, { tag: "mouse", touch: false }]
    }

    function test_closing_tap_does_only_that(data) {
        replyAndWait("R,SHIP,1\n", "isShipped", true)
        tapTab("checklistTab")
        replyAndWait("R,STATUS,3\n", "status", "3")
        var cell = bandCell("statusValue")
        var unship = shipBar().shipButton
        var box = part("serialNumberBox")
        compare(unship.text, "UNSHIP")
        verify(!box.checked)
        testSupport.clearRequests()
        var press = function(item) {
            if (data.touch)
                tap(item)
            else
                mouseClick(item)
        }
        var targets = [unship, box.checkBox]
        for (var i = 0; i < targets.length; ++i) {
            tap(cell)
            tryVerify(function() { var tip = bandToolTip(cell); return tip && tip.visible }, 500, "opened")
            press(targets[i])
            tryVerify(function() { var tip = bandToolTip(cell); return !tip || !tip.visible }, 3000, "closed")
        }
        wait(300)
        compare(pageRequests(), [], "the closing tap on UNSHIP sent nothing")
        verify(!box.checked, "the closing tap on the box left it")
        verify(link().isShipped)

        press(box.checkBox)
        verify(box.checked, "the next tap acts")
        press(unship)
        expectRequests(["^XSET,SHIP,0"])
    }

    // SHIP turns into UNSHIP under the finger: a tap there within the hold-off after the
    // ship does nothing; once it has passed, UNSHIP acts on one tap.
    function test_unship_held_off_after_the_ship() {
        tapTab("checklistTab")
        tapButton(shipBar(), "SHIP")
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        tap(shipDialog.standardButton(Dialog.Ok))
        tryVerify(function() { return pageRequests().indexOf("^XSET,SHIP,1") >= 0 }, 3000)
        replyAndWait("R,SHIP,1\n", "isShipped", true)
        tryVerify(function() { return !shipDialog.visible }, 3000)
        testSupport.clearRequests()
        var unship = shipBar().shipButton
        compare(unship.text, "UNSHIP")
        compare(shipBar().unshipHoldOff, 1500)
        tap(unship)
        doubleTap(unship)
        wait(300)
        compare(pageRequests(), [], "no unship under the finger")
        compare(fakeCallsOf("sync").length, 0)

        wait(shipBar().unshipHoldOff)
        tap(unship)
        expectRequests(["^XSET,SHIP,0"])
    }

    // The sections publish their boxes: each one's unsent value reaches the page's list.
    function test_every_offset_box_published() {
        var boxes = checkEveryOffsetBoxPublished(["headOffsetsTab", "cutterOffsetsTab"], "darknessTab")
        compare(boxes.length, 6)
        compare(page().offsetGroups().length, 5)
    }

    // A serial number typed in the header but never sent is listed with the offsets.
    function test_ship_confirmation_names_an_unsent_header_serial() {
        var field = testSupport.byId(window, "applicationHeader").serialNumberTextField
        field.textValue = "VKQM24119999"
        showTab("checklistTab")
        clickButton(shipBar(), "SHIP")
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        compare(shipDialog.contentItem.unsentOffsets,
                [{ name: "Serial Number", field: "VKQM24119999", printer: "VKQM24110037" }])
        shipDialog.reject()
        tryVerify(function() { return !shipDialog.visible }, 3000)
    }

    // Besides the open boxes, the confirmation names offsets edited but not sent (field
    // beside printer) and "Use Heat 3" left on with the darkness it left; OK still ships.
    function test_ship_confirmation_names_unsent_offsets_and_heat3() {
        var field = part("headGroup").textField1
        field.textField.forceActiveFocus()
        typeText("3320")
        compare(field.textValue, "3320")

        var testPageDialog = dialog("testPageDialog")
        testPageDialog.open()
        tryVerify(function() { return testPageDialog.opened }, 3000)
        var heatSwitch = findChild(testPageDialog.contentItem, "heatSwitch")
        verify(heatSwitch)
        mouseClick(heatSwitch)
        expectRequests(["^XSET,HEATOFFSET,3", "^XSET,HEATOFFSET2,3"])
        replyAndWait("R,HEATOFFSET,3\nR,HEATOFFSET2,3\n", "heatOffset2", "3")
        testPageDialog.close()
        tryVerify(function() { return !testPageDialog.visible }, 3000)
        testSupport.clearRequests()

        showTab("checklistTab")
        clickButton(shipBar(), "SHIP")
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        var confirmation = shipDialog.contentItem
        compare(confirmation.unsentOffsets, [{ name: "Head Offsets: Start to Head 1", field: "3320", printer: "3310" }])
        compare(confirmation.heat3Left, { heat: "3/3", saved: "1/-1" })
        var lines = []
        for (var i = 0; i < confirmation.children.length; ++i) {
            var child = confirmation.children[i]
            if (child.visible && child.text !== undefined)
                lines.push(child.text)
        }
        verify(lines.indexOf("Edited but not sent to the printer:") >= 0, lines.join("|"))
        verify(lines.indexOf("Head Offsets: Start to Head 1: 3320 on screen, the printer has 3310") >= 0, lines.join("|"))
        verify(lines.indexOf("\u201cUse Heat 3\u201d is still on: darkness 3/3 instead of the saved 1/-1") >= 0,
               lines.join("|"))
        verify(shipDialog.height <= window.height, "the dialog fits the window")

        tap(shipDialog.standardButton(Dialog.Ok))
        tryVerify(function() { return pageRequests().indexOf("^XSET,SHIP,1") >= 0 }, 3000, pageRequests().join(" "))
    }
}
