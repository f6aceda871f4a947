// Texts of the wait for the printer to confirm a ship, military ship or unship.
.pragma library

// shipWait: "waiting" or "notConfirmed" (the recorder's states); kind: the record kind.
function text(shipWait, kind) {
    var noun = kind ? kind : "ship"
    if (shipWait === "waiting")
        return "Waiting for the printer to confirm the " + noun + "…"
    if (shipWait === "notConfirmed")
        return "The printer did not confirm the " + noun + ": nothing was recorded.\n"
            + "The page shows the printer's state as it last reported it. "
            + "If the printer reports the " + noun + " later, the record is written then."
    return ""
}

function title(shipWait) {
    return shipWait === "notConfirmed" ? "Not confirmed" : "Waiting for the printer"
}
