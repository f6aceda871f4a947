// A progress bar with a line of description under it; the value counts from 0
// up to maxProgressBarValue (numbers or numeric text).
import QtQuick 2.12

Item {
    id: control

    property var currentProgressBarValue: 0
    property var maxProgressBarValue: 1
    property color progressBarColor: QLColorPalette.blue.base
    property string progressBarDescription: ""

    // Nothing to show for an unknown or non-positive maximum, never past full.
    readonly property real progress: {
        var current = Number(currentProgressBarValue);
        var maximum = Number(maxProgressBarValue);
        if (!isFinite(current) || !isFinite(maximum) || maximum <= 0)
            return 0;
        return Math.min(1, Math.max(0, current / maximum));
    }

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 8

        Rectangle {
            id: track
            width: parent.width
            height: 12
            radius: height / 2
            color: QLColorPalette.grey.lighten2

            Rectangle {
                width: track.width * control.progress
                height: parent.height
                radius: parent.radius
                color: control.progressBarColor
                visible: control.progress > 0
            }
        }

        Text {
            width: parent.width
            text: control.progressBarDescription
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: QLColorPalette.grey.darken3
        }
    }
}
