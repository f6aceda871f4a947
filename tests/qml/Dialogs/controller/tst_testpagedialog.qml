import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0
import "qrc:/Qml/Dialogs/DialogRules.js" as DialogRules

// The test-page dialog on the printer's controller (QL_EMBEDDED=1, QuillonMax), against
// the real printer link (a daemon peer of the test's own records the wire) and MachineQA
// with the fake lp.
Item {
    id: root

    // The link is made per test, once the daemon peer listens.
    property var serialCommunicationClass: null
    property var testPageDialog: null

    width: 1024
    height: 540

    MachineQA { id: machineQAClass }
    Item { id: pageMain; visible: false }
    Item { id: pageZepraMardel; visible: false }

    Component {
        id: linkComponent
        SerialCommunicationClass {}
    }

    TestCase {
        id: testCase
        name: "PrintTestPageDialog"
        when: windowShown

        function init() {
            pageMain.visible = false
            pageZepraMardel.visible = false
            testSupport.clearFakeCalls()
        }

        function cleanup() {
            // The dialog goes first: its bindings read the link.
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

        // A printer link whose printer reports `serial` (and `extra` reply lines), then the dialog.
        function createDialog(serial, extra) {
            verify(testSupport.listenAsDaemon())
            var link = linkComponent.createObject(root)
            root.serialCommunicationClass = link
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            verify(testSupport.reply("R,SERIALNUMBER," + serial + "\nR,STATUS,1\n" + (extra || "")))
            tryCompare(link, "serialNumber", serial, 5000)
            testSupport.clearRequests()
            var component = Qt.createComponent("qrc:/Qml/Dialogs/PrintTestPageDialog.qml")
            verify(component.status === Component.Ready, component.errorString())
            var dialog = component.createObject(root, { link: link, machineQA: machineQAClass })
            verify(dialog !== null)
            dialog.mainPageShown = Qt.binding(function() { return pageMain.visible })
            dialog.zepraMardelPageShown = Qt.binding(function() { return pageZepraMardel.visible })
            root.testPageDialog = dialog
            return dialog
        }

        // What the dialog printed: the fake lp's and spooler's calls.
        function printCalls() {
            return testSupport.fakeCalls().filter(function(line) {
                return line.indexOf("lp\t") === 0 || line.indexOf("spool.exe\t") === 0
            })
        }

        function openDialog(dialog) {
            dialog.open()
            tryCompare(dialog, "opened", true)
        }

        function child(dialog, name) {
            var item = findChild(dialog.contentItem, name)
            verify(item !== null, name)
            return item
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

        function test_rules_file_by_type_and_index_data() {
            var zepra = ["PrintTemplateContinuous.elly", "PrintTemplate.elly", "PrintTemplateBlackMark.elly",
                         "PrintTemplateNotched.elly", "PrintTemplateContinuous.elly", "PrintTemplateContinuous.elly"]
            var headOver = ["PrintTemplatehead2head.elly", "PrintTemplateAlignment9x9.elly",
                            "PrintTemplateTPH1ToCut.elly", "PrintTemplateTPH2_2in.elly",
                            "PrintTemplateTPH1_2in.elly", "PrintTemplatehead2head.elly"]
            var headNoOver = ["PrintTemplatehead2headNoOver.elly", "PrintTemplateAlignment9x9NoOver.elly",
                              "PrintTemplateTPH1ToCut.elly", "PrintTemplateTPH2_2in.elly",
                              "PrintTemplateTPH1_2in.elly", "PrintTemplatehead2head.elly"]
            var rows = []
            var indices = [0, 1, 2, 3, 4, 7]
            for (var i = 0; i < indices.length; ++i) {
                rows.push({ tag: "zepra/mardel " + indices[i], zepraMardel: true, index: indices[i], overprint: true, file: zepra[i] })
                rows.push({ tag: "zepra/mardel no overprint " + indices[i], zepraMardel: true, index: indices[i], overprint: false, file: zepra[i] })
                rows.push({ tag: "head " + indices[i], zepraMardel: false, index: indices[i], overprint: true, file: headOver[i] })
                rows.push({ tag: "head no overprint " + indices[i], zepraMardel: false, index: indices[i], overprint: false, file: headNoOver[i] })
            }
            rows.push({ tag: "no entry", zepraMardel: false, index: -1, overprint: true, file: "PrintTemplatehead2head.elly" })
            return rows
        }

        function test_rules_file_by_type_and_index(data) {
            compare(DialogRules.embeddedFile(data.zepraMardel, data.index, data.overprint), data.file)
        }

        function test_rules_desktop_choice() {
            compare([0, 1, 2, 3, 4, 5].map(DialogRules.desktopHeadFile),
                    ["PrintTemplatehead2head.prn", "PrintTemplateAlignment9x9.prn", "PrintTemplateTPH1ToCut.prn",
                     "PrintTemplateTPH2_2in.prn", "PrintTemplateTPH1_2in.prn", "PrintTemplatehead2head.prn"])
            compare([0, 1, 2, 3, 4, 5].map(DialogRules.desktopLabel),
                    ["continuous", "darkness", "blackMark", "notched", "trim", "continuous"])
        }

        function test_rules_copies_count() {
            compare(["1", "9", "10", "99", "0", "05", "100", "-5", "1e3", "abc", "", " 5", "5 ", "2.0", "0x10"]
                    .map(DialogRules.copiesCount), [1, 9, 10, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])
        }

        function test_rules_step_data() {
            return [
                { tag: "+1 on 2", up: true, text: "2", result: "3", minus: true },
                { tag: "+1 on 99 passes the field's limit", up: true, text: "99", result: "100", minus: true },
                { tag: "+1 on -5 leaves -1 alone", up: true, text: "-5", result: "-4", minus: undefined },
                { tag: "-1 on 2 stops at 1", up: false, text: "2", result: "1", minus: false },
                { tag: "-1 on 1 gives 0", up: false, text: "1", result: "0", minus: undefined },
                { tag: "-1 on 0 gives 1", up: false, text: "0", result: "1", minus: false },
                { tag: "-1 on 50", up: false, text: "50", result: "49", minus: undefined },
                { tag: "+1 on empty", up: true, text: "", result: "1", minus: true },
                { tag: "-1 on empty", up: false, text: "", result: "1", minus: false },
                { tag: "+1 on letters", up: true, text: "abc", result: "1", minus: true },
                { tag: "-1 on letters", up: false, text: "abc", result: "1", minus: false },
                { tag: "+1 on a leading number", up: true, text: "7x", result: "8", minus: true },
            ]
        }

        function test_rules_step(data) {
            var step = data.up ? DialogRules.stepUp(data.text) : DialogRules.stepDown(data.text)
            compare(step.text, data.result)
            compare(step.minusEnabled, data.minus)
        }

        function test_printer_type_from_serial_number_data() {
            return [
                { tag: "vkzm", serial: "VKZM24110037", type: QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX },
                { tag: "mixed case vkmm", serial: "vKmM0001", type: QLPrinterTypes.PRINTER_TYPE_MARDELMAX },
                { tag: "vkqm", serial: "VKQM24110037", type: QLPrinterTypes.PRINTER_TYPE_QUILLONMAX },
                { tag: "other", serial: "XY12", type: 0 },
                { tag: "short", serial: "VKZ", type: 0 },
            ]
        }

        function test_printer_type_from_serial_number(data) {
            var dialog = createDialog(data.serial)
            compare(dialog.getPrinterTypeFromSerialNumber(), data.type)
        }

        // The file follows the printer type from the serial number, not the list shown.
        function test_file_choice_through_the_chooser_data() {
            return [
                { tag: "vkzm notched", serial: "VKZM0001", page: "zepra", index: 3, file: "PrintTemplateNotched.elly" },
                { tag: "vkzm darkness", serial: "VKZM0001", page: "zepra", index: 1, file: "PrintTemplate.elly" },
                { tag: "vkqm index 3 is TPH2", serial: "VKQM0001", page: "main", index: 3, file: "PrintTemplateTPH2_2in.elly" },
                { tag: "vkqm index 4 is TPH1", serial: "VKQM0001", page: "main", index: 4, file: "PrintTemplateTPH1_2in.elly" },
                { tag: "vkqm index 2", serial: "VKQM0001", page: "main", index: 2, file: "PrintTemplateTPH1ToCut.elly" },
                { tag: "unknown type, zepra list", serial: "AB0001", page: "zepra", index: 3, file: "PrintTemplateTPH2_2in.elly" },
            ]
        }

        function test_file_choice_through_the_chooser(data) {
            pageZepraMardel.visible = data.page === "zepra"
            pageMain.visible = data.page === "main"
            var dialog = createDialog(data.serial)
            openDialog(dialog)
            choose(dialog, data.index)
            compare(dialog.selectedFile, data.file)
        }

        function test_list_follows_the_visible_page() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            compare(entries(dialog.comboBox), ["Continuous Test Print", "Darkness Test Print",
                                               "Black Mark Test Print", "Notched Test Print"])
            compare(dialog.comboBox.currentIndex, 0)
            compare(dialog.selectedFile, "PrintTemplateContinuous.elly")
            choose(dialog, 2)
            compare(dialog.selectedFile, "PrintTemplateBlackMark.elly")
            dialog.close()
            tryCompare(dialog, "visible", false)

            // Every opening starts again from the first entry of the page's list.
            pageZepraMardel.visible = false
            pageMain.visible = true
            openDialog(dialog)
            compare(entries(dialog.comboBox), ["Head 2 Head Test Print", "Head Alignment Test Print",
                                               "Head 1 to Cut Test Print", "Head 1 2in Print", "Head 2 2in Print"])
            compare(dialog.comboBox.currentIndex, 0)
            compare(dialog.selectedFile, "PrintTemplatehead2head.elly")
        }

        function test_overprint_swaps_the_head_files_both_ways() {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001")
            openDialog(dialog)
            var overprintSwitch = child(dialog, "overprintSwitch")
            verify(overprintSwitch.visible)
            verify(overprintSwitch.active)
            compare(dialog.selectedFile, "PrintTemplatehead2head.elly")

            mouseClick(overprintSwitch)
            compare(dialog.overprint, false)
            compare(dialog.selectedFile, "PrintTemplatehead2headNoOver.elly")
            mouseClick(overprintSwitch)
            compare(dialog.overprint, true)
            compare(dialog.selectedFile, "PrintTemplatehead2head.elly")

            choose(dialog, 1)
            compare(dialog.selectedFile, "PrintTemplateAlignment9x9.elly")
            mouseClick(overprintSwitch)
            compare(dialog.selectedFile, "PrintTemplateAlignment9x9NoOver.elly")
            mouseClick(overprintSwitch)
            compare(dialog.selectedFile, "PrintTemplateAlignment9x9.elly")

            // Other files have no variant.
            choose(dialog, 2)
            mouseClick(overprintSwitch)
            compare(dialog.selectedFile, "PrintTemplateTPH1ToCut.elly")
        }

        // The operator switched overprint off: the next opening's default prints without it.
        function test_opening_with_overprint_off_defaults_to_no_overprint() {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001")
            openDialog(dialog)
            mouseClick(child(dialog, "overprintSwitch"))
            dialog.close()
            tryCompare(dialog, "visible", false)
            openDialog(dialog)
            verify(!child(dialog, "overprintSwitch").active)
            compare(dialog.selectedFile, "PrintTemplatehead2headNoOver.elly")
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return printCalls().length > 0 }, 5000)
            compare(printCalls(),
                    ["lp\t-n\t2\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplatehead2headNoOver.elly"])
        }

        function test_use_heat_3_sends_3_then_the_saved_offsets() {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001", "R,HEATOFFSET,5\nR,HEATOFFSET2,6\n")
            tryCompare(root.serialCommunicationClass, "heatOffset2", "6", 5000)
            openDialog(dialog)
            var heatSwitch = child(dialog, "heatSwitch")
            verify(heatSwitch.visible)
            verify(!heatSwitch.active)

            mouseClick(heatSwitch)
            tryVerify(function() { return testSupport.requests() === "^XSET,HEATOFFSET,3^XSET,HEATOFFSET2,3" }, 5000,
                      testSupport.requests())
            compare(dialog.lastHeat1, "5")
            compare(dialog.lastHeat2, "6")
            // Left on, the ship confirmation names it with the darkness the printer holds.
            verify(testSupport.reply("R,HEATOFFSET,3\nR,HEATOFFSET2,3\n"))
            tryCompare(root.serialCommunicationClass, "heatOffset2", "3", 5000)
            compare(dialog.heat3Left, { heat: "3/3", saved: "5/6" })

            // Kept across openings.
            dialog.close()
            tryCompare(dialog, "visible", false)
            openDialog(dialog)
            verify(child(dialog, "heatSwitch").active)

            testSupport.clearRequests()
            mouseClick(heatSwitch)
            tryVerify(function() { return testSupport.requests() === "^XSET,HEATOFFSET,5^XSET,HEATOFFSET2,6" }, 5000,
                      testSupport.requests())
            compare(dialog.heat3Left, null)
        }

        // Darkness changed while the switch was on (a step, LOAD DEFAULTS, the printer's own
        // word): switching off leaves the printer's values; with no printer it stays as it is.
        function test_use_heat_3_off_after_a_darkness_change_data() {
            return [
                { tag: "a step sent darkness", change: function(link) {
                    link.setDeviceValue(SerialCommunicationEnums.HEATOFFSET, "4") }, off: "" },
                { tag: "LOAD DEFAULTS", change: function(link) { link.setQMQADefaults() }, off: "" },
                { tag: "the printer reports another darkness", change: function(link) {
                    verify(testSupport.reply("R,HEATOFFSET2,7\n"))
                    tryCompare(link, "heatOffset2", "7", 5000) }, off: "" },
                { tag: "nothing changed", change: function(link) {}, off: "^XSET,HEATOFFSET,5^XSET,HEATOFFSET2,6" },
            ]
        }

        function test_use_heat_3_off_after_a_darkness_change(data) {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001", "R,HEATOFFSET,5\nR,HEATOFFSET2,6\n")
            var link = root.serialCommunicationClass
            tryCompare(link, "heatOffset2", "6", 5000)
            openDialog(dialog)
            var heatSwitch = child(dialog, "heatSwitch")
            mouseClick(heatSwitch)
            verify(dialog.useHeat3)
            verify(testSupport.reply("R,HEATOFFSET,3\nR,HEATOFFSET2,3\n"))
            tryCompare(link, "heatOffset2", "3", 5000)
            data.change(link)
            wait(50)
            testSupport.clearRequests()
            mouseClick(heatSwitch)
            verify(!dialog.useHeat3)
            verify(!heatSwitch.active)
            wait(50)
            compare(testSupport.requests(), data.off)
        }

        function test_use_heat_3_refused_without_printer() {
            pageMain.visible = true
            var dialog = createDialog("VKQM0001", "R,HEATOFFSET,5\nR,HEATOFFSET2,6\n")
            var link = root.serialCommunicationClass
            openDialog(dialog)
            testSupport.stopDaemon()
            tryVerify(function() { link.getDeviceValue(SerialCommunicationEnums.PRINTERMILEAGE)
                                   return !link.connection.connected }, 5000)
            var heatSwitch = child(dialog, "heatSwitch")
            mouseClick(heatSwitch)
            verify(!dialog.useHeat3)
            verify(!heatSwitch.active)
            verify(link.error.indexOf("The printer is not connected") === 0, link.error)
            compare(dialog.heat3Left, null)
        }

        function test_quillonmax_hides_calibrate_and_others_hide_the_head_options_data() {
            return [
                { tag: "QuillonMax", serial: "VKQM0001", calibrate: false, options: true },
                { tag: "ZepraMax", serial: "VKZM0001", calibrate: true, options: false },
                { tag: "unknown", serial: "", calibrate: true, options: false },
            ]
        }

        function test_quillonmax_hides_calibrate_and_others_hide_the_head_options(data) {
            pageMain.visible = true
            var dialog = createDialog(data.serial === "" ? "QQ" : data.serial)
            openDialog(dialog)
            compare(child(dialog, "calibrateButton").visible, data.calibrate)
            compare(child(dialog, "overprintSwitch").visible, data.options)
            compare(child(dialog, "heatSwitch").visible, data.options)
        }

        function test_calibrate_asks_the_printer() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            mouseClick(child(dialog, "calibrateButton"))
            tryVerify(function() { return testSupport.requests() === "^XSET,CALIBRATE,1" }, 5000, testSupport.requests())
        }

        function test_copies_step_buttons() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            var field = child(dialog, "copiesField")
            var plus = child(dialog, "plusButton")
            var minus = child(dialog, "minusButton")
            compare(field.textValue, "2")

            mouseClick(minus)
            compare(field.textValue, "1")
            verify(!minus.enabled)
            mouseClick(plus)
            compare(field.textValue, "2")
            verify(minus.enabled)

            field.textValue = "99"
            mouseClick(plus)
            compare(field.textValue, "100")

            // "1" typed by hand leaves "-1" enabled: it gives 0, then 1 again.
            field.textValue = "1"
            verify(minus.enabled)
            mouseClick(minus)
            compare(field.textValue, "0")
            verify(minus.enabled)
            mouseClick(minus)
            compare(field.textValue, "1")
            verify(!minus.enabled)

            // No number: never "NaN".
            field.textValue = ""
            mouseClick(plus)
            compare(field.textValue, "1")
            field.textValue = ""
            mouseClick(minus)
            compare(field.textValue, "1")
            verify(!minus.enabled)
        }

        function test_copies_field_takes_1_to_99_by_typing() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            var input = child(dialog, "copiesField").textField
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_0)
            compare(input.text, "2")
            keyClick(Qt.Key_Backspace)
            compare(input.text, "")
            keyClick(Qt.Key_0)
            compare(input.text, "")
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            compare(input.text, "50")
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_9)
            compare(input.text, "59")
        }

        // The count printed is the one on show, and nothing prints while that is not 1 to
        // 99 (whatever put the text there: the step buttons, a paste, the keyboard).
        function test_copies_count_data() {
            return [
                { tag: "1", text: "1", copies: "1" },
                { tag: "7", text: "7", copies: "7" },
                { tag: "99", text: "99", copies: "99" },
                { tag: "minus five", text: "-5" },
                { tag: "exponent", text: "1e3" },
                { tag: "many digits are cut to the field's three", text: "99999999999", shown: "999" },
                { tag: "letters", text: "abc" },
                { tag: "empty", text: "" },
                { tag: "zero", text: "0" },
                { tag: "leading zero", text: "05" },
                { tag: "100 from +1", text: "100" },
                { tag: "blank", text: " 5" },
                { tag: "decimal", text: "2.5" }
            ]
        }

        function test_copies_count(data) {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            var field = child(dialog, "copiesField")
            var printButton = child(dialog, "printButton")
            // Set as a paste or the on-screen keyboard could, past the typing rule.
            field.textField.text = data.text
            compare(field.textValue, data.shown !== undefined ? data.shown : data.text)
            var valid = data.copies !== undefined
            compare(printButton.enabled, valid)
            compare(field.error, !valid, "the field shows the error colour")
            compare(String(field.borderColor), String(valid ? QLColorPalette.grey.darken2 : QLColorPalette.red.darken2))
            mouseClick(printButton)
            // A call that gets past the button prints nothing either.
            dialog.printTestPage()
            if (valid) {
                tryVerify(function() { return printCalls().length > 0 }, 5000)
                compare(printCalls(), ["lp\t-n\t" + data.copies
                                       + "\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplateContinuous.elly"])
                tryCompare(dialog, "visible", false, 2000)
            } else {
                wait(500)
                compare(printCalls(), [])
                verify(dialog.visible, "the dialog stays open for a count to be typed")
                field.textValue = "3"
                verify(printButton.enabled)
                compare(field.error, false)
            }
        }

        // Two quick taps (touch) print once; the next opening prints again.
        function test_double_tap_on_print_prints_once() {
            pageZepraMardel.visible = true
            var dialog = createDialog("VKZM0001")
            openDialog(dialog)
            var printButton = child(dialog, "printButton")
            for (var i = 0; i < 2; ++i) {
                touchEvent(printButton).press(0, printButton).commit()
                touchEvent(printButton).release(0, printButton).commit()
            }
            tryCompare(dialog, "visible", false, 2000)
            wait(300)
            compare(printCalls().length, 1, printCalls().join(" | "))
            openDialog(dialog)
            verify(printButton.enabled)
            mouseClick(printButton)
            tryVerify(function() { return printCalls().length === 2 }, 5000)
        }

        // Reopened on the same page after a print of another entry, the dialog shows the
        // first entry again and prints what it shows.
        function test_reopen_on_the_same_page_data() {
            return [
                { tag: "ZepraMax page", serial: "VKZM0001", page: "zepra", index: 2, first: "Continuous Test Print",
                  chosenFile: "PrintTemplateBlackMark.elly", firstFile: "PrintTemplateContinuous.elly" },
                { tag: "QuillonMax page", serial: "VKQM0001", page: "main", index: 3, first: "Head 2 Head Test Print",
                  chosenFile: "PrintTemplateTPH2_2in.elly", firstFile: "PrintTemplatehead2head.elly" }
            ]
        }

        function test_reopen_on_the_same_page(data) {
            pageZepraMardel.visible = data.page === "zepra"
            pageMain.visible = data.page === "main"
            var dialog = createDialog(data.serial)
            var path = "/usr/share/data/Quenlar/TestPages/"
            openDialog(dialog)
            choose(dialog, data.index)
            mouseClick(child(dialog, "printButton"))
            tryCompare(dialog, "visible", false, 2000)
            tryVerify(function() { return printCalls().length === 1 }, 5000)
            compare(printCalls()[0], "lp\t-n\t2\t-d\tQuillonMax\t" + path + data.chosenFile)

            openDialog(dialog)
            compare(dialog.comboBox.currentIndex, 0)
            compare(dialog.comboBox.currentText, data.first)
            compare(dialog.selectedFile, data.firstFile)
            mouseClick(child(dialog, "printButton"))
            tryVerify(function() { return printCalls().length === 2 }, 5000)
            compare(printCalls()[1], "lp\t-n\t2\t-d\tQuillonMax\t" + path + data.firstFile)
        }

        function test_print_runs_lp_and_closes_350_ms_later_data() {
            return [
                { tag: "notched", serial: "VKZM0001", page: "zepra", index: 3, copies: "3",
                  call: "lp\t-n\t3\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplateNotched.elly" },
                { tag: "head 1 2in", serial: "VKQM0001", page: "main", index: 3, copies: "1",
                  call: "lp\t-n\t1\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplateTPH2_2in.elly" },
                { tag: "default entry", serial: "VKQM0001", page: "main", index: -1, copies: "12",
                  call: "lp\t-n\t12\t-d\tQuillonMax\t/usr/share/data/Quenlar/TestPages/PrintTemplatehead2head.elly" },
            ]
        }

        function test_print_runs_lp_and_closes_350_ms_later(data) {
            pageZepraMardel.visible = data.page === "zepra"
            pageMain.visible = data.page === "main"
            var dialog = createDialog(data.serial)
            openDialog(dialog)
            if (data.index >= 0)
                choose(dialog, data.index)
            child(dialog, "copiesField").textValue = data.copies
            var closeTimer = testSupport.byId(dialog, "closeTimer")
            compare(closeTimer.interval, 350)
            mouseClick(child(dialog, "printButton"))
            verify(dialog.visible)
            verify(closeTimer.running)
            tryCompare(dialog, "visible", false, 2000)
            tryVerify(function() { return printCalls().length > 0 }, 5000)
            compare(printCalls(), [data.call])
            // The controller prints premade jobs: the desktop's labels are never made.
            compare(testSupport.byId(dialog, "labels").item, null)
            compare(dialog.selectedTemplate, null)
        }
    }
}
