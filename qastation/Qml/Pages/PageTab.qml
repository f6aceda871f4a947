// One tab of a QA page's tab strip. The page's tabSwitch() gives the tab its active
// or inactive look; the tab only reports the press.
import QtQuick 2.12
import librariesqml.QLComponents 1.0

Rectangle {
    id: tab

    property bool testsShowing: false
    // The tab's section is made when first shown and then kept: start-up makes only what
    // the operator sees, and edits survive tab changes.
    property bool everShown: testsShowing
    property alias text: label.text

    signal clicked()

    onTestsShowingChanged: {
        if (testsShowing)
            everShown = true
    }

    width: 117
    height: 50
    radius: 8
    y: 7
    color: "#D9D9D9"
    border.color: "#666666"
    border.width: 0

    Text {
        id: label
        // Only the upper 40 pixels show above the page background. A name longer than the
        // tab (in some languages) shrinks, then takes two lines, rather than spill over.
        anchors.horizontalCenter: parent.horizontalCenter
        y: 2
        width: tab.width - 8
        height: 40 - tab.y - 4
        font.pixelSize: 16
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: QLColorPalette.grey.darken4
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tab.clicked()
    }
}
