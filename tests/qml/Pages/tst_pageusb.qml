import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

// The USB tests of the QuillonMax page: the real checks, "/media" a test folder bound over
// it in a private mount namespace, `lsusb` the fake that lists what the test says.
PageTestCase {
    id: testCase
    name: "PageUsb"
    pageId: "pageMain"
    configReply: "R,SERIALNUMBER,VKQM24110037\nR,SHIP,0\nR,STATUS,1\n"

    readonly property string media: testSupport.env("QA_MEDIA_DIR")

    function init() {
        startWindow()
        showTab("usbTestsTab")
    }

    function cleanup() {
        stopWindow()
        testSupport.unsetEnv("FAKE_LSUSB_OUTPUT")
    }

    function test_usb_drive_test_data() {
        return [
            { tag: "three drives", files: ["aVEVE/QA/v1.txt", "bVEVE/QA/v1.txt", "cVEVE/QA/v2.txt"],
              button: "Tests Passed", description: "All drives checked succsessfully", passed: true },
            { tag: "two drives", files: ["aVEVE/QA/v1.txt", "bVEVE/QA/v1.txt", "other/QA/v1.txt"],
              button: "Tests Passed", description: "Test passed for 2 drives.", passed: true },
            { tag: "drives without the QA files", files: ["aVEVE/QA/readme.md", "stick/file.txt"],
              button: "Tests Failed",
              description: "Tests Failed, zero drives could be checked successfully or none were plugged in. Press the button again to retry the test.",
              passed: false },
            { tag: "nothing plugged in", files: [],
              button: "Tests Failed",
              description: "Tests Failed, zero drives could be checked successfully or none were plugged in. Press the button again to retry the test.",
              passed: false }
        ]
    }

    function test_usb_drive_test(data) {
        if (media === "")
            skip("no private mount namespace here to stand in for /media")
        verify(testSupport.fillFolder(media, data.files))
        var box = part("usbDriveTest")
        compare(box.testButtonId.text, "Begin Test")
        compareResultColour(box, undefined)
        mouseClick(box.testButtonId)
        compare(box.testButtonId.text, data.button)
        compare(box.textDescript, data.description)
        compareResultColour(box, data.passed)
        // It can be run again at once, with the same texts.
        mouseClick(box.testButtonId)
        compare(box.testButtonId.text, data.button)
        compare(box.textDescript, data.description)
        compareResultColour(box, data.passed)
    }

    // The result's colour is the checklist boxes' verdict colour: green passed, red
    // failed; grey before the first run.
    function compareResultColour(box, passed) {
        var expected = passed === undefined ? QLColorPalette.grey.lighten2
                     : passed ? QLColorPalette.green.darken2 : QLColorPalette.red.darken2
        compare(String(box.testButtonId.buttonColor), String(expected))
    }

    // A wrap-back test that failed and then passes turns from red to green.
    function test_results_follow_each_run() {
        testSupport.setEnv("FAKE_LSUSB_OUTPUT", "Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub")
        var box = part("wrapBackTest")
        mouseClick(box.testButtonId)
        compareResultColour(box, false)
        testSupport.setEnv("FAKE_LSUSB_OUTPUT", "Bus 001 Device 004: ID 3a5c:0101 Quenlar printer")
        mouseClick(box.testButtonId)
        compare(box.testButtonId.text, "Test Passed")
        compareResultColour(box, true)
        compareResultColour(part("usbDriveTest"), undefined)
    }

    function test_wrap_back_test_data() {
        return [
            { tag: "printer on the port", listing: "Bus 001 Device 004: ID 3a5c:0101 Quenlar printer",
              button: "Test Passed", passed: true,
              description: "Test Passed for this port, Press the button again to restart the test or test again with another port." },
            { tag: "nothing on the port", listing: "Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub",
              button: "Test Failed", description: "Test Failed, Press button again to retry the test.", passed: false }
        ]
    }

    function test_wrap_back_test(data) {
        testSupport.setEnv("FAKE_LSUSB_OUTPUT", data.listing)
        var box = part("wrapBackTest")
        mouseClick(box.testButtonId)
        compare(box.testButtonId.text, data.button)
        compare(box.textDescript, data.description)
        compareResultColour(box, data.passed)
        verify(fakeCallsOf("lsusb").length >= 1, "the check lists the USB devices")
    }
}
