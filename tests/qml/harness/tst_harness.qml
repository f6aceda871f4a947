import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

TestCase {
    id: testCase
    name: "Harness"
    when: windowShown

    function createWindow() {
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        verify(component.status === Component.Ready, component.errorString())
        var window = component.createObject(null)
        verify(window !== null)
        return window
    }

    function test_window_reads_the_simulated_printer() {
        verify(testSupport.startPrinter(["--model", "ZepraMax"]))
        var window = createWindow()
        tryVerify(function() { return findLink(window).serialNumber.indexOf("VKZM") === 0 }, 5000)
        compare(findLink(window).status, "1")
        window.destroy()
        testSupport.stopPrinter()
    }

    function test_daemon_peer_records_the_requests() {
        verify(testSupport.listenAsDaemon())
        var window = createWindow()
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        verify(testSupport.reply("R,STATUS,1\n"))
        tryCompare(findLink(window), "status", "1", 5000)
        window.destroy()
        wait(0)
        testSupport.stopDaemon()
    }

    function test_fakes_are_first_on_path() {
        var window = createWindow()
        tryVerify(function() {
            return testSupport.fakeCalls().indexOf("systemctl is-active qaseriald") >= 0
        }, 5000)
        window.destroy()
    }

    function findLink(window) {
        return testSupport.byId(window, "serialCommunicationClass")
    }
}
