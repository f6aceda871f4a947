// The labels a desktop station renders for the test-page dialog, made the first time
// the dialog needs one; they are never shown.
import QtQuick 2.12

Item {
    readonly property Item continuous: continuousTemplate
    readonly property Item darkness: darknessTemplate
    readonly property Item blackMark: blackMarkTemplate
    readonly property Item notched: notchedTemplate

    visible: false

    PrintTemplateContinuous { id: continuousTemplate }
    PrintTemplate { id: darknessTemplate }
    PrintTemplateBlackMark { id: blackMarkTemplate }
    PrintTemplateNotched { id: notchedTemplate }
}
