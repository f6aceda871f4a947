// Printer status codes of the Quenlar label printers and what the operator is told
// about each: a title, a description and the steps that clear it.
.pragma library

// The QA window lists every step but the last, so each list closes with the
// hand-over to service; the steps that matter come first.
function serviceStep(code) {
    return "If the error remains, contact Quenlar Service and give them the status code " + code + ".";
}

var readyCode = "1";

var table = {
    "1": {
        title: "Ready",
        description: "The printer is ready to print.",
        steps: []
    },
    "2": {
        title: "Supply Out",
        description: "The supply sensor sees no labels: the roll has run out or the labels are not threaded through the sensor.",
        steps: [
            "Open the print head and check that a label roll is loaded.",
            "Thread the labels under the supply guide and through the supply sensor up to the tear bar.",
            "Close the print head and press Clear Errors.",
            "If the error shows again with labels loaded, calibrate the supply sensor."
        ]
    },
    "3": {
        title: "Label Gap Not Found",
        description: "The printer fed more than the longest label length without finding the gap, notch or black mark between two labels.",
        steps: [
            "Check that the supply type set for the printer matches the labels loaded (die-cut, notched, black mark or continuous).",
            "Check that the supply sensor sits over the gaps or marks and that its window is clean.",
            "Press Clear Errors and feed one label.",
            "If the error shows again, calibrate the supply sensor."
        ]
    },
    "4": {
        title: "Supply Jam",
        description: "The labels stopped moving while the printer was feeding them.",
        steps: [
            "Open the print head and remove any labels wound around the platen roller.",
            "Remove torn labels and adhesive from the label path.",
            "Reload the labels, close the print head and press Clear Errors."
        ]
    },
    "5": {
        title: "Supply Type Mismatch",
        description: "The labels loaded do not match the supply type set for the printer.",
        steps: [
            "Check the supply type on the label roll's box.",
            "Set the printer's supply type to match it, or load the expected labels.",
            "Press Clear Errors."
        ]
    },
    "8": {
        title: "Print Head Open",
        description: "The print head is not latched.",
        steps: [
            "Check that the labels and the ribbon are threaded correctly.",
            "Press the print head down until both latches click.",
            "Press Clear Errors."
        ]
    },
    "9": {
        title: "Print Head Over Temperature",
        description: "The print head is too hot to print; printing stopped to protect it.",
        steps: [
            "Let the printer cool down for at least 10 minutes with the print head closed.",
            "Lower the darkness or the print speed for long, dark jobs.",
            "Press Clear Errors."
        ]
    },
    "10": {
        title: "Print Head Fault",
        description: "The printer cannot read the print head: it is not connected or its heating elements failed the self-test.",
        steps: [
            "Power off the printer.",
            "Check that the print head cable is seated at both ends.",
            "Power on the printer and print a test page.",
            "Replace the print head if the error shows again."
        ]
    },
    "11": {
        title: "Second Print Head Open",
        description: "The second print head (QuillonMax) is not latched.",
        steps: [
            "Check the labels and the second ribbon under the second print head.",
            "Press the second print head down until both latches click.",
            "Press Clear Errors."
        ]
    },
    "12": {
        title: "Second Print Head Over Temperature",
        description: "The second print head (QuillonMax) is too hot to print; printing stopped to protect it.",
        steps: [
            "Let the printer cool down for at least 10 minutes with the print heads closed.",
            "Lower the darkness or the print speed for long, dark jobs.",
            "Press Clear Errors."
        ]
    },
    "16": {
        title: "Cutter Jam",
        description: "The cutter blade did not complete its cycle.",
        steps: [
            "Power off the printer.",
            "Open the cutter cover and remove any labels or adhesive caught in the blade.",
            "Close the cutter cover and power on the printer.",
            "Cycle the cutter once from the QA page to check it."
        ]
    },
    "17": {
        title: "Cutter Cover Open",
        description: "The cutter cover is open; the cutter is disabled while it is.",
        steps: [
            "Close the cutter cover until it clicks.",
            "Press Clear Errors."
        ]
    },
    "18": {
        title: "Cutter Not Home",
        description: "The cutter blade is not in its rest position, so labels cannot pass.",
        steps: [
            "Power off the printer and power it on again; the blade returns home at start.",
            "If it does not, open the cutter cover and check the blade for jammed labels.",
            "Press Clear Errors."
        ]
    },
    "20": {
        title: "Motor Stall",
        description: "The label drive motor could not turn the platen roller.",
        steps: [
            "Open the print head and check that nothing blocks the platen roller.",
            "Check that the labels are not wider than the label guides.",
            "Close the print head and press Clear Errors."
        ]
    },
    "21": {
        title: "Motor Over Temperature",
        description: "The label drive motor is too hot; printing is paused until it cools down.",
        steps: [
            "Let the printer cool down for at least 10 minutes.",
            "Press Clear Errors."
        ]
    },
    "24": {
        title: "Invalid Print Job",
        description: "The printer could not read the last print job; it was discarded.",
        steps: [
            "Send the print job again.",
            "If it fails again, print the job from another label file to check the file."
        ]
    },
    "25": {
        title: "Memory Full",
        description: "The printer has no room for the print job.",
        steps: [
            "Wait for the current jobs to finish, then send the job again.",
            "Delete stored label formats that are no longer needed.",
            "Press Clear Errors."
        ]
    },
    "32": {
        title: "Ribbon Out",
        description: "The ribbon sensor sees no ribbon: the ribbon roll has run out or is not loaded.",
        steps: [
            "Open the print head and check that a ribbon roll is loaded.",
            "Thread the ribbon under the print head and tape it to the take-up core.",
            "Close the print head and press Clear Errors.",
            "If the error shows again with a ribbon loaded, calibrate the ribbon sensor."
        ]
    },
    "33": {
        title: "Ribbon Not Moving",
        description: "The ribbon sensor saw the supply spindle stop while labels were printed: the ribbon is stuck or slipping.",
        steps: [
            "Open the print head and check that the ribbon runs freely from the supply spindle to the take-up core.",
            "Check that the ribbon cores are pushed fully onto both spindles.",
            "Close the print head and press Clear Errors.",
            "If the error shows again, calibrate the ribbon sensor."
        ]
    },
    "34": {
        title: "Ribbon Broken",
        description: "The ribbon tore or came loose from the take-up core.",
        steps: [
            "Open the print head and remove the torn ribbon end.",
            "Tape the ribbon to the take-up core again and wind a few turns by hand.",
            "Close the print head and press Clear Errors.",
            "If the error shows again with the ribbon intact, calibrate the ribbon sensor."
        ]
    },
    "35": {
        title: "Ribbon Loaded Wrong Way",
        description: "The ribbon turns the wrong way: the ink side does not face the labels.",
        steps: [
            "Open the print head and take the ribbon off the spindles.",
            "Load the ribbon so that its ink side faces the labels, following the path drawn inside the printer.",
            "Close the print head and press Clear Errors.",
            "If the error shows again with the ribbon loaded correctly, calibrate the ribbon sensor."
        ]
    },
    "40": {
        title: "Power Supply Fault",
        description: "The printer's supply voltage is outside its range; printing stopped.",
        steps: [
            "Power off the printer.",
            "Check the power cord and use an outlet without other heavy loads.",
            "Power on the printer."
        ]
    },
    "41": {
        title: "Co-processor Not Responding",
        description: "The printer's controller lost contact with the print engine's co-processor.",
        steps: [
            "Power off the printer and wait 10 seconds.",
            "Power on the printer."
        ]
    },
    "48": {
        title: "Printer Paused",
        description: "The printer was paused and holds its print jobs.",
        steps: [
            "Resume printing from the printer's display.",
            "Press Clear Errors."
        ]
    }
};

