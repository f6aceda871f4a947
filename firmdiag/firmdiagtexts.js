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
    return grouped(n) + (n === 1 ? " line" : " lines")
}

// The reads since the last press of the tune button.
function readsText(found, reads) {
    return reads === 0 ? "No reads yet" : grouped(found) + " of " + grouped(reads) + (reads === 1 ? " read" : " reads") + " found"
}

// The share found among the newest reads (at most the tally's window).
function rateText(recentFound, recentReads) {
    if (recentReads === 0)
        return ""
    return "Last " + (recentReads === 1 ? "read" : recentReads + " reads") + ": "
            + Math.round(100 * recentFound / recentReads) + " % found"
}

function hiddenText(hidden) {
    return hidden === 0 ? "" : lines(hidden) + " hidden"
}

function droppedText(dropped, capacity) {
    return dropped === 0 ? "" : "Oldest " + lines(dropped) + " dropped: the log keeps the newest " + grouped(capacity)
}
