import QtQuick 2.12
import QtTest 1.2
import "qrc:/Qml/Pages/PageRules.js" as Rules
import "qrc:/Qml/WidgetRules.js" as WidgetRules

// The QA pages' pure rules: result texts, button looks, the darkness restriction.
TestCase {
    name: "PageRules"

    function test_usb_drive_result_data() {
        return [
            { tag: "three drives", drives: 3, button: "Tests Passed", description: "All drives checked succsessfully" },
            { tag: "two drives", drives: 2, button: "Tests Passed", description: "Test passed for 2 drives." },
            { tag: "one drive", drives: 1, button: "Tests Passed", description: "Test passed for 1 drives." },
            { tag: "four files", drives: 4, button: "Tests Passed", description: "Test passed for 4 drives." },
            { tag: "none", drives: 0, button: "Tests Failed",
              description: "Tests Failed, zero drives could be checked successfully or none were plugged in. "
                           + "Press the button again to retry the test." }
        ]
    }

    function test_usb_drive_result(data) {
        var result = Rules.usbDriveResult(data.drives)
        compare(result.button, data.button)
        compare(result.description, data.description)
    }

    function test_wrap_back_result_data() {
        return [
            { tag: "passed", passed: true, button: "Test Passed",
              description: "Test Passed for this port, Press the button again to restart the test or test again with another port." },
            { tag: "failed", passed: false, button: "Test Failed",
              description: "Test Failed, Press button again to retry the test." }
        ]
    }

    function test_wrap_back_result(data) {
        var result = Rules.wrapBackResult(data.passed)
        compare(result.button, data.button)
        compare(result.description, data.description)
    }

    function test_button_looks_data() {
        return [
            { tag: "cover test stopped, open", look: Rules.cutterCoverButton(false, true), text: "Begin Test", color: "grey.darken3" },
            { tag: "cover test stopped, closed", look: Rules.cutterCoverButton(false, false), text: "Begin Test", color: "grey.darken3" },
            { tag: "cover test running, closed", look: Rules.cutterCoverButton(true, false), text: "Switch Engaged", color: "green.base" },
            { tag: "cover test running, open", look: Rules.cutterCoverButton(true, true), text: "Switch Disengaged", color: "red.base" },
            { tag: "tuning", look: Rules.tuneButton(true), text: "STOP TUNE", color: "red.base" },
            { tag: "not tuning", look: Rules.tuneButton(false), text: "Tune Antenna", color: "grey.darken3" },
            { tag: "shipped", look: Rules.shipButton(true), text: "UNSHIP", color: "red.darken2" },
            { tag: "not shipped", look: Rules.shipButton(false), text: "SHIP", color: "blue.base" },
            { tag: "military shipped", look: Rules.militaryShipButton(true), text: "UNSHIP", color: "red.darken2" },
            { tag: "not military shipped", look: Rules.militaryShipButton(false), text: "MILITARY SHIP", color: "orange.darken1" }
        ]
    }

    function test_button_looks(data) {
        compare(data.look.text, data.text)
        compare(data.look.color, data.color)
    }

    function test_darkness_restriction_data() {
        return [
            { tag: "empty", text: "", accepted: true },
            { tag: "minus alone", text: "-", accepted: true },
            { tag: "-3", text: "-3", accepted: true },
            { tag: "0", text: "0", accepted: true },
            { tag: "3", text: "3", accepted: true },
            { tag: "-4", text: "-4", accepted: false },
            { tag: "4", text: "4", accepted: false },
            { tag: "two digits", text: "12", accepted: false },
            { tag: "plus sign", text: "+1", accepted: false },
            { tag: "double minus", text: "--1", accepted: false },
            { tag: "minus after digit", text: "1-", accepted: false }
        ]
    }

    function test_darkness_restriction(data) {
        compare(Rules.darknessPattern.test(data.text), data.accepted)
    }

    // What the offset and serial number fields take: nothing that could end a request,
    // start another, or run past the printer's values.
    function test_field_restrictions_data() {
        return [
            { tag: "offset", pattern: "offset", text: "-9410", accepted: true },
            { tag: "offset minus alone", pattern: "offset", text: "-", accepted: true },
            { tag: "offset ten digits", pattern: "offset", text: "-2147483648", accepted: true },
            { tag: "offset eleven digits", pattern: "offset", text: "12345678901", accepted: false },
            { tag: "offset with a request", pattern: "offset", text: "5^XSET,SHIP,1", accepted: false },
            { tag: "offset decimal", pattern: "offset", text: "1.5", accepted: false },
            { tag: "offset blank", pattern: "offset", text: " 5", accepted: false },
            { tag: "offset line end", pattern: "offset", text: "5\n", accepted: false },
            { tag: "darkness", pattern: "darkness", text: "-3", accepted: true },
            { tag: "darkness line end", pattern: "darkness", text: "-3\n", accepted: false },
            { tag: "darkness -4", pattern: "darkness", text: "-4", accepted: false },
            { tag: "offset plus", pattern: "offset", text: "+5", accepted: false },
            { tag: "serial number", pattern: "serial", text: "VKQM24110037", accepted: true },
            { tag: "serial number lower case", pattern: "serial", text: "vkzm0001", accepted: true },
            { tag: "serial number twenty", pattern: "serial", text: "ABCDEFGHIJ0123456789", accepted: true },
            { tag: "serial number twenty-one", pattern: "serial", text: "ABCDEFGHIJ01234567890", accepted: false },
            { tag: "serial number comma", pattern: "serial", text: "VKQM,1", accepted: false },
            { tag: "serial number caret", pattern: "serial", text: "VKQM^X", accepted: false },
            { tag: "serial number dash", pattern: "serial", text: "VKQM-1", accepted: false },
            { tag: "serial number NUL", pattern: "serial", text: "VKQM\u00001", accepted: false },
            { tag: "serial number line end", pattern: "serial", text: "VKQM1\n", accepted: false }
        ]
    }

    // Whether a validator with this pattern takes the whole text (validators anchor it).
    function fieldAccepts(pattern, text) {
        return new RegExp("^(?:" + pattern.source + ")$").test(String(text))
    }

    function test_field_restrictions(data) {
        var pattern = { offset: WidgetRules.offsetInput, serial: WidgetRules.serialNumberInput,
                        darkness: Rules.darknessInput }[data.pattern]
        compare(fieldAccepts(pattern, data.text), data.accepted)
        // The lengths agree with the patterns: the longest accepted text fits the field.
        compare(WidgetRules.offsetMaxLength, "-2147483648".length)
        compare(WidgetRules.serialNumberMaxLength, 20)
    }

    function test_offset_values() {
        compare(["0", "-12", "2147483647", "", "-", "--1", "1-", " 1"].map(WidgetRules.isOffsetValue),
                [true, true, true, false, false, false, false, false])
        compare(["-2147483648", "2147483648", "-2147483649", "0012", "9999999999"].map(WidgetRules.isOffsetValue),
                [true, false, false, true, false])
        compare(["-3", "3", "4", "-4", "03"].map(function(t) { return WidgetRules.isOffsetWithin(t, -3, 3) }),
                [true, true, false, false, true])
    }

    // Every prefix of a 32-bit value is typed on the way to it; one digit more is refused.
    function test_offset_input_range_data() {
        return [
            { text: "2147483647", accepted: true }, { text: "2147483648", accepted: false },
            { text: "-2147483648", accepted: true }, { text: "-2147483649", accepted: false },
            { text: "214748364", accepted: true }, { text: "-214748365", accepted: true },
            { text: "1999999999", accepted: true }, { text: "3000000000", accepted: false },
            { text: "2150000000", accepted: false }, { text: "0", accepted: true }, { text: "-0", accepted: true },
            { text: "0123456789", accepted: true }, { text: "9999999999", accepted: false },
            { text: "01234567890", accepted: false }
        ]
    }

    function test_offset_input_range(data) {
        compare(WidgetRules.takesWhole(WidgetRules.offsetInput, data.text), data.accepted)
    }

    // A step moves the value its own way by its size, stops at a limit, and from beyond the
    // limit it steps towards leaves the value as it is.
    function test_stepped_offset_data() {
        return [
            { tag: "within range", field: "5", step: "10", sign: 1, result: "15" },
            { tag: "darkness stops at 3", field: "2", step: "3", sign: 1, min: -3, max: 3, result: "3" },
            { tag: "darkness at 3 stays", field: "3", step: "1", sign: 1, min: -3, max: 3, result: "3" },
            { tag: "darkness stops at -3", field: "-2", step: "3", sign: -1, min: -3, max: 3, result: "-3" },
            { tag: "darkness from 7 down comes to 3", field: "7", step: "1", sign: -1, min: -3, max: 3, result: "3" },
            { tag: "darkness from 7 up stays 7", field: "7", step: "1", sign: 1, min: -3, max: 3, result: "7" },
            { tag: "ten digits up stays", field: "9999999999", step: "10", sign: 1, result: "9999999999" },
            { tag: "ten digits down comes to the top", field: "9999999999", step: "10", sign: -1, result: "2147483647" },
            { tag: "eleven characters down stays", field: "-9999999999", step: "10", sign: -1, result: "-9999999999" },
            { tag: "stops at the 32-bit top", field: "2147483640", step: "10", sign: 1, result: "2147483647" },
            { tag: "stops at the 32-bit bottom", field: "-2147483640", step: "10", sign: -1, result: "-2147483648" },
            { tag: "no number steps from 0", field: "", step: "3", sign: -1, min: -3, max: 3, result: "-3" }
        ]
    }

    function test_stepped_offset(data) {
        compare(WidgetRules.steppedOffset(data.field, data.step, data.sign, data.min, data.max), data.result)
    }

    // An edit is kept when the field takes the result, or when it only removes characters
    // from a text the field would not take (the printer's own value).
    function test_edit_kept_data() {
        var serial = WidgetRules.serialNumberInput
        return [
            { tag: "letters typed", pattern: serial, before: "VKQM", after: "VKQM1", kept: true },
            { tag: "dash typed", pattern: serial, before: "VKQM", after: "VKQM-", kept: false },
            { tag: "odd value, letter added", pattern: serial, before: "VKQM-2411", after: "VKQM-2411X", kept: false },
            { tag: "odd value, separator added", pattern: serial, before: "VKQM-2411", after: "VKQM-2411\u2028", kept: false },
            { tag: "odd value, character removed", pattern: serial, before: "VKQM-2411", after: "VKQM-241", kept: true },
            { tag: "odd value, dash removed", pattern: serial, before: "VKQM-2411", after: "VKQM2411", kept: true },
            { tag: "odd value, replaced", pattern: serial, before: "VKQM-2411", after: "V", kept: true },
            { tag: "odd value, dash swapped for another", pattern: serial, before: "VKQM-2411", after: "VKQM~2411", kept: false },
            { tag: "huge offset, digit added", pattern: WidgetRules.offsetInput, before: "9999999999",
              after: "99999999999", kept: false },
            { tag: "huge offset, digit removed", pattern: WidgetRules.offsetInput, before: "9999999999",
              after: "999999999", kept: true }
        ]
    }

    function test_edit_kept(data) {
        compare(WidgetRules.editKept(data.pattern, data.before, data.after), data.kept)
    }

    function test_unsent_offsets() {
        var groups = [{ title: "Head Offsets", offsetFieldTitle: "Start to Head 1", offset2FieldTitle: "Head 1 to Head 2",
                        displaySecondSetter: true, textField1: { textValue: "3320" }, offsetValue: "3310",
                        textField2: { textValue: "872" }, offsetBottom: "872" },
                      null,
                      { title: "Notched Offset", offsetFieldTitle: "Notched Offset", displaySecondSetter: false,
                        textField1: { textValue: "2475" }, offsetValue: "2475", textField2: { textValue: "9" },
                        offsetBottom: "0" }]
        compare(Rules.unsentOffsets(Rules.offsetFields(groups)),
                [{ name: "Head Offsets: Start to Head 1", field: "3320", printer: "3310" }])
        compare(Rules.unsentOffsets([]), [])
    }

    function test_result_verdicts() {
        compare([undefined, null, 0, 1, 3, true, false].map(WidgetRules.resultVerdict),
                ["none", "none", "failed", "passed", "passed", "passed", "failed"])
    }

    // Not passed: untouched (never checked) and failed (checked, then cleared), in order.
    function test_open_checklist() {
        var boxes = [{ buttonText: "Head Offsets", checked: true, checkedOnce: true },
                     { buttonText: "USB Drive Test", checked: false, checkedOnce: true },
                     { buttonText: "Serial Number", checked: false, checkedOnce: false }]
        compare(Rules.openChecklist(boxes), [{ text: "USB Drive Test", failed: true },
                                             { text: "Serial Number", failed: false }])
        compare(Rules.openChecklist([]), [])
        compare(Rules.openChecklist(undefined), [])
    }

    function test_texts_data() {
        return [
            { tag: "ready", value: Rules.isReady("1"), expected: true },
            { tag: "leading zero is not ready", value: Rules.isReady("01"), expected: false },
            { tag: "blank is not ready", value: Rules.isReady(" 1"), expected: false },
            { tag: "empty is not ready", value: Rules.isReady(""), expected: false },
            { tag: "status tooltip for an error", value: Rules.showsStatusDescription("7"), expected: true },
            { tag: "no status tooltip when ready", value: Rules.showsStatusDescription("1"), expected: false },
            { tag: "status tooltip when not connected", value: Rules.showsStatusDescription("Not Connected"), expected: true },
            { tag: "status tooltip before any status", value: Rules.showsStatusDescription(""), expected: true },
            { tag: "status tooltip holds the whole title", value: Rules.statusToolTip("<b> [ </b> 3<b> ] </b>Label Gap Not Found", "d"),
              expected: "<b><b> [ </b> 3<b> ] </b>Label Gap Not Found</b><br>d" },
            { tag: "mileage", value: Rules.mileageText("0"), expected: "0 Meters" },
            { tag: "no mileage file", value: Rules.mileageText("No Mileage File"), expected: "No Mileage File" },
            { tag: "no mileage yet", value: Rules.mileageText(""), expected: "" },
            { tag: "solenoid engaged", value: Rules.solenoidDescription(2, true), expected: "Press to disengage solenoid 2" },
            { tag: "solenoid released", value: Rules.solenoidDescription(1, false), expected: "Press to engage solenoid 1" },
            { tag: "unset when a field differs", value: Rules.isUnset([["5", "5"], ["6", "5"]]), expected: true },
            { tag: "set when all fields match", value: Rules.isUnset([["5", "5"], ["", ""]]), expected: false },
            { tag: "ship pressed while shipped", value: Rules.shipAction(true), expected: "unship" },
            { tag: "ship pressed while not shipped", value: Rules.shipAction(false), expected: "confirm" }
        ]
    }

    function test_texts(data) {
        compare(data.value, data.expected)
    }

    function test_ship_notice_has_three_lines() {
        compare(Rules.shipNotice().split("\n"), [
            "NOTICE: Please wait 15 seconds after shipping to restart printer. Not waiting may cause the printer to end up unshipped after reboot.",
            "Shipping the unit will prevent further QA and communication upon restart",
            "Click OK to confirm shipping of the unit."
        ])
    }
}
