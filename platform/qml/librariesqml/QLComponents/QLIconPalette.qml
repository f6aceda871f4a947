// Glyphs of the module's icon font (Material Icons code points under the family
// "QLGeneralFontGlyphs"); show them in a Text whose font.family is fontName.
pragma Singleton
import QtQuick 2.12

QtObject {
    // Loaded here so every program that imports the module has the font, wherever
    // the module is installed; the family name is the fallback while it loads.
    readonly property FontLoader glyphFont: FontLoader {
        source: Qt.resolvedUrl("QLGeneralFontGlyphs.ttf")
    }
    readonly property string fontName: glyphFont.status === FontLoader.Ready ? glyphFont.name : "QLGeneralFontGlyphs"

    readonly property string checkMarkIcon: "\ue5ca"   // check
    readonly property string cancelIcon: "\ue5c9"      // cancel (cross in a circle)
    readonly property string closeIcon: "\ue5cd"       // close (bare cross)
    readonly property string warningIcon: "\ue002"    // warning
    readonly property string errorIcon: "\ue000"      // error
    readonly property string infoIcon: "\ue88e"       // info
    readonly property string settingsIcon: "\ue8b8"   // settings
    readonly property string folderAddIcon: "\ue2cc"  // create_new_folder
}
