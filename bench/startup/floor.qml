import QtQuick 2.12
import QtQuick.Controls 2.12

// The least a Qt Quick program of this size costs: a bare Material window.
ApplicationWindow {
    width: 1024
    height: 540
    title: "Floor"
    visible: true
}
