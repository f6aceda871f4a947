// The settings popup's chooser of a local update archive; the popup takes what is chosen.
import QtQuick 2.12
import QtQuick.Dialogs 1.3

FileDialog {
    title: qsTr("Please choose a file")
    folder: shortcuts.home
    selectExisting: true
}
