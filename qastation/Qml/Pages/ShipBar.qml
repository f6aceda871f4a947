// The bar along a QA page's bottom edge on the checklist tab: print, ship, military
// ship and reset the checklist. The page decides what each press does. Once the unit
// ships, SHIP turns into UNSHIP under the operator's finger: for `unshipHoldOff` ms after
// a ship a tap there does nothing, so the tap after a confirmation never unships.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import "PageRules.js" as Rules

Item {
    id: bar

    // The printer link whose ship state the buttons show.
    property QtObject link
    property bool waitNoticeShown: false
    property int unshipHoldOff: 1500
    // Assigned, not bound: a binding could follow the link before the change is seen.
    property bool shippedBefore: false
    property alias shipButton: shipButton
    property alias militaryShipButton: militaryShipButton
    property alias waitNotice: waitNotice

    signal printTestPage()
    signal ship()
    signal militaryShip()
    signal resetList()

    // The link signals its ship state on every reply: only a change to shipped holds off.
    function holdOffIfShipped() {
        var shipped = link.isShipped || link.isMilitaryShipped
        if (shipped && !shippedBefore)
            unshipHoldOffTimer.restart()
        shippedBefore = shipped
    }

    height: 50

    Component.onCompleted: shippedBefore = link !== null && (link.isShipped || link.isMilitaryShipped)

    Connections {
        target: bar.link
        function onIsShippedChanged() { bar.holdOffIfShipped() }
        function onIsMilitaryShippedChanged() { bar.holdOffIfShipped() }
    }

    Timer {
        id: unshipHoldOffTimer
        interval: bar.unshipHoldOff
    }

    Text {
        id: waitNotice
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        visible: bar.waitNoticeShown
        text: qsTr("Wait 15 Seconds after shipping/unshipping to power off printer")
        font.pixelSize: 16
        font.bold: true
        color: QLColorPalette.red.darken2
    }

    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        spacing: 45

        QLGeneralButton {
            width: 175
            height: 50
            text: qsTr("Print Test Page")
            font.pixelSize: 15
            font.bold: true
            buttonColor: QLColorPalette.blue.base
            onClicked: bar.printTestPage()
        }
        QLGeneralButton {
            id: shipButton
            readonly property var look: Rules.shipButton(bar.link.isShipped)
            width: 200
            height: 50
            text: look.text
            font.pixelSize: 18
            buttonColor: Rules.paletteColor(QLColorPalette, look.color)
            enabled: !bar.link.isMilitaryShipped
            onClicked: {
                if (!unshipHoldOffTimer.running)
                    bar.ship()
            }
        }
        QLGeneralButton {
            id: militaryShipButton
            readonly property var look: Rules.militaryShipButton(bar.link.isMilitaryShipped)
            width: 200
            height: 50
            text: look.text
            font.pixelSize: 18
            buttonColor: Rules.paletteColor(QLColorPalette, look.color)
            buttonTextColor: QLColorPalette.white.base
            enabled: !bar.link.isShipped
            onClicked: {
                if (!unshipHoldOffTimer.running)
                    bar.militaryShip()
            }
        }
        QLGeneralButton {
            width: 150
            height: 50
            text: qsTr("Reset List")
            font.pixelSize: 18
            buttonColor: QLColorPalette.grey.lighten2
            buttonTextColor: QLColorPalette.grey.darken4
            onClicked: bar.resetList()
        }
    }
}
