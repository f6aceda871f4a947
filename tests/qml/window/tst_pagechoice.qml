import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

// The embedded window shows the page of the controller's model, whatever the printer reports.
TestCase {
    name: "PageChoice"
    when: windowShown

    function test_pageFollowsTheModel() {
        // A serial number of the other family must not change the choice.
        verify(testSupport.startPrinter(["--model", testSupport.env("QL_MODEL") === "ZepraMax" ? "QuillonMax" : "ZepraMax"]))
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        verify(component.status === Component.Ready, component.errorString())
        var window = component.createObject(null)
        verify(window)
        var expected = testSupport.env("EXPECTED_PAGE")
        var other = expected === "pageMain" ? "pageZepraMardel" : "pageMain"
        var link = testSupport.byId(window, "serialCommunicationClass")
        tryVerify(function() { return link.serialNumber !== "" }, 5000)
        verify(testSupport.byId(window, expected).visible)
        verify(!testSupport.byId(window, other).visible)

        var embedded = testSupport.env("QL_EMBEDDED") !== "0"
        compare(QLQmlCommonDefines.isEmbedded, embedded)
        compare(testSupport.byId(window, "windowControls").visible, embedded)
        var header = testSupport.byId(window, "applicationHeader")
        compare(header.layer.enabled, !embedded)
        compare(header.y, embedded ? 15 : 0)
        window.destroy()
        testSupport.stopPrinter()
    }
}
