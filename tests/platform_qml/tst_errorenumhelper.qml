// The printer status table behind the QA window's error texts.
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

TestCase {
    name: "ErrorEnumHelper"

    QLGeneralClassErrorEnumHelper { id: helper }

    // The QA window shows every step but the last one (the hand-over to service).
    function shownSteps() {
        return helper.errorDialog.steps.slice(0, helper.errorDialog.steps.length - 1)
    }

    function anyContains(list, text) {
        return list.some(function (step) { return step.indexOf(text) !== -1 })
    }

    function test_printerErrors_data() {
        return [
            { tag: "supply out", status: "2", title: "Supply Out", shownStep: "calibrate the supply sensor" },
            { tag: "label gap", status: "3", title: "Label Gap Not Found", shownStep: "calibrate the supply sensor" },
            { tag: "ribbon out", status: "32", title: "Ribbon Out", shownStep: "calibrate the ribbon sensor" },
            { tag: "ribbon not moving", status: "33", title: "Ribbon Not Moving", shownStep: "calibrate the ribbon sensor" },
            { tag: "ribbon broken", status: "34", title: "Ribbon Broken", shownStep: "calibrate the ribbon sensor" },
            { tag: "ribbon wrong way", status: "35", title: "Ribbon Loaded Wrong Way", shownStep: "calibrate the ribbon sensor" },
            { tag: "head open", status: "8", title: "Print Head Open", shownStep: "latches" },
            { tag: "cutter jam", status: "16", title: "Cutter Jam", shownStep: "cutter cover" },
            { tag: "not connected", status: "Not Connected", title: "Printer Not Connected", shownStep: "cable" }
        ]
    }

    function test_printerErrors(data) {
        helper.assignErrorDialogValues(data.status)
        compare(helper.errorDialog.title, data.title)
        verify(helper.errorDialog.description.length > 20, helper.errorDialog.description)
        verify(shownSteps().length >= 1)
        verify(anyContains(shownSteps(), data.shownStep), JSON.stringify(shownSteps()))
        var last = helper.errorDialog.steps[helper.errorDialog.steps.length - 1]
        verify(last.indexOf("Quenlar Service") !== -1 && last.indexOf(data.status) !== -1, last)
    }

    function test_unknownAndOddStatus_data() {
        return [
            { tag: "unknown code", status: "77" },
            { tag: "leading blank", status: " 2" },
            { tag: "leading zero", status: "02" },
            { tag: "ready with blank", status: "1 " }
        ]
    }

    // Only the exact text is looked up, as only exactly "1" means ready.
    function test_unknownAndOddStatus(data) {
        helper.assignErrorDialogValues("32")
        helper.assignErrorDialogValues(data.status)
        compare(helper.errorDialog.title, "Unknown Error")
        verify(helper.errorDialog.description.indexOf("code " + data.status + ",") !== -1, helper.errorDialog.description)
        verify(anyContains(shownSteps(), data.status))
        verify(!anyContains(helper.errorDialog.steps, "ribbon"), "steps of the previous status are gone")
    }

    function test_readyAndEmpty() {
        helper.assignErrorDialogValues("1")
        compare(helper.errorDialog.title, "Ready")
        compare(helper.errorDialog.steps.length, 0)

        helper.assignErrorDialogValues("")
        compare(helper.errorDialog.title, "No Printer Status")
        verify(shownSteps().length >= 1)
    }

    // A caller that edits the steps it was given must not change the table.
    function test_stepsAreCopies() {
        helper.assignErrorDialogValues("2")
        var steps = helper.errorDialog.steps
        var count = steps.length
        steps.push("extra")
        steps[0] = "changed"
        helper.assignErrorDialogValues("2")
        compare(helper.errorDialog.steps.length, count)
        verify(helper.errorDialog.steps[0] !== "changed")
    }
}
