// Rules of the on-screen keypad: how far the window moves up while it is open, and the
// keyboard layout that follows the station's language.
.pragma library

// Room kept between the field (with its SET) and the keypad's top edge.
var gap = 12

// How far the window's content moves up so that a field spanning fieldTop..fieldBottom
// (window pixels, before any move) ends `gap` above a keypad whose top is keypadTop: 0
// when it is clear already or no keypad is open (keypadTop null), and never so far that
// the field's own top leaves the window.
function lift(fieldTop, fieldBottom, keypadTop) {
    if (keypadTop === null || keypadTop === undefined || !isFinite(fieldBottom))
        return 0
    var needed = fieldBottom + gap - keypadTop
    if (needed <= 0)
        return 0
    return Math.max(0, Math.min(needed, fieldTop))
}

// The keyboard's layout for the station's language ("es_ES", "zh_CN", "en_US"): that
// locale when the keyboard has it, else another of the same language, else "en_US"
// (Debian's keyboard has no Chinese input: the Latin letters and digits stay).
function keypadLocale(name, available) {
    var locales = available || []
    var wanted = String(name || "")
    if (locales.indexOf(wanted) >= 0)
        return wanted
    var language = wanted.split("_")[0]
    for (var i = 0; i < locales.length; ++i) {
        if (language !== "" && locales[i].split("_")[0] === language)
            return locales[i]
    }
    return "en_US"
}
