pragma Singleton
import QtQuick 2.12

// Test palette: every shade distinct, so a test can tell which one the screen took.
QtObject {
    readonly property QtObject white: QtObject {
        readonly property color base: "#ffffff"
    }
    readonly property QtObject grey: QtObject {
        readonly property color base: "#9e9e9e"
        readonly property color lighten1: "#bdbdbd"
        readonly property color lighten2: "#e0e0e0"
        readonly property color lighten4: "#fafafa"
        readonly property color darken1: "#757575"
        readonly property color darken2: "#616161"
        readonly property color darken3: "#424242"
        readonly property color darken4: "#212121"
    }
    readonly property QtObject green: QtObject {
        readonly property color base: "#4caf50"
        readonly property color lighten1: "#66bb6a"
        readonly property color lighten2: "#81c784"
        readonly property color lighten4: "#c8e6c9"
        readonly property color darken1: "#43a047"
        readonly property color darken2: "#388e3c"
        readonly property color darken3: "#2e7d32"
        readonly property color darken4: "#1b5e20"
    }
    readonly property QtObject red: QtObject {
        readonly property color base: "#f44336"
        readonly property color lighten1: "#ef5350"
        readonly property color lighten2: "#e57373"
        readonly property color lighten4: "#ffcdd2"
        readonly property color darken1: "#e53935"
        readonly property color darken2: "#d32f2f"
        readonly property color darken3: "#c62828"
        readonly property color darken4: "#b71c1c"
    }
}
