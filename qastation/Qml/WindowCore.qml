// What both QA windows do, written once: the printer's status on the pages, the backends'
// errors in the error dialog, the polls, and shipping with the record that follows it.
// Each window keeps its objects under their ids and passes them in; where the windows
// differ is a property below.
import QtQuick 2.12
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0
import "Pages/PageRules.js" as PageRules
import "Operators/OperatorRules.js" as OperatorRules
import "WindowRules.js" as WindowRules

QtObject {
    id: core

    // The window's objects; every one is set by the window.
    property QtObject link
    property QtObject machineQA
    property QtObject recorder
    property QtObject errorHelper
    property QtObject errorDialog
    property QtObject shipDialog
    property QtObject supplyTimer
    property QtObject mileageTimer
    property Item pageMain
    property Item pageZepraMardel
    // Badges and the operator's session: the operator at OK is the one on the record.
    property QtObject operatorScans: null

    // Where the windows differ: a workstation flushes its disks after a ship, since the
    // printer is unplugged next.
    property bool syncAfterShip: false

    // The page on show; its checklist goes into the ship confirmation and the record.
    readonly property Item shownPage: pageMain && pageMain.visible ? pageMain : pageZepraMardel

    // Set by the first OK of an opening of the ship dialog: a second tap while the dialog
    // closes ships nothing more.
    property bool shipConfirmedOnce: false

    // What each backend, dialog, page and timer says, and what follows.
    property list<QtObject> handlers: [
        Connections {
            target: core.link
            function onStatusChanged() { core.handleStatus(core.link.status) }
            function onErrorChanged() { core.showError(core.link.error) }
        },
        Connections {
            target: core.machineQA
            function onErrorChanged() { core.showError(core.machineQA.error) }
        },
        // A record that cannot be written never holds up the line, but the operator is told.
        Connections {
            target: core.recorder
            function onErrorChanged() { core.showError(core.recorder.error) }
        },
        Connections {
            target: core.shipDialog
            function onAboutToShow() { core.shipConfirmedOnce = false }
            function onAccepted() {
                if (core.shipConfirmedOnce)
                    return
                core.shipConfirmedOnce = true
                var military = core.shipDialog.militaryShip
                // Signed out while the dialog was open (idle, a tap, the operators file):
                // a badge first, as at SHIP.
                if (core.operatorScans && !core.operatorScans.whenSignedIn(
                            OperatorRules.shipActionName(military, false),
                            function() { core.shipUnit(military) }))
                    return
                core.shipUnit(military)
            }
        },
        Connections {
            target: core.pageMain
            function onUnshipRequested() { core.sendShip("unship") }
        },
        Connections {
            target: core.pageZepraMardel
            function onUnshipRequested() { core.sendShip("unship") }
        },
        // The printer reports its supply before its sensors have read the roll: ask again
        // once it has settled after each return to ready.
        Connections {
            target: core.supplyTimer
            function onTriggered() { core.link.getDeviceValue(SerialCommunicationEnums.SUPPLYINFORMATION) }
        },
        // The mileage follows each print.
        Connections {
            target: core.mileageTimer
            function onTriggered() { core.link.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE) }
        }
    ]

    // Ready ("1" exactly) or an error: the pages' status texts, empty rolls on errors, and
    // a supply request once the printer has settled after a return to ready.
    function handleStatus(status) {
        var pages = [pageMain, pageZepraMardel]
        if (PageRules.isReady(status)) {
            pages.forEach(function(page) { page.printerStatusTitle = "READY" })
            if (!supplyTimer.running)
                supplyTimer.start()
            return
        }
        link.ribbonPercentage = "0"
        link.supplyPercentage = "0"
        // The QuillonMax page shows a second ribbon; it is no fuller than the first.
        link.ribbon2Percentage = "0"
        errorHelper.assignErrorDialogValues(status)
        var title = WindowRules.statusTitle(status, errorHelper.errorDialog.title)
        var description = WindowRules.statusDescription(errorHelper.errorDialog.description,
                                                        errorHelper.errorDialog.steps)
        pages.forEach(function(page) {
            page.printerStatusTitle = title
            page.printerStatusDescription = description
        })
    }

    function shipUnit(military) {
        link.setDeviceValue(SerialCommunicationEnums.DATETIME, WindowRules.dateTimeText(new Date()))
        sendShip(military ? "military ship" : "ship")
        if (syncAfterShip)
            machineQA.sync()
    }

    // Errors of the backends in the error dialog; nothing to tell about an error cleared.
    function showError(text) {
        if (text === "")
            return
        errorDialog.dialogDescription = text
        errorDialog.open()
    }

    // The recorder keeps the ship on disk, then has the link send the SHIP request; the
    // unit's QA record follows the printer's word: written when the printer reports the
    // new ship state, with what it reports then (the wait shows in the ship-wait dialog).
    function sendShip(kind) {
        recorder.ship(kind, shownPage.checklistVerdicts())
    }
}
