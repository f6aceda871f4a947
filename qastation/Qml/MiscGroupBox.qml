// A framed test: a description and one test button whose click the page handles.
// Usable only while the printer is ready, except the cutter cover test, which reads a
// switch that works whatever the printer's state.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import "Pages/PageRules.js" as PageRules
import "WidgetRules.js" as WidgetRules

GroupFrame {
    id: box

    // The printer link whose status enables the box, unless the test works whatever the
    // printer's state (the cutter cover switch).
    property QtObject link
    property bool needsReady: true
    property string textDescript
    property var testStatus
    property alias testButtonId: testButton
    property alias descriptionItem: description
    // A result shows as the checklist boxes show verdicts: green passed, red failed.
    readonly property string verdict: WidgetRules.resultVerdict(testStatus)

    implicitWidth: 350
    implicitHeight: 210
    enabled: !needsReady || (link !== null && PageRules.isReady(link.status))

    onTestStatusChanged: testButton.text = testStatus >= 1 ? qsTr("Test Passed") : qsTr("Test Failed")

    Text {
        id: description
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -15
        text: box.textDescript
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: box.Material.foreground
    }

    QLGeneralButton {
        id: testButton

        width: 150
        height: 40
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        // Narrow side padding: longer labels ("Calibrate Sensor") keep a readable size.
        leftPadding: 4
        rightPadding: 4
        text: qsTr("Begin Test")
        buttonColor: box.verdict === "passed" ? QLColorPalette.green.darken2
                     : box.verdict === "failed" ? QLColorPalette.red.darken2 : QLColorPalette.grey.lighten2
    }
}
