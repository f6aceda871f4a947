// The continuous-media test label, 6 in x 4 in at 600 dots per inch: a black border to
// judge the horizontal offset and backstop by, the printer's serial number and offsets,
// test text from fine to bold, and a solid cross.
import QtQuick 2.12

Item {
    id: printTemplate

    // The printer link whose values the label prints; the creator passes it.
    property QtObject link
    property string fontFamily: "DejaVu Sans"
    property color backgroundColor: "white"
    property color foregroundColor: "black"
    property string offsetText: "BackStop: " + printTemplate.link.backstop + "\n"
                                + "HeatOffset: " + printTemplate.link.heatOffset + "\n"
                                + "HorizontalOffset: " + printTemplate.link.horizontalOffset
    property string testText: "TEST TEXT "

    function constructTestText(sectionCount) {
        var text = ""
        for (var i = 0; i < sectionCount; ++i)
            text += testText
        return text
    }

    width: 3600
    height: 2400

    Rectangle {
        id: background
        anchors { fill: parent; margins: 2 }
        color: printTemplate.backgroundColor
        border.width: 20
        border.color: printTemplate.foregroundColor

        Text {
            id: bigWord
            anchors { top: parent.top; topMargin: 120; left: parent.left }
            width: 2360
            height: 762
            text: "TEST"
            font.family: printTemplate.fontFamily
            font.pointSize: 560
            font.weight: Font.Black
            color: printTemplate.foregroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: serialText
            objectName: "serialText"
            anchors {
                top: bigWord.bottom; topMargin: -50
                left: bigWord.left; leftMargin: 80
                right: bigWord.horizontalCenter; rightMargin: -30
            }
            height: 180
            text: printTemplate.link.serialNumber
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pointSize: 100
            font.bold: true
            color: printTemplate.foregroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            objectName: "offsetText"
            anchors {
                top: bigWord.bottom; topMargin: -80
                left: serialText.right; leftMargin: 20
                right: testLine1.right
            }
            text: printTemplate.offsetText
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 60
            font.bold: true
            color: printTemplate.foregroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Text {
            id: testLine1
            anchors { top: serialText.bottom; left: bigWord.left; leftMargin: 80; right: bigWord.right }
            text: printTemplate.constructTestText(8)
            font.family: printTemplate.fontFamily
            font.pointSize: 40
            color: printTemplate.foregroundColor
            horizontalAlignment: Text.AlignLeft
        }

        Text {
            id: testLine2
            anchors { top: testLine1.bottom; left: testLine1.left; right: testLine1.right }
            text: printTemplate.constructTestText(6)
            font.family: printTemplate.fontFamily
            font.pointSize: 50
            color: printTemplate.foregroundColor
        }

        Text {
            id: testLine3
            anchors { top: testLine2.bottom; left: testLine1.left; right: testLine1.right }
            text: "The Five Boxing Wizards Jump Quickly."
            font.family: printTemplate.fontFamily
            font.pointSize: 75
            color: printTemplate.foregroundColor
        }

        Text {
            id: testLine4
            anchors { top: testLine3.bottom; left: testLine1.left; right: testLine3.right; rightMargin: -38 }
            text: printTemplate.constructTestText(16)
            font.family: printTemplate.fontFamily
            font.pointSize: 75
            wrapMode: Text.WordWrap
            color: printTemplate.foregroundColor
        }

        Text {
            // Up to the background's edge, but clear of the turned instruction standing there.
            anchors {
                top: testLine4.bottom
                left: testLine4.left
                right: parent.right
                rightMargin: parent.width - (backstopText.x + (backstopText.width - backstopText.height) / 2) + 20
            }
            height: 432
            text: printTemplate.constructTestText(6)
            font.family: printTemplate.fontFamily
            font.pointSize: 140
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            // Where the demi-bold face runs wide, shrink rather than spill over the instructions.
            fontSizeMode: Text.Fit
            minimumPointSize: 60
            color: printTemplate.foregroundColor
        }

        Rectangle {
            id: crossBar
            x: 2095
            y: 788
            width: 1600
            height: 240
            radius: 40
            rotation: -65
            color: printTemplate.foregroundColor
        }

        Rectangle {
            anchors.centerIn: crossBar
            width: 1600
            height: 240
            radius: 40
            rotation: 65
            color: printTemplate.foregroundColor
        }

        Text {
            anchors { top: parent.top; topMargin: 20; left: parent.left; right: parent.right }
            text: "If Not Enough Black Border, <strong>DECREASE</strong> Horizontal Offset"
            textFormat: Text.StyledText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            anchors { bottom: parent.bottom; bottomMargin: 20; left: parent.left; right: parent.right }
            text: "If Not Enough Black Border, <strong>INCREASE</strong> Horizontal Offset"
            textFormat: Text.StyledText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            horizontalAlignment: Text.AlignHCenter
        }

        // Read from bottom to top along the right edge.
        Text {
            id: backstopText
            x: 2665
            anchors.verticalCenter: parent.verticalCenter
            rotation: -90
            text: "If Not Enough Black Border, <strong>INCREASE</strong> BackStop"
            textFormat: Text.StyledText
            font.family: printTemplate.fontFamily
            font.pixelSize: 70
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
