// Material Design colours shared by both programs, read as hue.shade
// (QLColorPalette.grey.darken2); the values are Material's own palette tones.
pragma Singleton
import QtQuick 2.12

QtObject {
    // White has no Material ramp; its darker shades step through the palest greys.
    readonly property QLColorShades white: QLColorShades {
        lighten5: "#FFFFFF"; lighten4: "#FFFFFF"; lighten3: "#FFFFFF"; lighten2: "#FFFFFF"; lighten1: "#FFFFFF"
        base: "#FFFFFF"
        darken1: "#FAFAFA"; darken2: "#F5F5F5"; darken3: "#EEEEEE"; darken4: "#E0E0E0"
    }
    readonly property QLColorShades grey: QLColorShades {
        lighten5: "#FAFAFA"; lighten4: "#F5F5F5"; lighten3: "#EEEEEE"; lighten2: "#E0E0E0"; lighten1: "#BDBDBD"
        base: "#9E9E9E"
        darken1: "#757575"; darken2: "#616161"; darken3: "#424242"; darken4: "#212121"
    }
    readonly property QLColorShades blue: QLColorShades {
        lighten5: "#E3F2FD"; lighten4: "#BBDEFB"; lighten3: "#90CAF9"; lighten2: "#64B5F6"; lighten1: "#42A5F5"
        base: "#2196F3"
        darken1: "#1E88E5"; darken2: "#1976D2"; darken3: "#1565C0"; darken4: "#0D47A1"
    }
    readonly property QLColorShades red: QLColorShades {
        lighten5: "#FFEBEE"; lighten4: "#FFCDD2"; lighten3: "#EF9A9A"; lighten2: "#E57373"; lighten1: "#EF5350"
        base: "#F44336"
        darken1: "#E53935"; darken2: "#D32F2F"; darken3: "#C62828"; darken4: "#B71C1C"
    }
    readonly property QLColorShades green: QLColorShades {
        lighten5: "#E8F5E9"; lighten4: "#C8E6C9"; lighten3: "#A5D6A7"; lighten2: "#81C784"; lighten1: "#66BB6A"
        base: "#4CAF50"
        darken1: "#43A047"; darken2: "#388E3C"; darken3: "#2E7D32"; darken4: "#1B5E20"
    }
    readonly property QLColorShades orange: QLColorShades {
        lighten5: "#FFF3E0"; lighten4: "#FFE0B2"; lighten3: "#FFCC80"; lighten2: "#FFB74D"; lighten1: "#FFA726"
        base: "#FF9800"
        darken1: "#FB8C00"; darken2: "#F57C00"; darken3: "#EF6C00"; darken4: "#E65100"
    }
    readonly property QLColorShades blueGrey: QLColorShades {
        lighten5: "#ECEFF1"; lighten4: "#CFD8DC"; lighten3: "#B0BEC5"; lighten2: "#90A4AE"; lighten1: "#78909C"
        base: "#607D8B"
        darken1: "#546E7A"; darken2: "#455A64"; darken3: "#37474F"; darken4: "#263238"
    }
}
