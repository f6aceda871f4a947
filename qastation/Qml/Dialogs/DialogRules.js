.pragma library
// Pure rules of the QA dialogs: count fields and their step buttons, and which job file
// or template a test-page entry prints.

// The integer value of a count field: its leading integer; a text without one counts
// as 0, so the step buttons never show "NaN" and a count of nothing prints nothing.
function countValue(text) {
    var value = parseInt(text, 10)
    return isNaN(value) ? 0 : value
}

// A count the operator typed: exactly the typed number when it is a whole number from 1
// to `maximum` written with digits only, else 0 (nothing may be done).
function typedCount(text, maximum) {
    var value = String(text)
    if (!/^[1-9][0-9]*$/.test(value))
        return 0
    var number = Number(value)
    return number <= maximum ? number : 0
}

// Copies of a test page and trims: 1 to 99. Cutter cycles: 1 to 999 (about 25 minutes of
// cycling on a QuillonMax, 42 on the other models).
var copiesMaximum = 99
var cyclesMaximum = 999

function copiesCount(text) {
    return typedCount(text, copiesMaximum)
}

function cyclesCount(text) {
    return typedCount(text, cyclesMaximum)
}

// "+1": the new text, and whether the "-1" button is to be enabled (undefined: leave it).
function stepUp(text) {
    var result = String(countValue(text) + 1)
    return { text: result, minusEnabled: result.indexOf("-") < 0 ? true : undefined }
}

// "-1": never below 1; reaching 1 from 2 (or going below it) disables "-1".
function stepDown(text) {
    var result = String(countValue(text) - 1)
    if (result.indexOf("-") >= 0 || result === "1")
        return { text: "1", minusEnabled: false }
    return { text: result, minusEnabled: undefined }
}

// Head test files come in an overprint and a no-overprint variant.
var overprintPairs = [
    ["PrintTemplatehead2head.elly", "PrintTemplatehead2headNoOver.elly"],
    ["PrintTemplateAlignment9x9.elly", "PrintTemplateAlignment9x9NoOver.elly"]
]

function overprintVariant(file, overprint) {
    for (var i = 0; i < overprintPairs.length; ++i) {
        if (file === overprintPairs[i][overprint ? 1 : 0])
            return overprintPairs[i][overprint ? 0 : 1]
    }
    return file
}

// Premade job on the printer for the chooser's index. "Head 1 2in Print" (3) prints the
// TPH2 file and "Head 2 2in Print" (4) the TPH1 file.
function embeddedFile(zepraMardel, index, overprint) {
    if (zepraMardel) {
        return ["PrintTemplateContinuous.elly", "PrintTemplate.elly", "PrintTemplateBlackMark.elly",
                "PrintTemplateNotched.elly", "PrintTemplateContinuous.elly"][index]
                || "PrintTemplateContinuous.elly"
    }
    switch (index) {
    case 0: return overprintVariant("PrintTemplatehead2head.elly", overprint)
    case 1: return overprintVariant("PrintTemplateAlignment9x9.elly", overprint)
    case 2: return "PrintTemplateTPH1ToCut.elly"
    case 3: return "PrintTemplateTPH2_2in.elly"
    case 4: return "PrintTemplateTPH1_2in.elly"
    default: return "PrintTemplatehead2head.elly"
    }
}

// Premade job of a desktop station for a QuillonMax, by the chooser's index.
function desktopHeadFile(index) {
    return ["PrintTemplatehead2head.prn", "PrintTemplateAlignment9x9.prn", "PrintTemplateTPH1ToCut.prn",
            "PrintTemplateTPH2_2in.prn", "PrintTemplateTPH1_2in.prn"][index]
            || "PrintTemplatehead2head.prn"
}

// Template a desktop station renders for a ZepraMax or MardelMax, by the chooser's
// index: "continuous", "darkness", "blackMark", "notched", or "trim" (the premade trim job).
function desktopLabel(index) {
    return ["continuous", "darkness", "blackMark", "notched", "trim"][index] || "continuous"
}

// "Use Heat 3" left on, for the ship confirmation: what the heads print at beside what
// the switch saved ("3/3" against "5/6"), or null while it is off.
function heat3Left(on, heat, savedHeat) {
    if (!on)
        return null
    var saved = savedHeat.map(function(value) { return value === undefined || value === null ? "?" : String(value) })
    return { heat: heat.join("/"), saved: saved.join("/") }
}

// Why the co-processor refused a cutter cycle, and what to do, from the cover state.
function cutterRefusal(coverOpen) {
    return coverOpen ? qsTr("The cutter cover is open: close it and cycle again")
                     : qsTr("The co-processor did not take the cutter cycle: check the printer and cycle again")
}