// Texts the QA station uses as status while it has no printer status at all.
var notConnected = {
    title: "Printer Not Connected",
    description: "The QA station has no connection to the printer, so it cannot read the printer's status.",
    steps: [
        "Check that the printer is powered on.",
        "Check the cable between the printer and the QA station.",
        "Choose the printer's port again, or restart the QA station."
    ]
};

function copyEntry(code, entry, withServiceStep) {
    var steps = entry.steps.slice();
    if (withServiceStep)
        steps.push(serviceStep(code));
    return { code: code, title: entry.title, description: entry.description, steps: steps };
}

// The status is matched exactly as the printer sent it: " 2" or "02" is not
// status 2, in the same way that only exactly "1" means ready.
function describe(status) {
    var code = (status === undefined || status === null) ? "" : String(status);
    if (code === readyCode)
        return copyEntry(code, table[code], false);
    if (table.hasOwnProperty(code))
        return copyEntry(code, table[code], true);
    if (code === "Not Connected")
        return copyEntry(code, notConnected, true);
    if (code === "")
        return copyEntry(code, {
            title: "No Printer Status",
            description: "The printer has not reported its status yet.",
            steps: [
                "Wait a few seconds for the printer to report its status.",
                "Check that the printer is powered on and connected."
            ]
        }, true);
    return copyEntry(code, {
        title: "Unknown Error",
        description: "The printer reported the status code " + code + ", which this QA station does not know.",
        steps: [
            "Write down the status code " + code + ".",
            "Press Clear Errors.",
            "Power off the printer and power it on again."
        ]
    }, true);
}
