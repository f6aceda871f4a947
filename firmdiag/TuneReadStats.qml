// Beside the status tile in tune mode: the reads found since the tune button was pressed,
// and the share found among the newest of them.
import QtQuick 2.12
import QtQuick.Layouts 1.0
import librariesqml.QLComponents 1.0
import "firmdiagtexts.js" as Texts

ColumnLayout {
    // Instances set this: the controller's tuneReads.
    property QtObject tally: null

    spacing: 2

    Text {
        objectName: "tuneReadsText"
        Layout.fillWidth: true
        font.pixelSize: 18
        font.bold: true
        color: QLColorPalette.grey.darken4
        text: tally ? Texts.readsText(tally.found, tally.reads) : ""
    }
    Text {
        objectName: "recentRateText"
        Layout.fillWidth: true
        font.pixelSize: 16
        color: QLColorPalette.grey.darken2
        text: tally ? Texts.rateText(tally.recentFound, tally.recentReads) : ""
    }
}
