// One hue of the Material Design palette: the 500 tone as base, lighter and
// darker tones around it (lighten1 = 400 ... lighten5 = 50, darken1 = 600 ... darken4 = 900).
import QtQuick 2.12

QtObject {
    property color lighten5
    property color lighten4
    property color lighten3
    property color lighten2
    property color lighten1
    property color base
    property color darken1
    property color darken2
    property color darken3
    property color darken4
}
