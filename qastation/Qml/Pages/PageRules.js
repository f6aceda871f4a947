// Texts and rules of the two QA pages that depend only on their inputs, kept out of
// the QML so a table test reaches them without building a window.
.pragma library

// Exactly "1" is ready; "01", " 1" and "" are not.
function isReady(status) {
    return status === "1"
}

// The status tooltip explains every status but ready (an error code, "Not Connected",
// none reported yet): the band cuts long titles, so the whole one is only there.
function showsStatusDescription(status) {
    return !isReady(status)
}

// The status tooltip: the whole title over the description and its steps (both rich text).
function statusToolTip(title, description) {
    return "<b>" + title + "</b><br>" + description
}

// No mileage read yet shows nothing rather than a bare unit.
function mileageText(mileage) {
    if (mileage === "" || mileage === undefined || mileage === null)
        return ""
    // The printer's own words for a missing mileage file are shown as it sends them.
    return mileage === "No Mileage File" ? mileage : qsTr("%1 Meters").arg(mileage) // not translated: "No Mileage File", the printer's own reply
}

// The darkness values a head takes; the step buttons stop at them.
var darknessMinimum = -3
var darknessMaximum = 3

// Typing restriction of the darkness fields: an optional minus and at most one digit 0..3.
var darknessPattern = /^-?[0-3]?$/
// The same for the fields' validators, which anchor it themselves: with its own "$" a
// validator would also take a line end after the digit.
var darknessInput = /-?[0-3]?/

// The checklist boxes that are not passed, for the ship confirmation: each with its text
// and whether it failed (checked once, then cleared) rather than being left untouched.
function openChecklist(boxes) {
    var open = []
    for (var i = 0; i < (boxes ? boxes.length : 0); ++i) {
        if (!boxes[i].checked)
            open.push({ text: boxes[i].buttonText, failed: boxes[i].checkedOnce })
    }
    return open
}

// True when any field holds a value that was not sent: pairs of [field text, printer value].
function isUnset(pairs) {
    return unsentOffsets(pairs.map(function(pair) { return { field: pair[0], printer: pair[1] } })).length > 0
}

// Each field of the offset group boxes given (null for one not made yet): its name, its
// text and the printer's value.
function offsetFields(groups) {
    var fields = []
    for (var i = 0; i < groups.length; ++i) {
        var group = groups[i]
        if (!group)
            continue
        fields.push({ name: group.title + ": " + group.offsetFieldTitle,
                      field: group.textField1.textValue, printer: group.offsetValue })
        if (group.displaySecondSetter)
            fields.push({ name: group.title + ": " + group.offset2FieldTitle,
                          field: group.textField2.textValue, printer: group.offsetBottom })
    }
    return fields
}

// The fields that hold a value the printer does not have, for the ship confirmation:
// fields of { name, field, printer }, kept in order.
function unsentOffsets(fields) {
    return (fields || []).filter(function(f) { return String(f.field) !== String(f.printer) })
}

// USB drive test: n is the number of drives checked successfully.
function usbDriveResult(n) {
    if (n === 3)
        return { button: qsTr("Tests Passed"), description: qsTr("All drives checked succsessfully") }
    if (n > 0)
        return { button: qsTr("Tests Passed"), description: qsTr("Test passed for %n drive(s).", "", n) }
    return {
        button: qsTr("Tests Failed"),
        description: qsTr("Tests Failed, zero drives could be checked successfully or none were plugged in. "
                          + "Press the button again to retry the test.")
    }
}

function wrapBackResult(passed) {
    if (passed)
        return {
            button: qsTr("Test Passed"),
            description: qsTr("Test Passed for this port, Press the button again to restart the test "
                              + "or test again with another port.")
        }
    return { button: qsTr("Test Failed"), description: qsTr("Test Failed, Press button again to retry the test.") }
}

function solenoidDescription(n, engaged) {
    return engaged ? qsTr("Press to disengage solenoid %1").arg(n) : qsTr("Press to engage solenoid %1").arg(n)
}

function solenoidButton(engaged) {
    //: Buttons that pull in or release a solenoid.
    return engaged ? qsTr("Disengage") : qsTr("Engage")
}

// Cutter cover test button; colours are palette names ("hue.shade").
function cutterCoverButton(running, coverOpen) {
    if (!running)
        return { text: qsTr("Begin Test"), color: "grey.darken3" }
    return coverOpen ? { text: qsTr("Switch Disengaged"), color: "red.base" }
                     : { text: qsTr("Switch Engaged"), color: "green.base" }
}

function tuneButton(tuning) {
    return tuning ? { text: qsTr("STOP TUNE"), color: "red.base" } : { text: qsTr("Tune Antenna"), color: "grey.darken3" }
}

function shipButton(shipped) {
    //: Button that sends the unit's ship mark to the printer (a verb).
    return shipped ? { text: qsTr("UNSHIP"), color: "red.darken2" } : { text: qsTr("SHIP"), color: "blue.base" }
}

function militaryShipButton(militaryShipped) {
    return militaryShipped ? { text: qsTr("UNSHIP"), color: "red.darken2" }
                           : { text: qsTr("MILITARY SHIP"), color: "orange.darken1" }
}

// What a ship-bar press does: "unship" at once, or "confirm" through the ship dialog.
function shipAction(shippedInThatWay) {
    return shippedInThatWay ? "unship" : "confirm"
}

function shipNotice() {
    return qsTr("NOTICE: Please wait 15 seconds after shipping to restart printer. "
                + "Not waiting may cause the printer to end up unshipped after reboot.\n"
                + "Shipping the unit will prevent further QA and communication upon restart\n"
                + "Click OK to confirm shipping of the unit.")
}

// The Ethernet test needs the workstation's print driver and its Ethernet dialog; on the
// machine the box says so instead of offering a button that does nothing.
function ethernetDescription(model, canRun) {
    if (!canRun)
        return qsTr("This test runs from the Machine QA application on a workstation connected "
                    + "to the printer by Ethernet. It cannot be run on the machine.")
    return qsTr("Make sure you have the %1 print driver installed under Printers and Scanners.").arg(model)
}

// "green.base" -> palette.green.base
function paletteColor(palette, name) {
    var parts = name.split(".")
    return palette[parts[0]][parts[1]]
}
