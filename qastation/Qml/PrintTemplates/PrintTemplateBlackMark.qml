// The black-mark test label, 6 in x 4 in at 600 dots per inch: the printer's serial
// number and black-mark offset, test text from fine to bold, a solid cross, and the
// instructions for judging the black-mark offset by the label's underside.
import QtQuick 2.12

Item {
    id: printTemplate

    // The printer link whose values the label prints; the creator passes it.
    property QtObject link
    property string fontFamily: "DejaVu Sans"
    property color backgroundColor: "white"
    property color foregroundColor: "black"
    property string offsetText: "BlackMark Offset: " + printTemplate.link.blackmarkOffset + "\n"
                                + "HeatOffset: " + printTemplate.link.heatOffset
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

        Text {
            id: bigWord
            anchors { top: parent.top; topMargin: 20; left: parent.left }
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
            anchors { top: testLine4.bottom; left: testLine4.left; right: parent.right }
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
            x: 2251
            y: 702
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
            objectName: "increaseText"
            anchors { bottom: parent.bottom; bottomMargin: 225; left: parent.left; leftMargin: 60; right: parent.right }
            text: "<< If There is More Black on this Underside, Increase Offset"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 90
            horizontalAlignment: Text.AlignLeft
        }

        Text {
            objectName: "decreaseText"
            anchors { bottom: parent.bottom; bottomMargin: 75; left: parent.left; right: parent.right; rightMargin: 35 }
            text: "If There is More Black on this Underside, Decrease Offset >>"
            textFormat: Text.PlainText
            font.family: printTemplate.fontFamily
            font.pixelSize: 90
            horizontalAlignment: Text.AlignRight
        }
    }
}
