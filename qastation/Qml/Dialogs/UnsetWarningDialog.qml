// Shown instead of the test-page dialog while an offset field holds a value that was
// not sent: Ignore goes on to the test-page dialog, Close goes back to the page.
import QtQuick 2.12
import QtQuick.Controls 2.12

Dialog {
    id: unsetWarningDialog

    // Where Ignore goes on to.
    property QtObject testPageDialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 550
    // Taller when the warning takes more lines (in a longer language).
    height: Math.max(125, header.height + contentItem.implicitHeight + (footer ? footer.implicitHeight : 0)
                          + topPadding + bottomPadding)
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    topPadding: 0
    bottomPadding: 0
    standardButtons: Dialog.Ignore | Dialog.Close

    onAccepted: unsetWarningDialog.testPageDialog.open()

    header: Label {
        height: 45
        topPadding: 5
        text: qsTr("Warning:")
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
    }

    contentItem: Label {
        objectName: "warningText"
        text: qsTr("Some offsets were left unset. These may want to be set before printing.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
