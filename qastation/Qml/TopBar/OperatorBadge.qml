// The operator in the header: who is signed in (or that nobody is), and on a tap
// the offer to sign out.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import "../Operators/OperatorRules.js" as Rules

Rectangle {
    id: badge

    // The operator session it shows and signs out.
    property QtObject session: null

    readonly property bool signedIn: session !== null && session.signedIn
    readonly property alias signOutPopup: signOutPopup

    implicitWidth: 190
    implicitHeight: 50
    radius: 8
    color: signedIn ? QLColorPalette.blueGrey.darken3 : "transparent"
    border.width: 2
    border.color: signedIn ? QLColorPalette.blueGrey.darken3
                           : (session && session.required ? QLColorPalette.orange.darken1 : QLColorPalette.grey.lighten1)

    Column {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 4

        Text {
            objectName: "operatorHint"
            width: parent.width
            text: Rules.headerHint(badge.signedIn, badge.session && badge.session.required)
            font.pixelSize: 12
            // Fixed line heights: the taller Chinese faces keep both lines inside the frame.
            lineHeightMode: Text.FixedHeight
            lineHeight: 15
            elide: Text.ElideRight
            color: QLColorPalette.grey.lighten2
        }

        Text {
            objectName: "operatorName"
            width: parent.width
            text: Rules.headerText(badge.signedIn, badge.session ? badge.session.displayName : "")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: badge.signedIn
            lineHeightMode: Text.FixedHeight
            lineHeight: 24
            elide: Text.ElideRight
            color: QLColorPalette.white.base
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: badge.signedIn
        onClicked: signOutPopup.open()
    }

    Popup {
        id: signOutPopup
        y: badge.height + 6
        x: badge.width - width
        width: 260
        modal: true
        dim: false
        padding: 12

        Column {
            width: parent.width
            spacing: 10

            Text {
                objectName: "signOutText"
                width: parent.width
                text: badge.signedIn ? qsTr("Sign out %1?").arg(badge.session.displayName) : ""
                textFormat: Text.PlainText
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                color: signOutPopup.Material.foreground
            }

            Row {
                spacing: 10

                QLGeneralButton {
                    objectName: "signOutButton"
                    width: 110
                    height: 45
                    text: qsTr("SIGN OUT")
                    buttonColor: QLColorPalette.red.darken2
                    buttonTextColor: QLColorPalette.white.base
                    onClicked: {
                        signOutPopup.close()
                        badge.session.signOut()
                    }
                }

                QLGeneralButton {
                    width: 110
                    height: 45
                    text: qsTr("Cancel")
                    buttonColor: QLColorPalette.grey.lighten2
                    buttonTextColor: QLColorPalette.grey.darken4
                    onClicked: signOutPopup.close()
                }
            }
        }
    }
}
