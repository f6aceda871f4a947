// Colour and icon palettes: every group and shade the programs read, and the icon font.
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

TestCase {
    name: "Palettes"

    readonly property var groups: ["white", "grey", "blue", "red", "green", "orange", "blueGrey"]
    // From lightest to darkest.
    readonly property var shades: ["lighten4", "lighten2", "lighten1", "base", "darken1", "darken2", "darken3", "darken4"]

    FontMetrics { id: glyphMetrics; font.family: QLIconPalette.fontName; font.pixelSize: 48 }

    function lightness(c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b }

    function test_shadesAreOpaqueAndOrdered_data() {
        return groups.map(function (g) { return { tag: g, group: g } })
    }

    function test_shadesAreOpaqueAndOrdered(data) {
        var hue = QLColorPalette[data.group]
        verify(hue, "group " + data.group)
        var previous = 2
        for (var i = 0; i < shades.length; ++i) {
            var c = hue[shades[i]]
            verify(c !== undefined && c.a !== undefined, data.group + "." + shades[i] + " is a colour")
            compare(c.a, 1, data.group + "." + shades[i] + " is opaque")
            var l = lightness(c)
            // White stays white down to base, then steps down; the hues step down throughout.
            if (data.group === "white" && shades[i] !== "darken1")
                verify(l <= previous, data.group + "." + shades[i])
            else
                verify(l < previous, data.group + "." + shades[i] + " is darker than the shade before")
            previous = l
        }
        verify(Qt.colorEqual(QLColorPalette.white.base, "white"))
    }

    function test_materialValues_data() {
        return [
            { tag: "grey.darken2", value: QLColorPalette.grey.darken2, expected: "#616161" },
            { tag: "grey.darken4", value: QLColorPalette.grey.darken4, expected: "#212121" },
            { tag: "grey.lighten2", value: QLColorPalette.grey.lighten2, expected: "#e0e0e0" },
            { tag: "blue.base", value: QLColorPalette.blue.base, expected: "#2196f3" },
            { tag: "red.darken2", value: QLColorPalette.red.darken2, expected: "#d32f2f" },
            { tag: "green.darken1", value: QLColorPalette.green.darken1, expected: "#43a047" },
            { tag: "orange.base", value: QLColorPalette.orange.base, expected: "#ff9800" },
            { tag: "blueGrey.darken3", value: QLColorPalette.blueGrey.darken3, expected: "#37474f" }
        ]
    }

    function test_materialValues(data) {
        verify(Qt.colorEqual(data.value, data.expected), data.tag + " is " + data.value)
    }

    function test_iconFont() {
        tryCompare(QLIconPalette.glyphFont, "status", FontLoader.Ready)
        compare(QLIconPalette.fontName, "QLGeneralFontGlyphs")
    }

    function test_glyphsAreInTheFont_data() {
        return ["checkMarkIcon", "cancelIcon", "warningIcon", "settingsIcon", "folderAddIcon", "closeIcon"]
            .map(function (n) { return { tag: n, glyph: QLIconPalette[n] } })
    }

    // Every icon glyph is one em wide and draws something; a code point the icon
    // font lacks falls back to a text font, whose glyphs are narrower.
    function test_glyphsAreInTheFont(data) {
        tryCompare(QLIconPalette.glyphFont, "status", FontLoader.Ready)
        compare(data.glyph.length, 1)
        compare(glyphMetrics.advanceWidth(data.glyph), 48)
        verify(glyphMetrics.tightBoundingRect(data.glyph).width > 10)
    }
}
