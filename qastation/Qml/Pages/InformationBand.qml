// The band under a QA page's tab strip: supply and ribbon gauges, versions, mileage,
// status, and the trim, clear-errors and defaults buttons. The page decides what
// "TRIM LABEL" and "LOAD DEFAULTS" do.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "PageRules.js" as Rules
import "../WindowRules.js" as WindowRules
import ".."

Item {
    id: band

    // The printer link whose values the band shows and whose errors it clears.
    property QtObject link
    property bool twoRibbons: true
    property string statusTitle
    property string statusDescription
    property string mileage
    // Desktop window only: the version offered for the printer, and whether exactly one
    // printer is online to take it.
    property string availableVersion: ""
    property bool updateAllowed: false

    signal trimLabel()
    signal loadDefaults()
    // Desktop window only: Start Update and Get Version.
    signal updateRequested()
    signal versionRequested()

    // The sections below overlap the band's last 20 pixels; a taller content (the desktop
    // window's extra version row) makes the band taller instead of running under them.
    height: Math.max(125, bandRow.implicitHeight + bandRow.anchors.topMargin + 20)

    RowLayout {
        id: bandRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 5
        // The offset sections overlap the band's last 20 pixels: the buttons end above them.
        anchors.topMargin: 1
        spacing: 10

        Item {
            id: supplyCell
            Layout.preferredWidth: 95
            Layout.preferredHeight: 95

            SupplyItem {
                id: supplyGauge
                percentageText: band.link.supplyPercentage
                colorText: band.link.supplyColor
                width: 95
                height: 95
                anchors.right: parent.right
            }
            BandToolTip {
                delay: 750
                text: band.link.supplyFormat
            }
        }

        Item {
            id: ribbonCell
            Layout.preferredWidth: 95
            Layout.preferredHeight: 95
            // The gauges fill their boxes, so the ribbons keep a small gap instead of overlapping.
            Layout.leftMargin: band.twoRibbons ? -8 : 0
            Layout.rightMargin: band.twoRibbons ? -8 : 40

            RibbonItem {
                width: 95
                height: 95
                colorText: band.link.ribbonColor
                percentageText: band.link.ribbonPercentage
            }
            BandToolTip {
                delay: 750
                text: band.link.ribbonSKU
            }
        }

        Item {
            id: ribbon2Cell
            visible: band.twoRibbons
            Layout.preferredWidth: 95
            Layout.preferredHeight: 95

            RibbonItem {
                width: 95
                height: 95
                colorText: band.link.ribbon2Color
                percentageText: band.link.ribbon2Percentage
            }
            BandToolTip {
                delay: 750
                text: band.link.ribbon2SKU
            }
        }

        GridLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 0
            rowSpacing: 4

            Text {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                text: qsTr("Current Version :") + " \t"
                // A longer label (in some languages) shrinks, so the band keeps its width.
                Layout.maximumWidth: 190
                font.pixelSize: 16
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.bold: true
                color: QLColorPalette.grey.darken4
            }
            Text {
                id: currentVersionValue
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                font.pixelSize: 16
                color: QLColorPalette.grey.darken4
                text: WindowRules.shortVersion(band.link.softwareVersion)
                textFormat: Text.PlainText

                // The whole version, commit included.
                BandToolTip {
                    delay: 750
                    text: band.link.softwareVersion
                }
            }

            // Desktop window only: the version offered for this printer type.
            Text {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                visible: desktopVersion.active
                text: qsTr("Latest Version :") + " \t"
                // A longer label (in some languages) shrinks, so the band keeps its width.
                Layout.maximumWidth: 190
                font.pixelSize: 16
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.bold: true
                color: QLColorPalette.grey.darken4
            }
            Loader {
                id: desktopVersion
                active: !QLQmlCommonDefines.isEmbedded
                visible: active
                sourceComponent: latestVersionComponent
            }

            Text {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                text: qsTr("Firmware Version :") + " \t"
                // A longer label (in some languages) shrinks, so the band keeps its width.
                Layout.maximumWidth: 190
                font.pixelSize: 16
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.bold: true
                color: QLColorPalette.grey.darken4
            }
            Text {
                id: firmwareVersionValue
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                font.pixelSize: 16
                color: QLColorPalette.grey.darken4
                text: band.link.firmwareVersion
                textFormat: Text.PlainText
            }

            Text {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                text: qsTr("Printer Mileage :") + " \t"
                // A longer label (in some languages) shrinks, so the band keeps its width.
                Layout.maximumWidth: 190
                font.pixelSize: 16
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.bold: true
                color: QLColorPalette.grey.darken4
            }
            Text {
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                font.pixelSize: 16
                color: QLColorPalette.grey.darken4
                text: band.mileage
                textFormat: Text.PlainText
            }

            Text {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                text: qsTr("Printer Status :") + " \t"
                // A longer label (in some languages) shrinks, so the band keeps its width.
                Layout.maximumWidth: 190
                font.pixelSize: 16
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.bold: true
                color: QLColorPalette.grey.darken4
            }
            Text {
                id: statusValue
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                font.pixelSize: 16
                color: QLColorPalette.grey.darken4
                elide: Text.ElideRight
                Layout.preferredWidth: 175
                Layout.maximumWidth: 175
                // The link's connection alone says whether a printer is there.
                text: band.link.connection.connected ? band.statusTitle
                                                     : WindowRules.statusTitle("Not Connected", qsTr("Printer Not Connected"))
                textFormat: Text.StyledText

                // The title is cut to the band's width: the tooltip holds it whole.
                BandToolTip {
                    allowed: Rules.showsStatusDescription(band.link.status)
                    richText: true
                    delay: 1500
                    text: Rules.statusToolTip(band.statusTitle, band.statusDescription)
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 2

            HoldOffButton {
                Layout.preferredWidth: 144
                Layout.preferredHeight: 50
                text: qsTr("TRIM LABEL")
                font.pixelSize: 14
                onTriggered: band.trimLabel()
            }
            QLGeneralButton {
                id: clearErrorsButton
                Layout.preferredWidth: 144
                Layout.preferredHeight: 50
                text: qsTr("Clear Errors")
                font.pixelSize: 14
                enabled: !Rules.isReady(band.link.status)
                buttonColor: enabled ? QLColorPalette.red.darken2 : QLColorPalette.grey.lighten2
                buttonTextColor: enabled ? QLColorPalette.white.base : QLColorPalette.grey.darken4
                onClicked: band.link.setDeviceValue(SerialCommunicationEnums.CLEARERROR, "1")
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.rightMargin: 5
            spacing: 2

            // Desktop window only.
            Loader {
                active: !QLQmlCommonDefines.isEmbedded
                visible: active
                Layout.preferredWidth: 144
                Layout.preferredHeight: 50
                sourceComponent: QLGeneralButton {
                    text: qsTr("Start Update")
                    font.pixelSize: 14
                    enabled: band.updateAllowed && band.availableVersion !== ""
                    onClicked: band.updateRequested()
                }
            }
            HoldOffButton {
                Layout.preferredWidth: 144
                Layout.preferredHeight: 50
                text: qsTr("LOAD DEFAULTS")
                font.pixelSize: 14
                buttonColor: QLColorPalette.blue.base
                onTriggered: band.loadDefaults()
            }
        }
    }

    // Desktop window only: the latest version, or the button that asks for it.
    Component {
        id: latestVersionComponent

        Item {
            implicitWidth: Math.max(latestVersionText.implicitWidth, 125)
            implicitHeight: Math.max(latestVersionText.implicitHeight, 20)

            Text {
                id: latestVersionText
                objectName: "latestVersionText"
                visible: band.availableVersion !== ""
                text: WindowRules.shortVersion(band.availableVersion)
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: QLColorPalette.grey.darken1
                onTextChanged: color = band.availableVersion === band.link.softwareVersion
                               ? QLColorPalette.green.darken1 : QLColorPalette.red.darken2

                BandToolTip {
                    delay: 750
                    text: band.availableVersion
                }
            }
            QLGeneralButton {
                visible: band.availableVersion === ""
                width: 125
                height: 20
                padding: 0
                text: qsTr("Get Version")
                font.pixelSize: 12
                buttonColor: QLColorPalette.blue.base
                onPressed: band.versionRequested()
            }
        }
    }
}
