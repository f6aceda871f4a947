// Settings of the desktop window: where printer updates come from, either the
// update server's base address or an update archive on this computer.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import QtGraphicalEffects 1.12
import librariesqml.QLComponents 1.0
import ".."

Popup {
    id: settingsPopup

    // The desktop window's maintenance module, which keeps the update source; the
    // embedded window creates the popup too, without one.
    property QtObject maintenance: null
    readonly property bool hasMaintenance: maintenance !== null
    readonly property string exampleUpdateURL: "https://updates.example.com/qlprinters"
    // The two fields, once the body is made.
    readonly property Item baseUrlField: body.item ? body.item.baseUrlField : null
    readonly property Item absolutePathField: body.item ? body.item.absolutePathField : null
    // The file chooser pulls in a whole second controls library: it is made when the
    // desktop window creates the popup, or on first use.
    readonly property var fileDialog: fileDialogLoader.item

    // The local path of a file URL: "/home/user/x.tar.xz" for file:///home/user/x.tar.xz,
    // "D:/x.tar.xz" for file:///D:/x.tar.xz. Text that is no file URL stays as it is.
    function localPathFromUrl(url) {
        var text = String(url)
        if (text.indexOf("file://") !== 0)
            return text
        var path = text.substring(7)
        try {
            path = decodeURIComponent(path)
        } catch (malformed) {
            // Keep the text as given; a stray "%" is a valid file name character.
        }
        if (/^\/[A-Za-z]:/.test(path))
            return path.substring(1)
        if (path.charAt(0) !== "/")
            return "//" + path
        return path
    }

    // The body is made when the desktop window creates the popup or at its first opening;
    // the controller's window never opens it.
    function makeBody() {
        body.active = true
    }

    function takeChosenFile(url) {
        makeBody()
        absolutePathField.textValue = localPathFromUrl(url)
    }

    function openFileDialog() {
        fileDialogLoader.active = true
        fileDialog.open()
    }

    function save() {
        if (!hasMaintenance)
            return
        settingsPopup.maintenance.setAbsoluteUpdatePath(absolutePathField.textValue)
        settingsPopup.maintenance.setBaseUpdateURL(baseUrlField.textValue)
    }

    // The window sets the size; this is the least that shows everything (summed from
    // the parts, as the layout's own sum follows the height it is given).
    implicitHeight: topPadding + (body.item ? body.item.contentHeight : 0) + bottomPadding
    modal: true
    focus: true
    padding: 13
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    onAboutToShow: makeBody()

    // Made at first use: the chooser is a Controls 1 dialog, costly to make, and torn
    // down with the window it crashes the engine in some destruction orders.
    Loader {
        id: fileDialogLoader
        active: false
        source: "SettingsFileDialog.qml"

        Connections {
            target: fileDialogLoader.item
            function onAccepted() { settingsPopup.takeChosenFile(fileDialogLoader.item.fileUrl) }
        }
    }

    Loader {
        id: body
        anchors.fill: parent
        active: settingsPopup.hasMaintenance
        sourceComponent: Item {
            property alias baseUrlField: baseUrlField
            property alias absolutePathField: absolutePathField
            readonly property real contentHeight: titleBar.height + titleBar.y + descriptionText.implicitHeight + 20
                                                  + 55 + 12 + urlHint.implicitHeight + 10 + 10 + 55 + 12
                                                  + pathHint.implicitHeight + 10 + 65 + 10

            Rectangle {
                id: titleBar
                x: -settingsPopup.leftPadding
                y: -settingsPopup.topPadding
                width: parent.width + settingsPopup.leftPadding + settingsPopup.rightPadding
                height: 60
                color: Qt.lighter(QLColorPalette.grey.darken4, 1.5)
                layer.enabled: true
                layer.effect: DropShadow {
                    radius: 6
                    samples: 12
                    color: "#80000000"
                    transparentBorder: true
                    verticalOffset: 2
                    horizontalOffset: 0
                }

                Text {
                    id: settingsGlyph
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.top: parent.top
                    anchors.topMargin: 5
                    text: QLIconPalette.settingsIcon
                    font.family: QLIconPalette.fontName
                    font.pixelSize: 35
                    color: settingsPopup.Material.background
                }

                Text {
                    anchors.left: settingsGlyph.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: settingsGlyph.verticalCenter
                    text: qsTr("Settings")
                    font.pixelSize: 30
                    color: settingsPopup.Material.background
                }

                Item {
                    id: closeMark
                    objectName: "closeMark"
                    anchors.right: parent.right
                    anchors.rightMargin: 35
                    anchors.verticalCenter: parent.verticalCenter
                    width: 35
                    height: 35

                    Repeater {
                        model: [45, -45]

                        Rectangle {
                            anchors.centerIn: parent
                            width: 2
                            height: 35
                            color: "white"
                            rotation: modelData
                            antialiasing: true
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: settingsPopup.close()
                    }
                }
            }

            ColumnLayout {
                id: contentColumn
                anchors.top: titleBar.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 35
                anchors.rightMargin: 35
                spacing: 0

                Text {
                    id: descriptionText
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    text: qsTr("Change how the VA Vuv tool selects its updates for downloading and/or installing.")
                    font.pixelSize: 24
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: settingsPopup.Material.foreground
                }

                Item {
                    Layout.fillHeight: true
                }

                MainTextField {
                    id: baseUrlField
                    Layout.preferredWidth: 750
                    Layout.maximumWidth: parent.width
                    Layout.preferredHeight: 55
                    Layout.alignment: Qt.AlignHCenter
                    fontSize: 18
                    label: qsTr("Enter update base URL")
                    textField.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    textValue: settingsPopup.hasMaintenance ? settingsPopup.maintenance.baseUpdateURL : ""
                }

                Text {
                    id: urlHint
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 12
                    text: qsTr("Example: %1").arg(settingsPopup.exampleUpdateURL)
                    font.pixelSize: 14
                    color: QLColorPalette.grey.darken1
                }

                Item {
                    Layout.fillHeight: true
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 20

                    QLGeneralButton {
                        id: folderButton
                        objectName: "folderButton"
                        Layout.preferredWidth: 65
                        Layout.preferredHeight: 65
                        buttonColor: QLColorPalette.blue.base
                        onClicked: settingsPopup.openFileDialog()

                        Text {
                            anchors.centerIn: parent
                            text: QLIconPalette.folderAddIcon
                            font.family: QLIconPalette.fontName
                            font.pixelSize: 36
                            color: settingsPopup.Material.background
                        }
                    }

                    ColumnLayout {
                        spacing: 0

                        MainTextField {
                            id: absolutePathField
                            Layout.preferredWidth: 650
                            Layout.maximumWidth: settingsPopup.availableWidth - 70 - 85
                            Layout.preferredHeight: 55
                            Layout.topMargin: 10
                            fontSize: 18
                            label: qsTr("Enter Absolute Path")
                            textField.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        }

                        Text {
                            id: pathHint
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 12
                            text: qsTr("Example: C:/Users/qatech/Downloads/ZepraMax_Update_2.2.2.tar.xz")
                            font.pixelSize: 14
                            color: QLColorPalette.grey.darken1
                        }
                    }
                }

                Item {
                    Layout.fillHeight: true
                    Layout.minimumHeight: 10
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 10
                    spacing: 20

                    // The station's language, kept for the next start (QL_LANGUAGE still wins).
                    Text {
                        visible: languageChoice.visible
                        text: qsTr("Language")
                        font.pixelSize: 18
                        color: settingsPopup.Material.foreground
                    }

                    ComboBox {
                        id: languageChoice
                        objectName: "languageChoice"
                        visible: typeof stationLanguage !== "undefined"
                        Layout.preferredWidth: 200
                        Layout.rightMargin: 20
                        // The names are each in their own language.
                        model: visible ? stationLanguage.languages : []
                        textRole: "name"
                        currentIndex: {
                            for (var i = 0; i < count; ++i) {
                                if (model[i].code === stationLanguage.language)
                                    return i
                            }
                            return 0
                        }
                        onActivated: stationLanguage.choose(model[index].code)
                    }

                    QLGeneralButton {
                        objectName: "saveButton"
                        Layout.preferredWidth: 175
                        Layout.preferredHeight: 65
                        text: qsTr("SAVE")
                        font.pixelSize: 18
                        buttonColor: QLColorPalette.blue.base
                        onClicked: settingsPopup.save()
                    }

                    QLGeneralButton {
                        objectName: "closeButton"
                        Layout.preferredWidth: 175
                        Layout.preferredHeight: 65
                        text: qsTr("CLOSE")
                        font.pixelSize: 18
                        buttonColor: QLColorPalette.grey.lighten1
                        buttonTextColor: QLColorPalette.grey.darken3
                        onClicked: settingsPopup.close()
                    }
                }
            }
        }
    }
}
