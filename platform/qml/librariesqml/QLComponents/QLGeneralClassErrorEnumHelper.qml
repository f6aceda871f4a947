// Turns a printer status text into what an error dialog shows: a title, a
// description and the steps that clear it (table in QLPrinterErrorTable.js).
import QtQuick 2.12
import "QLPrinterErrorTable.js" as PrinterErrors

QtObject {
    readonly property QtObject errorDialog: QtObject {
        property string code
        property string title
        property string description
        property var steps: []
    }

    function assignErrorDialogValues(status) {
        var entry = PrinterErrors.describe(status);
        errorDialog.code = entry.code;
        errorDialog.title = entry.title;
        errorDialog.description = entry.description;
        errorDialog.steps = entry.steps;
    }
}
