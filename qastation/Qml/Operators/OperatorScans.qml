// The bar-code reader at the station: badge scans sign operators in, serial-number
// scans check the unit's label against the printer (or fill the header's serial
// field for SET while the printer has none), anything else is ignored with a word.
// Where the station requires an operator, shipping waits here for a badge.
import QtQuick 2.12
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import qml.operators 1.0
import "../Dialogs"
import "OperatorRules.js" as Rules

Item {
    id: scans

    // Instances set these: the printer link, and the header's serial-number field.
    property QtObject link: null
    property Item serialField: null
    // Where the notices show, from the window's top.
    property int noticeY: 90

    readonly property alias listener: listener
    readonly property alias session: session
    readonly property alias labelScan: labelCheck
    readonly property alias notice: notice
    readonly property alias badgePrompt: badgePrompt
    readonly property alias labelWarningDialog: labelWarningDialog

    // What waits for a badge: a function run once an operator signs in.
    property var pendingAction: null
    property string promptText: ""

    // True when the action may go on now; otherwise the badge prompt opens and the
    // action runs once a badge signs someone in (Cancel drops it).
    function whenSignedIn(actionName, action) {
        if (!session.required || session.signedIn)
            return true
        pendingAction = action
        promptText = Rules.badgePrompt(actionName)
        badgePrompt.dialogDescription = promptText
        badgePrompt.open()
        return false
    }

    function route(text) {
        var kind = listener.kindOf(text)
        if (kind === "badge")
            signIn(text)
        else if (kind === "serialNumber")
            checkLabel(text)
        else
            notice.show(Rules.ignoredScan(), true)
    }

    function signIn(badge) {
        var result = session.signIn(badge)
        if (!result.ok) {
            notice.show(result.message, true)
            if (badgePrompt.opened)
                badgePrompt.dialogDescription = result.message + "\n" + promptText
            return
        }
        var action = pendingAction
        pendingAction = null
        if (badgePrompt.opened || badgePrompt.visible)
            badgePrompt.close()
        // What the badge was for follows at once (its dialog): the header says who it is.
        if (action)
            action()
        else
            notice.show(result.message, false)
    }

    function checkLabel(serialNumber) {
        var result = labelCheck.check(serialNumber)
        if (result.outcome === "fill" && serialField)
            serialField.textValue = result.serialNumber
        if (Rules.labelScanShows(result.outcome) === "warning") {
            labelWarningDialog.dialogDescription = result.message
            labelWarningDialog.open()
        } else {
            notice.show(result.message, result.outcome === "notConnected")
        }
    }

    ScanListener {
        id: listener
        onScanned: scans.route(text)
        onIgnored: notice.show(message, true)
    }

    OperatorSession {
        id: session
        onSignedOutIdle: notice.show(message, false)
        onSignedOutByFile: notice.show(message, true)
    }

    LabelScanCheck {
        id: labelCheck
        link: scans.link
    }

    // Above the dialogs too: a scan may come while one is open.
    ScanNotice {
        id: notice
        parent: Overlay.overlay
        y: scans.noticeY
        z: 1000
    }

    MainDialog {
        id: badgePrompt
        title: qsTr("Operator badge")
        windowTitleBackgroundColor: QLColorPalette.blueGrey.darken3
        standardButtons: Dialog.Cancel
        // Cancelled, or closed by a tap beside it: the press waits no more.
        onClosed: scans.pendingAction = null
    }

    MainDialog {
        id: labelWarningDialog
        title: qsTr("Label does not match")
        height: 220
    }
}
