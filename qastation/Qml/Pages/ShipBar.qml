// The bar along a QA page's bottom edge on the checklist tab: print, ship, military
// ship and reset the checklist. The page decides what each press does.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import "PageRules.js" as Rules

Item {
    id: bar

    property bool waitNoticeShown: false
    property alias shipButton: shipButton
    property alias militaryShipButton: militaryShipButton
    property alias waitNotice: waitNotice

    signal printTestPage()
    signal ship()
    signal militaryShip()
    signal resetList()

    height: 50

    Text {
        id: waitNotice
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        visible: bar.waitNoticeShown
        text: "Wait 15 Seconds after shipping/unshipping to power off printer"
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
            text: "Print Test Page"
            font.pixelSize: 15
            font.bold: true
            buttonColor: QLColorPalette.blue.base
            onClicked: bar.printTestPage()
        }
        QLGeneralButton {
            id: shipButton
            readonly property var look: Rules.shipButton(serialCommunicationClass.isShipped)
            width: 200
            height: 50
            text: look.text
            font.pixelSize: 18
            buttonColor: Rules.paletteColor(QLColorPalette, look.color)
            enabled: !serialCommunicationClass.isMilitaryShipped
            onClicked: bar.ship()
        }
        QLGeneralButton {
            id: militaryShipButton
            readonly property var look: Rules.militaryShipButton(serialCommunicationClass.isMilitaryShipped)
            width: 200
            height: 50
            text: look.text
            font.pixelSize: 18
            buttonColor: Rules.paletteColor(QLColorPalette, look.color)
            buttonTextColor: QLColorPalette.white.base
            enabled: !serialCommunicationClass.isShipped
            onClicked: bar.militaryShip()
        }
        QLGeneralButton {
            width: 150
            height: 50
            text: "Reset List"
            font.pixelSize: 18
            buttonColor: QLColorPalette.grey.lighten2
            buttonTextColor: QLColorPalette.grey.darken4
            onClicked: bar.resetList()
        }
    }
}
