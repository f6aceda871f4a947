import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import qml.machineqa 1.0
import "qrc:/Qml/Dialogs/DialogRules.js" as DialogRules

// The cutter dialog with the real MachineQA: cycles reach the recording bridge on the
// test's private bus, trims the fake lp. The pacing is shortened through cycleInterval.
Item {
    id: root

    width: 1024
    height: 540

    MachineQA { id: machineQAClass }

    TestCase {
        name: "CutterTestDialog"
        when: windowShown

        property var dialog: null

        function initTestCase() {
            verify(testSupport.startBridge())
        }

        function cleanupTestCase() {
            testSupport.stopBridge()
        }

        function init() {
            var component = Qt.createComponent("qrc:/Qml/Dialogs/CutterTestDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            dialog = createTemporaryObject(component, root, { machineQA: machineQAClass })
            verify(dialog !== null)
            dialog.open()
            tryCompare(dialog, "opened", true)
            testSupport.clearFakeCalls()
        }

        function child(name) {
            var item = findChild(dialog.contentItem, name)
            verify(item !== null, name)
            return item
        }

        function cutterCycles() {
            return testSupport.bridgeCalls().filter(function(line) { return line === "sendMCCMessage 2 50 1" }).length
        }

        // Waits for the n-th cycle and returns the milliseconds since `start`.
        function waitForCycle(n, start) {
            tryVerify(function() { return cutterCycles() >= n }, 10000, "cycle " + n)
            return Date.now() - start
        }

        function test_interval_follows_the_controller_model() {
            // This run's controller is a QuillonMax (QL_MODEL unset).
            compare(dialog.cycleInterval, 1550)
            compare(testSupport.byId(dialog, "cutterCycleTestTimer").interval, 1550)
            compare(dialog.cycleCount, 50)
            compare(child("cyclesField").textValue, "50")
            compare(child("trimsField").textValue, "10")
        }

        function test_cycles_are_paced_and_the_first_comes_one_interval_after_the_click() {
            var interval = 250
            dialog.cycleInterval = interval
            var before = cutterCycles()
            child("cyclesField").textValue = "3"
            var start = Date.now()
            mouseClick(child("cycleCutterButton"))
            var timer = testSupport.byId(dialog, "cutterCycleTestTimer")
            verify(timer.running)
            // Qt may fire a coarse timer up to 5 % early.
            for (var n = 1; n <= 3; ++n)
                verify(waitForCycle(before + n, start) >= n * interval * 0.95 - 5, "cycle " + n + " too early")
            tryCompare(timer, "running", false, 5000)
            verify(Date.now() - start >= 4 * interval * 0.95 - 5)
            compare(cutterCycles(), before + 3)
            // Ready for the next series with the field's count.
            compare(dialog.cycleCount, 3)
        }

        function test_a_series_goes_on_while_the_dialog_is_closed() {
            dialog.cycleInterval = 100
            var before = cutterCycles()
            child("cyclesField").textValue = "2"
            mouseClick(child("cycleCutterButton"))
            mouseClick(dialog.standardButton(Dialog.Close))
            tryCompare(dialog, "visible", false)
            tryVerify(function() { return cutterCycles() === before + 2 }, 5000)
            tryCompare(testSupport.byId(dialog, "cutterCycleTestTimer"), "running", false, 5000)
        }

        function test_a_second_press_reloads_the_count_without_restarting() {
            var interval = 4000
            dialog.cycleInterval = interval
            var before = cutterCycles()
            child("cyclesField").textValue = "2"
            var start = Date.now()
            mouseClick(child("cycleCutterButton"))
            var first = waitForCycle(before + 1, start)
            wait(3000)
            child("cyclesField").textValue = "1"
            var press = Date.now()
            mouseClick(child("cycleCutterButton"))
            compare(dialog.cycleCount, 1)
            // Not restarted: the next cycle keeps the old beat, about 1 s after the press; a
            // restarted timer would wait 3.8 s at least. The bound leaves seconds either way.
            var next = waitForCycle(before + 2, press)
            verify(next < 2400, "next cycle " + next + " ms after the second press")
            tryCompare(testSupport.byId(dialog, "cutterCycleTestTimer"), "running", false, 5000)
            compare(cutterCycles(), before + 2)
        }

        function test_no_number_runs_no_cycle() {
            dialog.cycleInterval = 50
            var before = cutterCycles()
            child("cyclesField").textValue = ""
            mouseClick(child("cycleCutterButton"))
            tryCompare(testSupport.byId(dialog, "cutterCycleTestTimer"), "running", false, 5000)
            compare(cutterCycles(), before)
        }

        function test_trim_logs_and_prints_the_trim_job() {
            child("trimsField").textValue = "4"
            mouseClick(child("trimButton"))
            tryVerify(function() { return testSupport.fakeCalls().length > 0 }, 5000)
            compare(testSupport.fakeCalls(), ["lp\t-d\tQuillonMax\t-n\t4\t/usr/share/misc/trimH1.elly"])
        }

        // Two quick taps print the trims once.
        function test_double_tap_on_trim_prints_once() {
            child("trimsField").textValue = "3"
            var button = child("trimButton")
            for (var i = 0; i < 2; ++i) {
                touchEvent(button).press(0, button).commit()
                touchEvent(button).release(0, button).commit()
            }
            tryVerify(function() { return testSupport.fakeCalls().length > 0 }, 5000)
            wait(500)
            compare(testSupport.fakeCalls(), ["lp\t-d\tQuillonMax\t-n\t3\t/usr/share/misc/trimH1.elly"])
        }

        // The counts go on as typed or not at all: a typed 99999 must never become
        // `lp -n 99999` nor an hour of cutter cycles.
        function test_counts_out_of_range_do_nothing_data() {
            return [
                { tag: "empty", text: "" },
                { tag: "zero", text: "0" },
                { tag: "negative", text: "-5" },
                { tag: "exponent", text: "1e3" },
                { tag: "letters", text: "abc" },
                { tag: "too many trims and cycles", text: "1000" },
                { tag: "fraction", text: "2.5" }
            ]
        }

        function test_counts_out_of_range_do_nothing(data) {
            dialog.cycleInterval = 50
            var before = cutterCycles()
            child("cyclesField").textValue = data.text
            child("trimsField").textValue = data.text
            verify(child("cyclesField").error)
            verify(child("trimsField").error)
            verify(!child("cycleCutterButton").enabled)
            verify(!child("trimButton").enabled)
            // Called past the disabled buttons, the dialog still does nothing.
            dialog.startCycles()
            dialog.trim()
            wait(200)
            compare(cutterCycles(), before)
            compare(testSupport.fakeCalls(), [])
        }

        function test_typed_junk_never_enters_the_fields() {
            var field = child("trimsField")
            field.textValue = ""
            field.textField.forceActiveFocus()
            keyClick(Qt.Key_Minus)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_9)
            compare(field.textValue, "59")
            verify(child("trimButton").enabled)
            var cycles = child("cyclesField")
            cycles.textValue = ""
            cycles.textField.forceActiveFocus()
            for (var i = 0; i < 5; ++i)
                keyClick(Qt.Key_9)
            compare(cycles.textValue, "999")
            compare(DialogRules.cyclesCount(cycles.textValue), 999)
        }

        function test_step_buttons_of_both_fields() {
            mouseClick(child("cyclesPlusButton"))
            compare(child("cyclesField").textValue, "51")
            child("trimsField").textValue = "2"
            mouseClick(child("trimsMinusButton"))
            compare(child("trimsField").textValue, "1")
            verify(!child("trimsMinusButton").enabled)
            verify(child("cyclesMinusButton").enabled)
            mouseClick(child("trimsPlusButton"))
            verify(child("trimsMinusButton").enabled)
            // No input restriction here, and never "NaN".
            child("cyclesField").textValue = "x"
            mouseClick(child("cyclesMinusButton"))
            compare(child("cyclesField").textValue, "1")
        }

        function test_only_close_closes_it() {
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            verify(dialog.visible)
            mouseClick(dialog.standardButton(Dialog.Close))
            tryCompare(dialog, "visible", false)
        }

        // The co-processor refuses cycles while the cover is open: the dialog says why and
        // what to do, the series stops, and only accepted cycles count.
        function test_a_refused_cycle_stops_the_series_and_says_why() {
            dialog.cycleInterval = 100
            var refusal = child("refusalText")
            verify(!refusal.visible)
            verify(testSupport.setBridgeCover(true))
            tryCompare(machineQAClass, "cutterCover", true, 5000)
            var before = cutterCycles()
            child("cyclesField").textValue = "5"
            mouseClick(child("cycleCutterButton"))
            var timer = testSupport.byId(dialog, "cutterCycleTestTimer")
            tryCompare(timer, "running", false, 5000)
            compare(cutterCycles(), before + 1)
            compare(refusal.text, "The cutter cover is open: close it and cycle again")
            verify(refusal.visible)
            compare(dialog.cycleCount, 5)

            // Closed again: the next series runs whole and the message goes.
            verify(testSupport.setBridgeCover(false))
            tryCompare(machineQAClass, "cutterCover", false, 5000)
            child("cyclesField").textValue = "2"
            mouseClick(child("cycleCutterButton"))
            verify(!refusal.visible)
            tryCompare(timer, "running", false, 5000)
            compare(cutterCycles(), before + 3)
        }
    }
}
