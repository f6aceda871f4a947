import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import qml.machineqa 1.0

// The test-page dialog of a desktop station (QL_EMBEDDED=0, ZepraMax controller flags):
// templates rendered through MachineQA's printer support to the fake spooler, premade
// jobs handed to it, and the printer chooser.
Item {
    id: root

    property var serialCommunicationClass: null
    property var testPageDialog: null

    width: 1280
    height: 650

    MachineQA { id: machineQAClass }
    Item { id: pageMain; visible: false }
    Item { id: pageZepraMardel; visible: false }

    Component {
        id: linkComponent
        SerialCommunicationClass {}
    }

    TestCase {
        name: "PrintTestPageDialogDesktop"
        when: windowShown

        function init() {
            pageMain.visible = false
            pageZepraMardel.visible = false
        }

        function cleanup() {
            if (root.testPageDialog)
                root.testPageDialog.destroy()
            wait(0)
            root.testPageDialog = null
            if (root.serialCommunicationClass)
                root.serialCommunicationClass.destroy()
            wait(0)
            root.serialCommunicationClass = null
            testSupport.stopDaemon()
        }

        function createDialog(serial) {
            verify(testSupport.listenAsDaemon())
            var link = linkComponent.createObject(root)
            root.serialCommunicationClass = link
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            verify(testSupport.reply("R,SERIALNUMBER," + serial + "\nR,STATUS,1\n"))
            tryCompare(link, "serialNumber", serial, 5000)
            testSupport.clearRequests()
            testSupport.clearFakeCalls()
            var component = Qt.createComponent("qrc:/Qml/Dialogs/PrintTestPageDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            var dialog = component.createObject(root, { link: link, machineQA: machineQAClass })
            verify(dialog !== null)
            dialog.mainPageShown = Qt.binding(function() { return pageMain.visible })
            dialog.zepraMardelPageShown = Qt.binding(function() { return pageZepraMardel.visible })
            root.testPageDialog = dialog
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function child(dialog, name) {
            var item = findChild(dialog.contentItem, name)
            verify(item !== null, name)
            return item
        }

        function spoolCalls() {
            return testSupport.fakeCalls().filter(function(line) { return line.indexOf("spool.exe\t") === 0 })
        }

        function entries(comboBox) {
            var texts = []
            for (var i = 0; i < comboBox.count; ++i)
                texts.push(comboBox.textAt(i))
            return texts
        }

        function choose(dialog, index) {
            dialog.comboBox.currentIndex = index
            dialog.comboBox.activated(index)
        }

        function test_frame_and_lists() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            compare(dialog.height, 425)
            verify(child(dialog, "printerChooser").visible)
            verify(!child(dialog, "overprintSwitch").visible)
            compare(entries(dialog.comboBox), ["Continuous Test Print", "Darkness Test Print",
                                               "Black Mark Test Print", "Notched Test Print", "Trim"])
            compare(dialog.supplyType, MachineQAEnums.SIT_CONTINUOUS)
            compare(dialog.selectedTemplate.width, 3600)
            verify(String(dialog.selectedTemplate).indexOf("PrintTemplateContinuous") === 0, String(dialog.selectedTemplate))
            dialog.close()
            tryCompare(dialog, "visible", false)
            pageZepraMardel.visible = false
            pageMain.visible = true
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.comboBox.count, 5)
            compare(dialog.selectedFile, "PrintTemplatehead2head.prn")
        }

        // Label sizes in dots, by the chooser's index (the page size is size / 600 inches).
        function test_zepra_mardel_selection_data() {
            return [
                { tag: "continuous", index: 0, width: 3600, height: 2400, supply: MachineQAEnums.SIT_CONTINUOUS },
                { tag: "darkness", index: 1, width: 12000, height: 2400, supply: MachineQAEnums.SIT_CONTINUOUS },
                { tag: "black mark", index: 2, width: 3600, height: 2400, supply: MachineQAEnums.SIT_BLACK_MARK },
                { tag: "notched", index: 3, width: 3600, height: 2400, supply: MachineQAEnums.SIT_NOTCHED },
            ]
        }

        function test_zepra_mardel_selection(data) {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKMM0001")
            choose(dialog, data.index)
            compare(dialog.selectedTemplate.width, data.width)
            compare(dialog.selectedTemplate.height, data.height)
            compare(dialog.supplyType, data.supply)
        }

        function test_template_is_rendered_with_its_page_size_and_supply_type_data() {
            return [
                { tag: "black mark", index: 2, title: "MachineQATestTemplate Blackmark", points: [432, 288] },
                { tag: "darkness", index: 1, title: "MachineQATestTemplate Continuous", points: [1440, 288] },
            ]
        }

        function test_template_is_rendered_with_its_page_size_and_supply_type(data) {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            choose(dialog, data.index)
            child(dialog, "copiesField").textValue = "1"
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return spoolCalls().length === 1 }, 10000)
            var fields = spoolCalls()[0].split("\t")
            compare(fields.length, 4)
            verify(/MachineQATestTemplateFormatted\.prn$/.test(fields[1]), fields[1])
            compare(fields[3], data.title)
            // Without a printer driver the job is a PDF of the label's size in points.
            var job = testSupport.readBinaryFile(fields[1])
            verify(job.indexOf("%PDF") === 0, "not a PDF")
            var mediaBox = /\/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\]/.exec(job)
            verify(mediaBox !== null, "no page size")
            compare([Math.round(parseFloat(mediaBox[1])), Math.round(parseFloat(mediaBox[2]))], data.points)
            tryCompare(dialog, "visible", false, 2000)
        }

        function test_quillonmax_prints_the_premade_job_per_copy() {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001")
            choose(dialog, 4)
            compare(dialog.selectedFile, "PrintTemplateTPH1_2in.prn")
            child(dialog, "copiesField").textValue = "3"
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return spoolCalls().length === 3 }, 5000)
            verify(/\/PrintTemplateTPH1_2in\.prn$/.test(spoolCalls()[2].split("\t")[1]))
        }

        function test_unknown_type_prints_nothing_but_still_closes() {
            pageMain.visible = true
            var dialog = createDialog("AB0001")
            choose(dialog, 2)
            compare(dialog.selectedFile, "PrintTemplatehead2head.prn")
            mouseClick(child(dialog, "printButton"))
            verify(dialog.visible)
            tryCompare(dialog, "visible", false, 2000)
            wait(200)
            compare(spoolCalls(), [])
        }

        // Reopened after a print of another entry, the dialog shows the first entry again
        // and prints what it shows.
        function test_reopen_on_the_same_page_data() {
            return [
                { tag: "ZepraMax page", serial: "VKZM0001", page: "zepra", index: 2,
                  chosen: "MachineQATestTemplate Blackmark", first: "MachineQATestTemplate Continuous" },
                { tag: "QuillonMax page", serial: "VKQM0001", page: "main", index: 3,
                  chosen: "PrintTemplateTPH2_2in.prn", first: "PrintTemplatehead2head.prn" }
            ]
        }

        function test_reopen_on_the_same_page(data) {
            pageZepraMardel.visible = data.page === "zepra"
            pageMain.visible = data.page === "main"
            var dialog = createDialog(data.serial)
            // The spooler gets the job title of a rendered label, the file of a premade job.
            function printed(call) {
                var fields = call.split("\t")
                return data.page === "zepra" ? fields[3] : fields[1].split("/").pop()
            }
            var firstText = dialog.comboBox.textAt(0)
            choose(dialog, data.index)
            child(dialog, "copiesField").textValue = "1"
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return spoolCalls().length === 1 }, 10000)
            compare(printed(spoolCalls()[0]), data.chosen)
            tryCompare(dialog, "visible", false, 2000)

            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.comboBox.currentIndex, 0)
            compare(dialog.comboBox.currentText, firstText)
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return spoolCalls().length === 2 }, 10000)
            compare(printed(spoolCalls()[1]), data.first)
        }

        function test_cutter_pacing_on_a_zepramax_controller() {
            var component = Qt.createComponent("qrc:/Qml/Dialogs/CutterTestDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            var cutter = createTemporaryObject(component, root)
            compare(cutter.cycleInterval, 2500)
        }
    }
}
