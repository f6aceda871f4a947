// Rules of the shared widgets, apart from their look, so tables of cases reach them.
.pragma library

// What the fields take, for their validators. A validator anchors its pattern at both
// ends itself; an own "$" would also match before a final line end, so none is given.
// An offset: an optional minus and digits, no longer than a 32-bit integer
// ("-2147483648" has 11 characters). Darkness fields have their own rule.
var offsetInput = /-?[0-9]{0,10}/
var offsetMaxLength = 11

// A serial number: letters and digits ("VKQM24110037"), with room for longer numbers
// than today's twelve characters.
var serialNumberInput = /[A-Za-z0-9]{0,20}/
var serialNumberMaxLength = 20

// Whether a field holds an offset to send: an empty field or a lone minus is none.
function isOffsetValue(text) {
    return /^-?[0-9]+$/.test(String(text))
}

// A test's result as a verdict: "none" before the first run, then "passed" for a
// result of 1 or more (drives checked, or true) and "failed" otherwise.
function resultVerdict(testStatus) {
    if (testStatus === undefined || testStatus === null)
        return "none"
    return testStatus >= 1 ? "passed" : "failed"
}

// Leading integer part of a text ("12.7" gives 12, "-3x" gives -3), or NaN.
function integerPart(text) {
    return parseInt(String(text), 10)
}

// An offset step: the field's integer part plus sign times the step's integer part.
// A field without a number steps from 0, so the field always shows a number afterwards.
function steppedOffset(fieldText, stepText, sign) {
    var value = integerPart(fieldText)
    var step = integerPart(stepText)
    if (isNaN(value))
        value = 0
    if (isNaN(step))
        step = 0
    return String(value + sign * step)
}

// A fraction of a roll as the link reports it (text between 0 and 1); 0 when it is no number.
function fraction(text) {
    var value = parseFloat(text)
    return isFinite(value) ? value : 0
}

// Length of the coloured stroke of a gauge: the fraction shown, kept to 0..1, times the
// gauge's factor.
function dashLength(fractionShown, factor) {
    var shown = isFinite(fractionShown) ? Math.min(Math.max(fractionShown, 0), 1) : 0
    return Math.round(shown * factor * 100) / 100
}

// An integer value the link reports as text (a colour); 0 when it holds none.
function integerOrZero(text) {
    var value = integerPart(text)
    return isNaN(value) ? 0 : value
}
