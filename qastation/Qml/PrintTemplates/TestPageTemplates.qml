// The labels a desktop station renders for the test-page dialog, made the first time
// the dialog needs one; they are never shown.
import QtQuick 2.12

Item {
    id: templates

    // The printer link whose values the labels print.
    property QtObject link
    readonly property Item continuous: continuousTemplate
    readonly property Item darkness: darknessTemplate
    readonly property Item blackMark: blackMarkTemplate
    readonly property Item notched: notchedTemplate

    visible: false

    PrintTemplateContinuous { id: continuousTemplate; link: templates.link }
    PrintTemplate { id: darknessTemplate; link: templates.link }
    PrintTemplateBlackMark { id: blackMarkTemplate; link: templates.link }
    PrintTemplateNotched { id: notchedTemplate; link: templates.link }
}
