// Texts of the wait for the printer to confirm a ship, military ship or unship.
.pragma library

// shipWait: "waiting" or "notConfirmed" (the recorder's states); kind: the record kind.
function text(shipWait, kind) {
    if (shipWait === "waiting") {
        if (kind === "unship")
            return qsTr("Waiting for the printer to confirm the unship…")
        if (kind === "military ship")
            return qsTr("Waiting for the printer to confirm the military ship…")
        return qsTr("Waiting for the printer to confirm the ship…")
    }
    if (shipWait === "notConfirmed") {
        if (kind === "unship")
            return qsTr("The printer did not confirm the unship: nothing was recorded.\n"
                        + "The page shows the printer's state as it last reported it. "
                        + "If the printer reports the unship later, the record is written then.")
        if (kind === "military ship")
            return qsTr("The printer did not confirm the military ship: nothing was recorded.\n"
                        + "The page shows the printer's state as it last reported it. "
                        + "If the printer reports the military ship later, the record is written then.")
        return qsTr("The printer did not confirm the ship: nothing was recorded.\n"
                    + "The page shows the printer's state as it last reported it. "
                    + "If the printer reports the ship later, the record is written then.")
    }
    return ""
}

function title(shipWait) {
    return shipWait === "notConfirmed" ? qsTr("Not confirmed") : qsTr("Waiting for the printer")
}
