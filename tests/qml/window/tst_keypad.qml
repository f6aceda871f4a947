import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import QtQuick.VirtualKeyboard 2.4
import qml.keypad 1.0
import "../Pages"
import "qrc:/Qml/KeypadRules.js" as KeypadRules

// The touch screen's keypad in the embedded window: opened by a finger on a field, typed on
// with fingers on its keys, against a daemon that records the wire. QL_KEYPAD is this run's
// (auto or on); EXPECTED_KEYPAD_LOCALE the layout the station's language gives.
Item {
    PageTestCase {
        id: testCase
        name: "Keypad"
        pageId: "pageMain"
        configReply: "R,SERIALNUMBER,VKQM24110037\nR,SOFTWAREVERSION,2.1.0-14-g3f2a1c\nR,FIRMWAREVERSION,4.7.2\n"
            + "R,BACKSTOP,3310\nR,BACKSTOP2,872\nR,HORIZONTALOFFSET,2\nR,HORIZONTALOFFSET2,1\n"
            + "R,GAPOFFSET,9250\nR,GAPOFFSET2,3850\nR,BLACKMARKOFFSET,9410\nR,BLACKMARKOFFSET2,4110\n"
            + "R,NOTCHEDOFFSET,9330\nR,NOTCHEDOFFSET2,4040\nR,HEATOFFSET,1\nR,HEATOFFSET2,-1\nR,SHIP,0\nR,STATUS,1\n"

        readonly property bool closesOnKeyboard: KeypadPolicy.mode === "auto"

        function init() {
            verify(KeypadPolicy.active, "the runner selects the keypad for QL_KEYPAD=" + KeypadPolicy.mode)
            startWindow()
            tryVerify(function() { return keypad() !== null }, 5000, "the keypad is made")
        }

        function cleanup() {
            Qt.inputMethod.hide()
            stopWindow()
        }

        function keypad() {
            var loader = testSupport.byId(window, "keypadLoader")
            return loader && loader.status === Loader.Ready ? loader.item : null
        }

        function panel() {
            return keypad().panel
        }

        // The keys the keypad shows now (its documented key type: `key`, `text`, `displayText`),
        // without the gaps between them.
        function shownKeys(item, found) {
            found = found || []
            var children = item.children || []
            for (var i = 0; i < children.length; ++i) {
                var child = children[i]
                if (!child.visible)
                    continue
                if (child.key !== undefined && child.displayText !== undefined && child.width > 0
                        && String(child).indexOf("FillerKey") !== 0)
                    found.push(child)
                shownKeys(child, found)
            }
            return found
        }

        function findKey(text) {
            var keys = shownKeys(panel())
            for (var i = 0; i < keys.length; ++i) {
                if (keys[i].text === text)
                    return keys[i]
            }
            return null
        }

        function keyTexts() {
            return shownKeys(panel()).map(function(key) { return key.text })
        }

        // A finger on each key in turn, named by its text (a letter key's is in lower case,
        // whatever it shows); "ENTER" is the Enter key, "SYMBOLS" the key to digits and
        // signs, "LETTERS" the way back.
        function tapKeys(names) {
            for (var i = 0; i < names.length; ++i) {
                var key = null
                if (names[i] === "ENTER")
                    key = shownKeys(panel()).filter(function(k) { return k.key === Qt.Key_Return })[0]
                else if (names[i] === "SYMBOLS")
                    key = shownKeys(panel()).filter(function(k) { return k.displayText === "&123" })[0]
                else if (names[i] === "LETTERS")
                    key = shownKeys(panel()).filter(function(k) { return k.displayText === "ABC" })[0]
                else
                    key = findKey(names[i])
                verify(key, "no key \"" + names[i] + "\" among " + keyTexts().join(" "))
                tap(key)
            }
        }

        // The rectangle of an item in the window as it shows now (the content may be moved).
        function shownRect(item) {
            var corner = item.mapToItem(null, 0, 0)
            return { top: corner.y, bottom: corner.y + item.height, left: corner.x, right: corner.x + item.width }
        }

        function verifyAboveKeypad(item, what) {
            var rect = shownRect(item)
            var keypadTop = shownRect(panel()).top
            verify(keypadTop < window.height, "the keypad shows")
            verify(rect.top >= 0, what + " is inside the window: " + JSON.stringify(rect))
            verify(rect.bottom <= keypadTop, what + " ends at " + rect.bottom + ", the keypad starts at " + keypadTop)
        }

        function stepButtonSize() {
            var step = findChild(part("headGroup"), "stepDownLarge")
            verify(step)
            return { width: step.width, height: step.height }
        }

        function openKeypadOn(field) {
            tap(field.textField)
            tryVerify(function() { return panel().active }, 5000, "the keypad opens")
            verify(field.textField.activeFocus)
            waitForRendering(window.contentItem)
        }

        // Where the field of each kind is: a page's offsets (the lowest of each tab among
        // them), darkness, the header's serial number and the dialogs' counts.
        function fieldOf(data) {
            if (data.dialog) {
                var dialog = testSupport.byId(window, data.dialog)
                dialog.open()
                tryVerify(function() { return dialog.opened }, 5000)
                var field = findChild(dialog.contentItem, data.field)
                verify(field, data.field)
                return { field: field, setButton: null }
            }
            if (data.box) {
                if (data.tab)
                    tapTab(data.tab)
                var box = part(data.box)
                return data.second ? { field: box.textField2, setButton: box.setButton2 }
                                   : { field: box.textField1, setButton: box.setButton1 }
            }
            var header = testSupport.byId(window, "applicationHeader")
            return { field: header.serialNumberTextField, setButton: findButton(header, "SET") }
        }

        function test_each_field_types_through_the_keypad_data() {
            return [
                { tag: "Start to Head 1", box: "headGroup", keys: ["-", "1", "2", "ENTER"],
                  text: "-12", request: "^XSET,BACKSTOP,-12", layout: "digitsAndMinus" },
                { tag: "Head 1 to Head 2, a second minus refused", box: "headGroup", second: true,
                  keys: ["8", "-", "6", "ENTER"], text: "86", request: "^XSET,BACKSTOP2,86", layout: "digitsAndMinus" },
                { tag: "notched offset, the lowest on its tab", tab: "cutterOffsetsTab", box: "notchedGroup", second: true,
                  keys: ["4", "0", "5", "0", "ENTER"], text: "4050", request: "^XSET,NOTCHEDOFFSET2,4050",
                  layout: "digitsAndMinus" },
                { tag: "darkness, past its range refused", tab: "darknessTab", box: "darknessGroup",
                  keys: ["-", "3", "2", "ENTER"], text: "-3", request: "^XSET,HEATOFFSET,-3", layout: "digitsAndMinus" },
                { tag: "serial number", keys: ["v", "k", "q", "m", "SYMBOLS", "2", "4", "LETTERS", "ENTER"],
                  text: "VKQM24", request: "^XSET,SERIALNUMBER,VKQM24", dated: true, layout: "letters" },
                { tag: "copies, a point refused", dialog: "testPageDialog", field: "copiesField",
                  keys: ["2", ".", "5", "ENTER"], text: "25", layout: "digits" },
                { tag: "cutter cycles", dialog: "cycleCutterDialog", field: "cyclesField",
                  keys: ["2", "5", "0", "ENTER"], text: "250", layout: "digits" },
                { tag: "trims", dialog: "cycleCutterDialog", field: "trimsField",
                  keys: ["1", "2"], text: "12", layout: "digits" }
            ]
        }

        function test_each_field_types_through_the_keypad(data) {
            var target = fieldOf(data)
            var field = target.field
            openKeypadOn(field)

            // The layout the field needs, with keys no smaller than the page's step buttons.
            var texts = keyTexts()
            for (var digit = 0; digit <= 9; ++digit) {
                if (data.layout !== "letters")
                    verify(texts.indexOf(String(digit)) >= 0, "digit " + digit + " in " + texts.join(" "))
            }
            compare(texts.indexOf("-") >= 0, data.layout === "digitsAndMinus", "a minus key: " + texts.join(" "))
            compare(texts.indexOf("q") >= 0 || texts.indexOf("Q") >= 0, data.layout === "letters",
                    "letter keys: " + texts.join(" "))
            if (data.layout === "letters")
                verify(InputContext.uppercase, "capitals first")
            var least = stepButtonSize()
            var keys = shownKeys(panel())
            for (var k = 0; k < keys.length; ++k) {
                verify(keys[k].width >= least.width && keys[k].height >= least.height,
                       "key \"" + keys[k].displayText + "\" is " + keys[k].width + " x " + keys[k].height)
            }

            // Neither the field nor its SET is under the keypad.
            verifyAboveKeypad(field, "the field")
            verifyAboveKeypad(field.textField, "the text")
            if (target.setButton)
                verifyAboveKeypad(target.setButton, "its SET")

            testSupport.clearRequests()
            var entered = data.keys[data.keys.length - 1] === "ENTER"
            tapKeys(data.keys.slice(0, entered ? -1 : undefined))
            compare(field.textValue, data.text)
            if (data.request)
                compare(pageRequests(), [], "nothing is sent before Enter")
            if (!entered)
                return
            tapKeys(["ENTER"])
            if (data.request) {
                // The serial number's SET also sends the date.
                var count = data.dated ? 2 : 1
                tryVerify(function() { return pageRequests().length >= count }, 3000, "Enter is SET")
                wait(50)
                var sent = pageRequests()
                compare(sent.length, count, sent.join(" "))
                compare(sent[0], data.request)
                if (data.dated)
                    verify(sent[1].indexOf("^XSET,DATETIME,") === 0, sent[1])
            } else {
                compare(pageRequests(), [])
            }
            compare(field.textValue, data.text)
            tryVerify(function() { return !panel().active }, 5000, "Enter closes the keypad")
            tryCompare(keypad(), "lift", 0)
        }

        // A keyboard's or a reader's key closes the keypad under auto (it stays under on) and
        // goes where it was going: a typed key into the field, a badge to the sign-in.
        function test_keyboard_and_reader_with_the_keypad_open() {
            var field = fieldOf({ box: "headGroup" }).field
            openKeypadOn(field)
            keyClick(Qt.Key_7)
            keysDelivered()
            compare(field.textValue, "7")
            compare(panel().active, !closesOnKeyboard)

            openKeypadOn(field)
            var scans = testSupport.byId(window, "operatorScans")
            testSupport.typeKeys(window, "OP1001", 8, true)
            tryVerify(function() { return scans.session.signedIn }, 5000, "the badge signs in")
            compare(field.textValue, "7", "a scan never lands in the field")
            compare(panel().active, !closesOnKeyboard)
            compare(pageRequests(), [])
        }

        // The keypad's letters follow the station's language; digits stay digits.
        function test_layout_follows_the_language() {
            var expected = testSupport.env("EXPECTED_KEYPAD_LOCALE") || "en_US"
            compare(keypad().locale, expected)
            var field = fieldOf({}).field
            openKeypadOn(field)
            compare(InputContext.locale, expected)
            compare(keyTexts().indexOf("ñ") >= 0 || keyTexts().indexOf("Ñ") >= 0, expected === "es_ES", keyTexts().join(" "))
        }
    }

    // The keypad's pure rules, without a window: how far the window moves, and the layout
    // for a language.
    TestCase {
        name: "KeypadRules"
        // Together with the window's cases, or it would end the run before they start.
        when: windowShown

        function test_lift_data() {
            var gap = KeypadRules.gap
            return [
                { tag: "no keypad", top: 400, bottom: 450, keypadTop: null, lift: 0 },
                { tag: "clear above it", top: 100, bottom: 150, keypadTop: 220, lift: 0 },
                { tag: "exactly the gap above", top: 158, bottom: 208, keypadTop: 220, lift: 0 },
                { tag: "behind it", top: 400, bottom: 450, keypadTop: 220, lift: 450 + gap - 220 },
                { tag: "taller than the room left", top: 100, bottom: 400, keypadTop: 220, lift: 100 },
                { tag: "no size", top: 0, bottom: NaN, keypadTop: 220, lift: 0 }
            ]
        }

        function test_lift(data) {
            compare(KeypadRules.lift(data.top, data.bottom, data.keypadTop), data.lift)
        }

        function test_keypadLocale_data() {
            var available = ["ar_AR", "en_GB", "en_US", "es_ES", "es_MX", "fr_FR"]
            return [
                { tag: "Spanish", name: "es_ES", available: available, locale: "es_ES" },
                { tag: "Spanish elsewhere", name: "es_AR", available: available, locale: "es_ES" },
                { tag: "Chinese, no layout", name: "zh_CN", available: available, locale: "en_US" },
                { tag: "English", name: "en_US", available: available, locale: "en_US" },
                { tag: "C locale", name: "C", available: available, locale: "en_US" },
                { tag: "nothing known", name: "", available: [], locale: "en_US" }
            ]
        }

        function test_keypadLocale(data) {
            compare(KeypadRules.keypadLocale(data.name, data.available), data.locale)
        }
    }
}
