// Texts and rules of operator badges and label scans, apart from their look, so a
// table test reaches them without building a window.
.pragma library

// The ship-bar press an operator is asked a badge for, as its button reads.
function shipActionName(military, shippedThatWay) {
    if (shippedThatWay)
        return qsTr("UNSHIP")
    return military ? qsTr("MILITARY SHIP") : qsTr("SHIP")
}

function badgePrompt(actionName) {
    return qsTr("Scan your badge to %1.").arg(actionName)
}

function ignoredScan() {
    return qsTr("Scan ignored: neither a badge nor a serial number.")
}

// What the header shows: who is signed in, or that nobody is.
function headerText(signedIn, displayName) {
    return signedIn ? displayName : qsTr("No operator")
}

function headerHint(signedIn, required) {
    if (signedIn)
        return qsTr("Operator (tap to sign out)")
    return required ? qsTr("Scan your badge to ship") : qsTr("Scan your badge")
}

// What a label scan's outcome shows: a short notice, a warning that waits for OK,
// or a notice after the header's serial field was filled.
function labelScanShows(outcome) {
    if (outcome === "mismatch")
        return "warning"
    return "notice"
}
