// Rules of the shared widgets, apart from their look, so tables of cases reach them.
.pragma library

// What the fields take, for their validators. A validator anchors its pattern at both
// ends itself; an own "$" would also match before a final line end, so none is given.
// The patterns, not a maximum length, hold a field to its longest value: a maximum length
// cuts a paste before the validator sees it, and the start of a wrong paste would get in.
// An offset: a 32-bit integer, typed as an optional minus and up to ten digits (leading
// zeros as the printer reads them). Every prefix of a value is itself taken, so typing
// reaches it, and a digit that would pass the range is refused.
var offsetInput = new RegExp("-?(?:[0-9]{0,9}|[01][0-9]{9}|20[0-9]{8}|21[0-3][0-9]{7}"
                             + "|214[0-6][0-9]{6}|2147[0-3][0-9]{5}|21474[0-7][0-9]{4}"
                             + "|214748[0-2][0-9]{3}|2147483[0-5][0-9]{2}|21474836[0-3][0-9]"
                             + "|214748364[0-7])|-2147483648")
// The longest offset text, "-2147483648".
var offsetMaxLength = 11
var offsetMinimum = -2147483648
var offsetMaximum = 2147483647

// A serial number: letters and digits ("VKQM24110037"), with room for longer numbers
// than today's twelve characters.
var serialNumberInput = /[A-Za-z0-9]{0,20}/
var serialNumberMaxLength = 20

// Whether a field's whole text is one its pattern takes (as its validator would).
function takesWhole(pattern, text) {
    return new RegExp("^(?:" + pattern.source + ")$").test(String(text))
}

// Whether an edit of a field is kept. A validator stops checking while the field holds a
// text it would not take (a printer value such as "VKQM-2411"), so the field checks each
// edit itself: the result must be a text it takes, or the old text with characters only
// removed, so such a value can be corrected but nothing is added to it.
function editKept(pattern, before, after) {
    if (takesWhole(pattern, after))
        return true
    var from = String(before)
    var to = String(after)
    var at = 0
    for (var i = 0; i < to.length; ++i) {
        at = from.indexOf(to.charAt(i), at)
        if (at < 0)
            return false
        ++at
    }
    return to.length < from.length
}

// Whether a field holds an offset to send: an integer (leading zeros allowed, as the
// printer reads them) within a 32-bit integer. An empty field or a lone minus is none.
function isOffsetValue(text) {
    return isOffsetWithin(text, offsetMinimum, offsetMaximum)
}

// The same within minimum..maximum.
function isOffsetWithin(text, minimum, maximum) {
    if (!/^-?[0-9]+$/.test(String(text)))
        return false
    var value = Number(text)
    return value >= minimum && value <= maximum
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

// An offset step: the field's integer part plus sign times the step's integer part, kept
// within minimum..maximum (a 32-bit integer unless given). A field without a number steps
// from 0, so the field always shows a number afterwards. A step moves the value only its
// own way: past a limit it stops at the limit, and from beyond the limit it steps towards
// (a printer value outside the range) it leaves the value as it is.
function steppedOffset(fieldText, stepText, sign, minimum, maximum) {
    var low = minimum === undefined ? offsetMinimum : minimum
    var high = maximum === undefined ? offsetMaximum : maximum
    var value = integerPart(fieldText)
    var step = integerPart(stepText)
    if (isNaN(value))
        value = 0
    if (isNaN(step))
        step = 0
    var stepped = Math.min(Math.max(value + sign * step, low), high)
    if (sign * (stepped - value) < 0)
        return String(fieldText)
    return String(stepped)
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
