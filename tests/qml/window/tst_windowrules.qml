import QtQuick 2.12
import QtTest 1.2
import "qrc:/Qml/WindowRules.js" as WindowRules
import "qrc:/Qml/Dialogs/ShipWaitRules.js" as ShipWaitRules

// The window's pure rules: colour texts, the short version, status and mileage texts.
TestCase {
    name: "WindowRules"

    function test_padHexColor_data() {
        return [
            { tag: "255", value: 255, colour: "#0000ff" },
            { tag: "0", value: 0, colour: "#000000" },
            { tag: "16777215", value: 16777215, colour: "#ffffff" },
            { tag: "six digits", value: 0x123abc, colour: "#123abc" },
            { tag: "nine digits", value: 0x100000000, colour: "#000000" },
            { tag: "many digits", value: 0xfffffffff0, colour: "#000000" },
            // Seven or eight digits: a 32-bit word whose top byte is no colour.
            { tag: "seven digits", value: 0x1000000, colour: "#000000" },
            { tag: "eight digits", value: 0xff00ff00, colour: "#00ff00" },
            // Negative: the same word read as signed.
            { tag: "-1", value: -1, colour: "#ffffff" },
            { tag: "signed ARGB blue", value: -16776961, colour: "#0000ff" },
            { tag: "below 32 bits", value: -2147483649, colour: "#000000" },
            { tag: "not a number", value: NaN, colour: "#000000" },
            { tag: "parsed from no digits", value: parseInt("blue", 10), colour: "#000000" },
            { tag: "undefined", value: undefined, colour: "#000000" },
            { tag: "empty text", value: "", colour: "#000000" },
            { tag: "infinite", value: Infinity, colour: "#000000" },
            { tag: "fraction dropped", value: 255.9, colour: "#0000ff" }
        ]
    }

    function test_padHexColor(data) {
        var colour = WindowRules.padHexColor(data.value)
        compare(colour, data.colour)
        verify(/^#[0-9a-f]{6}$/.test(colour))
    }

    function test_shortVersion_data() {
        return [
            { tag: "three fields", version: "2.1.0-14-g3f2a1c", text: "2.1.0-14" },
            { tag: "two fields", version: "2.1.0-14", text: "2.1.0-14" },
            { tag: "more fields", version: "3.0-2-rc1-dirty", text: "3.0-2" },
            { tag: "one field", version: "2.1.0", text: "2.1.0" },
            { tag: "empty", version: "", text: "" },
            { tag: "undefined", version: undefined, text: "" },
            { tag: "empty second field", version: "2.1.0-", text: "2.1.0-" }
        ]
    }

    function test_shortVersion(data) {
        var text = WindowRules.shortVersion(data.version)
        compare(text, data.text)
        verify(text.indexOf("undefined") < 0)
    }

    function test_statusDescription_data() {
        return [
            { tag: "three steps", steps: ["a", "b", "c"], text: "D<br><ul><li>a</li><li>b</li></ul>" },
            { tag: "single step", steps: ["only"], text: "D<br><ul></ul>" },
            { tag: "no steps", steps: [], text: "D<br><ul></ul>" }
        ]
    }

    function test_statusDescription(data) {
        compare(WindowRules.statusDescription("D", data.steps), data.text)
    }

    function test_statusTitleShowsMarkupInTheStatusAsText() {
        compare(WindowRules.statusTitle("3", "Label Gap Not Found"), "<b> [ </b> 3<b> ] </b>Label Gap Not Found")
        compare(WindowRules.statusTitle("<img src=x>", "T"), "<b> [ </b> &lt;img src=x&gt;<b> ] </b>T")
    }

    function test_dateTimeText() {
        compare(WindowRules.dateTimeText(new Date(2026, 0, 2, 3, 4, 5)), "02.01.2026-03:04:05")
        compare(WindowRules.dateTimeText(new Date(2026, 11, 31, 23, 59, 58)), "31.12.2026-23:59:58")
    }

    function test_hasPrinter_data() {
        return [
            { tag: "ready", status: "1", has: true },
            { tag: "printer error", status: "3", has: true },
            { tag: "before any answer", status: "", has: true },
            { tag: "no printer", status: "Not Connected", has: false },
        ]
    }

    function test_hasPrinter(data) {
        compare(WindowRules.hasPrinter(data.status), data.has)
    }

    // The wait for the printer's word, for each kind of record.
    function test_shipWaitTexts_data() {
        return [
            { tag: "waiting, ship", wait: "waiting", kind: "ship", text: "Waiting for the printer to confirm the ship…" },
            { tag: "waiting, unship", wait: "waiting", kind: "unship", text: "Waiting for the printer to confirm the unship…" },
            { tag: "not confirmed, military ship", wait: "notConfirmed", kind: "military ship",
              text: "The printer did not confirm the military ship: nothing was recorded.\n"
                    + "The page shows the printer's state as it last reported it. "
                    + "If the printer reports the military ship later, the record is written then." },
            { tag: "nothing followed", wait: "", kind: "ship", text: "" },
        ]
    }

    function test_shipWaitTexts(data) {
        compare(ShipWaitRules.text(data.wait, data.kind), data.text)
    }
}
