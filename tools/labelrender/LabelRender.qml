// Holds the printer link and gives it to the template, creates the template before
// the printer's values arrive (as the station's dialog does), waits for them, grabs
// the template at its own size on white paper and saves the picture.
import QtQuick 2.12
import QtQuick.Window 2.12
import qml.machineqa 1.0

Window {
    id: renderWindow

    property bool valuesArrived: serialCommunicationClass.serialNumber !== ""
                                 && serialCommunicationClass.ribbonSKU !== ""

    function grab() {
        var label = templateLoader.item
        if (label.width <= 0 || label.height <= 0) {
            labelRenderJob.finish(false, "labelrender: " + labelRenderJob.templateName + " has no size; it is not a label")
            return
        }
        // What the template leaves unpainted is bare paper; the grab would save it black.
        paperComponent.createObject(label)
        var grabbed = label.grabToImage(function(result) {
            if (result.saveToFile(labelRenderJob.outputPath))
                labelRenderJob.finish(true, labelRenderJob.templateName + " (" + label.width + " x "
                                      + label.height + " dots, serial number "
                                      + serialCommunicationClass.serialNumber + "): "
                                      + labelRenderJob.outputPath)
            else
                labelRenderJob.finish(false, "labelrender: cannot write " + labelRenderJob.outputPath)
        }, Qt.size(label.width, label.height))
        if (!grabbed)
            labelRenderJob.finish(false, "labelrender: the template cannot be drawn here")
    }

    width: 160
    height: 90
    visible: true
    title: "labelrender"

    SerialCommunicationClass {
        id: serialCommunicationClass

        // The ribbon SKU comes with the supply information, which the window asks for
        // once the printer is ready (the link may have its status before this runs).
        function askForSupplyInformation() {
            if (status === "1")
                getDeviceValue(SerialCommunicationEnums.SUPPLYINFORMATION)
        }

        onStatusChanged: askForSupplyInformation()
        Component.onCompleted: askForSupplyInformation()
    }

    Component {
        id: paperComponent

        Rectangle {
            anchors.fill: parent
            z: -1e9
            color: "white"
        }
    }

    Loader {
        id: templateLoader
        source: "qrc:/Qml/PrintTemplates/" + labelRenderJob.templateName + ".qml"
        // A label that prints the printer's values takes the link.
        onLoaded: {
            if (item.link !== undefined)
                item.link = serialCommunicationClass
        }
        onStatusChanged: {
            if (status === Loader.Error)
                labelRenderJob.finish(false, "labelrender: " + source + " does not load")
        }
    }

    // Let every text lay out with the values before the grab.
    Timer {
        running: renderWindow.valuesArrived && templateLoader.status === Loader.Ready
        interval: 200
        onTriggered: renderWindow.grab()
    }

    Timer {
        running: true
        interval: labelRenderJob.timeout
        onTriggered: labelRenderJob.finish(false, "labelrender: no printer values within "
                                           + interval + " ms (is a simulated printer listening in $TMPDIR?)")
    }
}
