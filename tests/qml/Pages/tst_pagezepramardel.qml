import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

// The ZepraMax and MardelMax page in the embedded window, against a daemon peer.
PageTestCase {
    id: testCase
    name: "PageZepraMardel"
    pageId: "pageZepraMardel"
    configReply: "R,SERIALNUMBER,VKZM24110037\nR,SOFTWAREVERSION,2.1.0-14-g3f2a1c\nR,FIRMWAREVERSION,3.9.8\n"
        + "R,BACKSTOP,2950\nR,HORIZONTALOFFSET,2\nR,BLACKMARKOFFSET,2510\nR,NOTCHEDOFFSET,2475\n"
        + "R,HEATOFFSET,1\nR,SHIP,0\nR,STATUS,1\n"

    readonly property var tabSections: [
        ["headOffsetsTab", "headOffsetsSection"], ["darknessTab", "darknessSection"],
        ["miscTab", "miscSection"], ["checklistTab", "checklistSection"]
    ]

    function init() {
        startWindow()
    }

    function cleanup() {
        stopWindow()
    }

    function test_tabs_show_one_section_data() {
        return tabSections.map(function(pair) { return { tag: pair[0], tab: pair[0] } })
    }

    function test_tabs_show_one_section(data) {
        showTab(data.tab === "miscTab" ? "headOffsetsTab" : "miscTab")
        showTab(data.tab)
        for (var i = 0; i < tabSections.length; ++i) {
            compare(part(tabSections[i][1]).visible, tabSections[i][0] === data.tab, tabSections[i][1])
            compare(part(tabSections[i][0]).width, 130)
        }
        compare(part("shipBar").visible, data.tab === "checklistTab")
    }

    // The first tab holds the three cutter offset boxes; only the continuous one has two setters.
    function test_offset_rows_data() {
        return [
            { tag: "BackStop", box: "continuousGroup", field: 1, steps: ["30", "3"], name: "BACKSTOP" },
            { tag: "Horizontal Offset", box: "continuousGroup", field: 2, steps: ["2", "1"], name: "HORIZONTALOFFSET" },
            { tag: "Black Mark Offset", box: "blackMarkGroup", field: 1, steps: ["30", "3"], name: "BLACKMARKOFFSET" },
            { tag: "Notched Offset", box: "notchedGroup", field: 1, steps: ["20", "2"], name: "NOTCHEDOFFSET" },
            { tag: "Heat Offset", box: "heatGroup", field: 1, steps: ["3", "1"], name: "HEATOFFSET", tab: "darknessTab" }
        ]
    }

    function test_offset_rows(data) {
        showTab(data.tab || "headOffsetsTab")
        var box = part(data.box)
        compare(box.displaySecondSetter, data.box === "continuousGroup")
        var field = data.field === 1 ? box.textField1 : box.textField2
        var start = Number(field.textValue)
        clickButton(field.parent, "+" + data.steps[0])
        clickButton(field.parent, "-" + data.steps[1])
        var expected = String(withinLimits(withinLimits(start + Number(data.steps[0]), box) - Number(data.steps[1]), box))
        compare(field.textValue, expected)
        mouseClick(data.field === 1 ? box.setButton1 : box.setButton2)
        expectRequests(["^XSET," + data.name + "," + expected])
    }

    // Here the heat offset counts as unset, unlike the darkness fields of the QuillonMax page.
    function test_unset_offsets_warning_data() {
        return [
            { tag: "Heat Offset edited", tab: "darknessTab", box: "heatGroup", field: 1, text: "2", warning: true },
            { tag: "Horizontal Offset edited", tab: "headOffsetsTab", box: "continuousGroup", field: 2, text: "5", warning: true },
            { tag: "BackStop edited", tab: "headOffsetsTab", box: "continuousGroup", field: 1, text: "2990", warning: true },
            { tag: "Notched Offset edited", tab: "headOffsetsTab", box: "notchedGroup", field: 1, text: "2400", warning: true },
            { tag: "nothing edited", box: "", warning: false }
        ]
    }

    function test_unset_offsets_warning(data) {
        if (data.box !== "")
            showTab(data.tab)
        if (data.box !== "")
            (data.field === 1 ? part(data.box).textField1 : part(data.box).textField2).textValue = data.text
        var printButtons = [["headOffsetsTab", "headOffsetsSection"], ["darknessTab", "darknessSection"],
                            ["checklistTab", "shipBar"]]
        for (var i = 0; i < printButtons.length; ++i) {
            showTab(printButtons[i][0])
            clickButton(part(printButtons[i][1]), "Print Test Page")
            var shown = data.warning ? "unsetWarningDialog" : "testPageDialog"
            tryVerify(function() { return dialog(shown).visible }, 3000, printButtons[i][0])
            compare(openDialogs(), [shown])
            dialog(shown).close()
            tryVerify(function() { return openDialogs().length === 0 }, 3000)
        }
    }

    function test_every_offset_box_published() {
        compare(checkEveryOffsetBoxPublished(["headOffsetsTab"], "darknessTab").length, 4)
    }

    function test_heat_offset_restriction() {
        showTab("darknessTab")
        var field = part("heatGroup").textField1
        field.textField.forceActiveFocus()
        field.textField.selectAll()
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Minus)
        keyClick(Qt.Key_4)
        keysDelivered()
        compare(field.textValue, "-")
        keyClick(Qt.Key_2)
        keysDelivered()
        compare(field.textValue, "-2")
        clickButton(field.parent, "-3")
        compare(field.textValue, "-3", "the step buttons stop at -3")
        clickButton(field.parent, "+3")
        clickButton(field.parent, "+3")
        clickButton(field.parent, "+3")
        compare(field.textValue, "3", "and at 3")
        mouseClick(part("heatGroup").setButton1)
        expectRequests(["^XSET,HEATOFFSET,3"])
    }

    function test_antenna_tuning_data() {
        return [ { tag: "printer ready", status: "1" }, { tag: "printer reports an error", status: "7" } ]
    }

    // Start: CLEARERROR then RFIDTUNE 1; stop: RFIDTUNE 0. The box works whatever the status.
    function test_antenna_tuning(data) {
        replyAndWait("R,STATUS," + data.status + "\n", "status", data.status)
        testSupport.clearRequests()
        showTab("miscTab")
        var box = part("tuneAntennaTest")
        verify(box.enabled)
        compare(box.testButtonId.text, "Tune Antenna")
        compare(String(box.testButtonId.buttonColor), String(QLColorPalette.grey.darken3))
        compare(part("cycleCutterTest").enabled, data.status === "1")
        compare(part("ethernetTest").enabled, data.status === "1")

        mouseClick(box.testButtonId)
        verify(page().rfidTuneMode)
        compare(box.testButtonId.text, "STOP TUNE")
        compare(String(box.testButtonId.buttonColor), String(QLColorPalette.red.base))
        expectRequests(["^XSET,CLEARERROR,1", "^XSET,RFIDTUNE,1"])

        mouseClick(box.testButtonId)
        verify(!page().rfidTuneMode)
        compare(box.testButtonId.text, "Tune Antenna")
        compare(String(box.testButtonId.buttonColor), String(QLColorPalette.grey.darken3))
        expectRequests(["^XSET,CLEARERROR,1", "^XSET,RFIDTUNE,1", "^XSET,RFIDTUNE,0"])
    }

    function test_tuning_survives_tab_changes() {
        showTab("miscTab")
        mouseClick(part("tuneAntennaTest").testButtonId)
        showTab("checklistTab")
        showTab("miscTab")
        verify(page().rfidTuneMode)
        compare(part("tuneAntennaTest").testButtonId.text, "STOP TUNE")
    }

    function test_misc_boxes() {
        showTab("miscTab")
        compare(part("ethernetTest").testButtonId.text, "Workstation Only")
        verify(!part("ethernetTest").testButtonId.enabled)
        mouseClick(part("cycleCutterTest").testButtonId)
        tryVerify(function() { return dialog("cycleCutterDialog").visible }, 3000)
        dialog("cycleCutterDialog").close()
    }

    function test_reset_list_clears_six_boxes() {
        var boxesByTab = [
            ["headOffsetsTab", ["cutterCompleteBox"]], ["darknessTab", ["darknessCompleteBox"]],
            ["checklistTab", ["offsetsBox", "darknessBox", "antennaBox", "ethernetTestBox"]]
        ]
        var expectedTexts = { cutterCompleteBox: "Cutter Offsets Complete", darknessCompleteBox: "Darkness Test Complete",
            offsetsBox: "Cutter Offsets", darknessBox: "Darkness Test", antennaBox: "Antenna Tune",
            ethernetTestBox: "Ethernet Test" }
        var all = []
        for (var t = 0; t < boxesByTab.length; ++t) {
            showTab(boxesByTab[t][0])
            for (var b = 0; b < boxesByTab[t][1].length; ++b) {
                var box = part(boxesByTab[t][1][b])
                compare(box.buttonText, expectedTexts[boxesByTab[t][1][b]])
                mouseClick(box.checkBox)
                verify(box.checked)
                all.push(box)
            }
        }
        compare(page().checklistBoxes.length, 6)
        verify(findButton(shipBar(), "Reset List").visible)
        clickButton(shipBar(), "Reset List")
        for (var i = 0; i < all.length; ++i) {
            verify(!all[i].checked && !all[i].checkedOnce, all[i].buttonText)
            compare(String(all[i].color), String(QLColorPalette.grey.lighten2))
        }
    }

    function test_checklist_grid_made_on_first_show() {
        checkGridMadeOnFirstShow(["offsetsBox", "darknessBox", "antennaBox", "ethernetTestBox"],
                                 ["cutterCompleteBox", "darknessCompleteBox"])
    }

    // The window's own confirmation text is shown; no 15-second notice on this page.
    function test_ship_uses_the_window_description_data() {
        return [ { tag: "SHIP", military: false, value: "1" }, { tag: "MILITARY SHIP", military: true, value: "2" } ]
    }

    function test_ship_uses_the_window_description(data) {
        showTab("checklistTab")
        var shipDialog = dialog("shipDialog")
        var description = shipDialog.dialogDescription
        verify(!shipBar().waitNotice.visible)
        mouseClick(data.military ? shipBar().militaryShipButton : shipBar().shipButton)
        tryVerify(function() { return shipDialog.opened }, 3000)
        compare(shipDialog.militaryShip, data.military)
        compare(shipDialog.dialogDescription, description)
        shipDialog.accept()
        tryVerify(function() { return !shipDialog.visible }, 3000)
        tryVerify(function() { return pageRequests().length >= 2 }, 3000)
        verify(pageRequests()[0].indexOf("^XSET,DATETIME,") === 0)
        compare(pageRequests()[1], "^XSET,SHIP," + data.value)

        replyAndWait("R,SHIP," + data.value + "\n", data.military ? "isMilitaryShipped" : "isShipped", true)
        testSupport.clearRequests()
        var button = data.military ? shipBar().militaryShipButton : shipBar().shipButton
        compare(button.text, "UNSHIP")
        compare(String(button.buttonColor), String(QLColorPalette.red.darken2))
        verify(!(data.military ? shipBar().shipButton : shipBar().militaryShipButton).enabled)
        // UNSHIP takes taps once the hold-off after the ship has passed.
        wait(shipBar().unshipHoldOff + 200)
        mouseClick(button)
        expectRequests(["^XSET,SHIP,0"])
        compare(waitForFakeCalls("sync", 1), ["sync"])
    }

    function test_trim_and_defaults() {
        clickButton(band(), "TRIM LABEL")
        compare(waitForFakeCalls("lp", 1)[0], "lp\t-d\tQuillonMax\t-n\t1\t/usr/share/misc/trimH1.elly")
        clickButton(band(), "LOAD DEFAULTS")
        // The single-head defaults: six values, no second-head ones.
        tryVerify(function() { return pageRequests().length >= 6 }, 10000)
        wait(100)
        compare(pageRequests().length, 6, pageRequests().join(" "))
        verify(pageRequests().indexOf("^XSET,BACKSTOP,2938") >= 0, pageRequests().join(" "))
    }
    // Print "Black Mark Test Print", open the dialog again: it shows the first entry and
    // prints that, all by touch.
    function test_reopened_test_page_dialog_prints_what_it_shows() {
        var testPage = dialog("testPageDialog")
        var path = "/usr/share/data/Quenlar/TestPages/"
        tapButton(part("headOffsetsSection"), "Print Test Page")
        tryVerify(function() { return testPage.opened }, 3000)
        testPage.comboBox.currentIndex = 2
        testPage.comboBox.activated(2)
        compare(testPage.comboBox.currentText, "Black Mark Test Print")
        tap(findChild(testPage.contentItem, "printButton"))
        tryVerify(function() { return !testPage.visible }, 3000)
        compare(waitForFakeCalls("lp", 1)[0], "lp\t-n\t2\t-d\tQuillonMax\t" + path + "PrintTemplateBlackMark.elly")

        tapButton(part("headOffsetsSection"), "Print Test Page")
        tryVerify(function() { return testPage.opened }, 3000)
        compare(testPage.comboBox.currentText, "Continuous Test Print")
        tap(findChild(testPage.contentItem, "printButton"))
        compare(waitForFakeCalls("lp", 2)[1], "lp\t-n\t2\t-d\tQuillonMax\t" + path + "PrintTemplateContinuous.elly")
    }

    // The confirmation lists the open boxes of this page; OK still ships.
    function test_ship_confirmation_lists_the_open_boxes() {
        tapTab("checklistTab")
        tap(part("offsetsBox").checkBox)
        tap(part("antennaBox").checkBox)
        tap(part("antennaBox").checkBox)
        testSupport.clearRequests()
        tapButton(shipBar(), "SHIP")
        var shipDialog = dialog("shipDialog")
        tryVerify(function() { return shipDialog.opened }, 3000)
        compare(shipDialog.openChecklist, [
            { text: "Darkness Test", failed: false }, { text: "Antenna Tune", failed: true },
            { text: "Ethernet Test", failed: false }, { text: "Cutter Offsets Complete", failed: false },
            { text: "Darkness Test Complete", failed: false }])
        tap(shipDialog.standardButton(Dialog.Ok))
        tryVerify(function() { return pageRequests().length >= 2 }, 3000)
        compare(pageRequests()[1], "^XSET,SHIP,1")
    }
}
