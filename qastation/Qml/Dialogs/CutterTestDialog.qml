// Cutter dialog: cycle the cutter a number of times, paced so the co-processor's service
// is not overrun, and cut a number of trims.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0
import ".."
import "DialogRules.js" as DialogRules

Dialog {
    id: cycleCutterDialog

    // The QA backend that cycles and trims.
    property QtObject machineQA
    property int cycleCount: 50
    // Why the last series stopped short, for the operator; empty while cycles go through.
    property string refusal: ""
    // Time between two cutter cycles.
    property int cycleInterval: QLQmlCommonDefines.isQuillonMax ? 1550 : 2500

    // One count field's step button: the shared rule of the test-page dialog.
    function step(field, minusButton, up) {
        var result = up ? DialogRules.stepUp(field.textValue) : DialogRules.stepDown(field.textValue)
        field.textValue = result.text
        if (result.minusEnabled !== undefined)
            minusButton.enabled = result.minusEnabled
    }

    // A second press during a series only reloads the count; the pacing goes on.
    function startCycles() {
        refusal = ""
        cycleCount = DialogRules.cyclesCount(controls.item.cyclesField.textValue)
        if (cycleCount > 0 && !cutterCycleTestTimer.running)
            cutterCycleTestTimer.start()
    }

    function trim() {
        var number = DialogRules.copiesCount(controls.item.trimsField.textValue)
        if (number === 0)
            return
        console.log("Copies: " + number)
        cycleCutterDialog.machineQA.trim(number)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 430
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    topPadding: 0
    bottomPadding: 0
    standardButtons: Dialog.Close

    header: Label {
        height: 58
        topPadding: 5
        text: qsTr("Cutter Cycle and Trim Test")
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
    }

    onAboutToShow: controls.active = true

    // Made at the first opening: the window creates the dialog at start-up, the operator
    // may never open it.
    Loader {
        id: controls
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            readonly property Item cyclesField: cyclesField
            readonly property Item trimsField: trimsField
            readonly property bool cyclesValid: DialogRules.cyclesCount(cyclesField.textValue) > 0
            readonly property bool trimsValid: DialogRules.copiesCount(trimsField.textValue) > 0

            MainTextField {
                id: cyclesField
                objectName: "cyclesField"
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                width: 150
                fontSize: 14
                label: qsTr("# Of Cycles")
                textValue: "50"
                textField.validator: RegularExpressionValidator { regularExpression: /[1-9][0-9]{0,2}/ }
                textField.maximumLength: 4
                textField.inputMethodHints: Qt.ImhDigitsOnly
                error: !parent.cyclesValid
            }

            QLGeneralButton {
                objectName: "cyclesPlusButton"
                anchors { left: cyclesField.right; leftMargin: 30; verticalCenter: cyclesField.verticalCenter }
                width: 62
                height: 50
                text: "+1"
                buttonColor: QLColorPalette.blue.base
                onClicked: cycleCutterDialog.step(cyclesField, cyclesMinusButton, true)
            }

            QLGeneralButton {
                id: cyclesMinusButton
                objectName: "cyclesMinusButton"
                anchors { right: cyclesField.left; rightMargin: 30; verticalCenter: cyclesField.verticalCenter }
                width: 62
                height: 50
                text: "-1"
                buttonColor: QLColorPalette.red.darken2
                onClicked: cycleCutterDialog.step(cyclesField, cyclesMinusButton, false)
            }

            QLGeneralButton {
                id: cycleCutterButton
                objectName: "cycleCutterButton"
                anchors { top: cyclesMinusButton.bottom; topMargin: 25; horizontalCenter: parent.horizontalCenter }
                width: 325
                height: 50
                text: qsTr("Cycle Cutter")
                font.pixelSize: 16
                highlighted: true
                enabled: parent.cyclesValid
                onClicked: cycleCutterDialog.startCycles()
            }

            Label {
                objectName: "refusalText"
                anchors { top: cycleCutterButton.bottom; topMargin: 4; left: parent.left; right: parent.right }
                visible: text !== ""
                text: cycleCutterDialog.refusal
                textFormat: Text.PlainText
                color: QLColorPalette.red.darken2
                font.pixelSize: 14
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }

            MainTextField {
                id: trimsField
                objectName: "trimsField"
                anchors { top: parent.top; topMargin: 180; horizontalCenter: parent.horizontalCenter }
                width: 150
                fontSize: 14
                label: qsTr("# Of Trims")
                textValue: "10"
                textField.validator: RegularExpressionValidator { regularExpression: /[1-9][0-9]?/ }
                textField.maximumLength: 3
                textField.inputMethodHints: Qt.ImhDigitsOnly
                error: !parent.trimsValid
            }

            QLGeneralButton {
                objectName: "trimsPlusButton"
                anchors { left: trimsField.right; leftMargin: 30; verticalCenter: trimsField.verticalCenter }
                width: 62
                height: 50
                text: "+1"
                buttonColor: QLColorPalette.blue.base
                onClicked: cycleCutterDialog.step(trimsField, trimsMinusButton, true)
            }

            QLGeneralButton {
                id: trimsMinusButton
                objectName: "trimsMinusButton"
                anchors { right: trimsField.left; rightMargin: 30; verticalCenter: trimsField.verticalCenter }
                width: 62
                height: 50
                text: "-1"
                buttonColor: QLColorPalette.red.darken2
                onClicked: cycleCutterDialog.step(trimsField, trimsMinusButton, false)
            }

            HoldOffButton {
                objectName: "trimButton"
                anchors { top: trimsMinusButton.bottom; topMargin: 25; horizontalCenter: parent.horizontalCenter }
                width: 325
                height: 50
                //: Button: prints trim labels, each cut off by the cutter.
                text: qsTr("Trim")
                font.pixelSize: 16
                highlighted: true
                enabled: parent.trimsValid
                onTriggered: cycleCutterDialog.trim()
            }
        }
    }

    // Runs on when the dialog is closed, until the count is used up.
    Timer {
        id: cutterCycleTestTimer
        interval: cycleCutterDialog.cycleInterval
        repeat: true
        onTriggered: {
            if (cycleCutterDialog.cycleCount > 0) {
                if (cycleCutterDialog.machineQA.cycleCutter()) {
                    cycleCutterDialog.cycleCount--
                    return
                }
                // A refused cycle is no cycle: the series stops and the operator hears why.
                cycleCutterDialog.refusal = DialogRules.cutterRefusal(cycleCutterDialog.machineQA.cutterCover)
                stop()
                cycleCutterDialog.cycleCount = DialogRules.cyclesCount(controls.item.cyclesField.textValue)
            } else {
                stop()
                cycleCutterDialog.cycleCount = DialogRules.cyclesCount(controls.item.cyclesField.textValue)
            }
        }
    }
}
