import QtQuick 2.12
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

    // Typing is held to an optional minus and one digit 0..3; the step buttons are not.
    function test_darkness_restriction() {
        showTab("darknessTab")
        var fields = [part("darknessGroup").textField1, part("darknessGroup").textField2]
        for (var i = 0; i < fields.length; ++i) {
            var input = fields[i].textField
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Minus)
            compare(fields[i].textValue, "-")
            keyClick(Qt.Key_4)
            compare(fields[i].textValue, "-", "a 4 after the minus is refused")
            keyClick(Qt.Key_3)
            compare(fields[i].textValue, "-3")
            keyClick(Qt.Key_2)
            compare(fields[i].textValue, "-3", "a second digit is refused")
        }
        // Head 2 reads -1 from the printer: -3 gives -4, and +3 twice gives 2 and 5.
        part("darknessGroup").textField2.textValue = "-1"
        var setter2 = part("darknessGroup").textField2.parent
        clickButton(setter2, "-3")
        compare(part("darknessGroup").textField2.textValue, "-4")
        clickButton(setter2, "+3")
        clickButton(setter2, "+3")
        compare(part("darknessGroup").textField2.textValue, "2")
        clickButton(setter2, "+3")
        compare(part("darknessGroup").textField2.textValue, "5")
        compare(pageRequests(), [], "stepping sends nothing")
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
        var expected = String(start + Number(steps[0]) - Number(steps[1]))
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
            compare(shipDialog.dialogDescription, Rules.shipNotice)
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
              text: "description" },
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
        var expected = data.text === "description" ? page().printerStatusDescription : data.text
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

    function test_not_connected_blocks_input() {
        link().disconnectDevice()
        tryCompare(part("inputBlocker"), "opacity", 0.9)
        mouseClick(part("cutterOffsetsTab"), 50, 20)
        compare(page().activeTab, part("headOffsetsTab"), "the page takes no input")
    }
}
