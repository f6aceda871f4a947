import QtQuick 2.12
import QtTest 1.2

// What the desktop window's tests share: the window loaded from the resources with
// the stand-in maintenance module fed from a state file, a daemon peer as the
// printer, and the module's call log.
TestCase {
    id: testCase

    property string statePath: testSupport.tempPath + "/maintenance-state.json"
    property string logPath: testSupport.tempPath + "/maintenance-calls.log"
    property var window: null

    when: windowShown

    function writeState(state) {
        verify(testSupport.writeFile(statePath, JSON.stringify(state)))
    }

    // The window against our own daemon peer, which answers with `serialNumber`
    // and the ready status.
    function createWindow(state, serialNumber) {
        writeState(state || {})
        testSupport.setEnv("QL_MAINTENANCE_STATE", statePath)
        testSupport.setEnv("QL_MAINTENANCE_LOG", logPath)
        verify(testSupport.writeFile(logPath, ""))
        testSupport.clearFakeCalls()
        verify(testSupport.listenAsDaemon())
        var component = Qt.createComponent("qrc:/Qml/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        if (serialNumber !== undefined)
            setSerialNumber(serialNumber)
        return window
    }

    function setSerialNumber(serialNumber) {
        verify(testSupport.reply("R,SERIALNUMBER," + serialNumber + "\nR,STATUS,1\n"))
        tryCompare(part("serialCommunicationClass"), "serialNumber", serialNumber, 5000)
    }

    function cleanup() {
        if (window) {
            window.destroy()
            // Let the window go before the next test's window starts.
            wait(0)
        }
        window = null
        testSupport.stopDaemon()
    }

    function part(id) {
        var object = testSupport.byId(window, id)
        verify(object !== null, "no object with the id " + id)
        return object
    }

    function calls() {
        return testSupport.readFile(logPath).split("\n").filter(function(line) { return line.length > 0 })
    }

    // The first visible button among `item` and its descendants whose text is `text`.
    function findByText(item, text) {
        if (!item)
            return null
        if (item.text === text && item.visible !== false && typeof item.clicked === "function")
            return item
        var children = item.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findByText(children[i], text)
            if (found)
                return found
        }
        return null
    }

    function openPopup(popup) {
        popup.open()
        tryCompare(popup, "opened", true, 5000)
    }

    function click(button) {
        verify(button !== null)
        verify(button.enabled, "button " + button.text + " is disabled")
        mouseClick(button)
    }
}
