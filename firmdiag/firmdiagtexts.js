// Texts of the firmdiag screen, from the counts they report.
.pragma library

// 1234567 -> "1,234,567": the screen's locale ("C") would leave the digits ungrouped.
function grouped(n) {
    var digits = String(Math.round(n))
    var result = ""
    while (digits.length > 3) {
        result = "," + digits.slice(-3) + result
        digits = digits.slice(0, -3)
    }
    return digits + result
}

function lines(n) {
    return qsTr("%n line(s)", "", n).replace(String(n), grouped(n))
}

// The reads since the last press of the tune button.
function readsText(found, reads) {
    return reads === 0 ? qsTr("No reads yet")
                       : qsTr("%1 of %n read(s) found", "", reads).arg(grouped(found)).replace(String(reads), grouped(reads))
}

// The share found among the newest reads (at most the tally's window).
function rateText(recentFound, recentReads) {
    if (recentReads === 0)
        return ""
    return qsTr("Last %n read(s): %1 % found", "", recentReads).arg(Math.round(100 * recentFound / recentReads))
}

function hiddenText(hidden) {
    return hidden === 0 ? "" : qsTr("%1 hidden").arg(lines(hidden))
}

function droppedText(dropped, capacity) {
    return dropped === 0 ? "" : qsTr("Oldest %1 dropped: the log keeps the newest %2").arg(lines(dropped)).arg(grouped(capacity))
}
