// The notched-media test label, 6 in x 4 in at 600 dots per inch: a sample arc-flash
// safety label filled with test values, the printer's serial number as equipment
// identifier and the date the station started.
import QtQuick 2.12

Item {
    id: printTemplate

    // The printer link whose values the label prints; the creator passes it.
    property QtObject link
    property string fontFamily: "Arial"
    property color backgroundColor: "white"
    property color foregroundColor: "black"
    property string offsetText: "Notched Offset: " + printTemplate.link.notchedOffset + "\n"
                                + "HeatOffset: " + printTemplate.link.heatOffset
    // Fixed when the label is created, not when it is printed.
    property string dateString: Qt.formatDate(new Date(), "MM.dd.yyyy")
    property var listOfPPE: [
        "AR Flash Suit (Jacket, Pants, & Hood)",
        "AR Face Shield or Arc Flash Suit Hood",
        "Hard Hat",
        "Sock Hood (Balaclava)",
        "Safety Glasses or Safety Goggles",
        "Hearing Protection (ear canal inserts)",
        "Insulated Rubber Gloves With Leather Protectors"
    ]

    // Printer values go into rich text; markup in them must print as typed.
    function escapeMarkup(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    width: 3600
    height: 2400

    Rectangle {
        id: background
        anchors { fill: parent; margins: 2 }
        color: printTemplate.backgroundColor

        Text {
            id: title
            anchors { top: parent.top; topMargin: 550; left: parent.left; leftMargin: 40; right: parent.right; rightMargin: 40 }
            height: 344
            text: "Arc Flash & Shock Hazard, Appropriate PPE Required"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pointSize: 90
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPointSize: 10
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Rectangle {
            id: topRule
            anchors { top: title.bottom; topMargin: 40; left: parent.left; leftMargin: 40; right: parent.right; rightMargin: 40 }
            height: 25
            color: "#000000"
        }

        Rectangle {
            id: bottomRule
            anchors { bottom: parent.bottom; bottomMargin: 200; left: parent.left; leftMargin: 40; right: parent.right; rightMargin: 40 }
            height: 25
            color: "#000000"
        }

        Rectangle {
            id: centreRule
            anchors { top: topRule.bottom; bottom: bottomRule.top; horizontalCenter: parent.horizontalCenter }
            width: 25
            color: "#000000"
        }

        Text {
            id: ppeHeading
            anchors {
                top: topRule.top; topMargin: 40
                left: centreRule.right; leftMargin: 40
                right: parent.right; rightMargin: 40
            }
            height: 72
            text: "PPE    Min. Arc Rating For AR PPE ( cal/cm2 ):"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pointSize: 70
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPointSize: 10
            verticalAlignment: Text.AlignVCenter
        }

        // Left column: lines 1 to 5 stack down from the top rule, 9 to 6 up from the bottom rule.
        Text {
            id: hazardLine1
            anchors { top: topRule.top; topMargin: 40; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 80
            text: "ARC FLASH HAZARD PROTECTION"
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: hazardLine2
            anchors { top: hazardLine1.bottom; topMargin: 40; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Hazrad Risk Category:                       TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: hazardLine3
            anchors { top: hazardLine2.bottom; topMargin: 20; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Incident Energy ( cal/cm2 ):              TEST  at  TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: hazardLine4
            anchors { top: hazardLine3.bottom; topMargin: 20; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Arc Flash Boundary:                          TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            anchors { top: hazardLine4.bottom; topMargin: 80; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            text: "TEST VAC Shock Hazard When:\n                          TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            anchors { bottom: shockLine7.bottom; bottomMargin: 80; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Shock Protection Boundaries"
            font.underline: true
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: shockLine7
            anchors { bottom: shockLine8.bottom; bottomMargin: 80; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Limited Approach Boundary:                       TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: shockLine8
            anchors { bottom: shockLine9.bottom; bottomMargin: 80; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Restricted Approach Boundary:                  TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: shockLine9
            anchors { bottom: bottomRule.top; bottomMargin: 60; left: parent.left; leftMargin: 60; right: centreRule.left; rightMargin: 40 }
            height: 60
            text: "Prohibited Approach Boundary:                  TEST"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            font.bold: true
            verticalAlignment: Text.AlignVCenter
        }

        Column {
            objectName: "ppeList"
            anchors {
                top: ppeHeading.bottom; topMargin: 80
                bottom: bottomRule.top; bottomMargin: 80
                left: centreRule.left; leftMargin: 80
                right: parent.right; rightMargin: 80
            }

            Repeater {
                model: printTemplate.listOfPPE

                Item {
                    width: parent.width
                    height: 120

                    Rectangle {
                        id: ppeMark
                        anchors.verticalCenter: parent.verticalCenter
                        width: 75
                        height: 75
                        color: "black"
                    }

                    Text {
                        anchors { left: ppeMark.right; leftMargin: 20; right: parent.right; verticalCenter: parent.verticalCenter }
                        text: modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: printTemplate.fontFamily
                        font.pixelSize: 65
                    }
                }
            }
        }

        Item {
            id: footer
            anchors { top: bottomRule.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }

            Text {
                objectName: "equipmentText"
                anchors { left: parent.left; leftMargin: 90; verticalCenter: parent.verticalCenter }
                textFormat: Text.StyledText
                text: "<strong>Equipment ID: </strong>" + printTemplate.escapeMarkup(printTemplate.link.serialNumber)
                font.family: "Arial"
                font.pixelSize: 100
            }

            Text {
                objectName: "dateText"
                anchors { right: parent.right; rightMargin: 60; verticalCenter: parent.verticalCenter }
                textFormat: Text.StyledText
                text: "<strong>Date of Analysis: </strong>" + printTemplate.dateString
                font.family: "Arial"
                font.pixelSize: 90
            }
        }
    }
}
