// Rules of the QA window: colour texts, version text and status texts.
.pragma library

// "#rrggbb" for an integer colour of the printer's supply data. Up to six hex digits are
// padded; seven or eight digits, and negative values within 32 bits, are a 32-bit word
// whose top byte is not colour, so its low 24 bits are kept; nine or more digits, values
// below -2^31 and anything that is no number give black.
function padHexColor(rgbColor) {
    var value = Number(rgbColor)
    if (rgbColor === null || rgbColor === undefined || rgbColor === "" || !isFinite(value))
        return "#000000"
    value = Math.trunc(value)
    if (value < 0) {
        if (value < -2147483648)
            return "#000000"
        value += 4294967296
    }
    var hex = value.toString(16)
    if (hex.length >= 9)
        return "#000000"
    if (hex.length > 6)
        hex = (value % 0x1000000).toString(16)
    return "#" + ("000000" + hex).slice(-6)
}

// The first two "-" fields of a version ("2.1.0-14-g3f2a1c" gives "2.1.0-14"); a version
// with fewer fields is shown whole, and no version as an empty text.
function shortVersion(version) {
    if (version === null || version === undefined)
        return ""
    var text = String(version)
    var fields = text.split("-")
    return fields.length < 2 ? text : fields[0] + "-" + fields[1]
}

// The status goes into rich text: markup in it is shown as text.
function escapeMarkup(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
}

function statusTitle(status, title) {
    return "<b> [ </b> " + escapeMarkup(status) + "<b> ] </b>" + title
}

// The description, then every step but the last (which hands over to service) as a list.
function statusDescription(description, steps) {
    var text = description + "<br><ul>"
    var count = steps ? steps.length : 0
    for (var i = 0; i < count - 1; ++i)
        text += "<li>" + steps[i] + "</li>"
    return text + "</ul>"
}

// Date and time as the printer's DATETIME message takes them.
function dateTimeText(date) {
    return Qt.formatDateTime(date, "dd.MM.yyyy-hh:mm:ss") // not translated: the printer's format
}

// Whether the printer link reaches a printer: "Not Connected" is the link's own status
// while it does not (no daemon, or one that stopped answering, or no USB port open).
function hasPrinter(status) {
    return status !== "Not Connected" // not translated: the link's status value
}
