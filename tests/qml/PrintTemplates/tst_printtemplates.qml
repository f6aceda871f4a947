import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0

// The print templates read the printer's values live from the real printer link; a
// daemon peer of the test's own plays the printer.
Item {
    id: root

    property var serialCommunicationClass: null

    width: 400
    height: 300

    Component {
        id: linkComponent
        SerialCommunicationClass {}
    }

    TestCase {
        name: "PrintTemplates"
        when: windowShown

        property var labels: []

        function cleanup() {
            for (var i = 0; i < labels.length; ++i)
                labels[i].destroy()
            labels = []
            wait(0)
            if (root.serialCommunicationClass)
                root.serialCommunicationClass.destroy()
            wait(0)
            root.serialCommunicationClass = null
            testSupport.stopDaemon()
        }

        // The printer answers with these reply lines (several "R,NAME,VALUE").
        function printerSays(lines) {
            verify(testSupport.reply(lines.join("\n") + "\n"))
        }

        function startLink(lines) {
            verify(testSupport.listenAsDaemon())
            var link = linkComponent.createObject(root)
            root.serialCommunicationClass = link
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
            if (lines) {
                printerSays(lines)
                tryVerify(function() { return link.status === "1" }, 5000)
            }
            return link
        }

        function createLabel(name) {
            var component = Qt.createComponent("qrc:/Qml/PrintTemplates/" + name + ".qml")
            verify(component.status === Component.Ready, component.errorString())
            var label = component.createObject(root)
            // A label that prints the printer's values takes the link.
            if (label.link !== undefined)
                label.link = Qt.binding(function() { return root.serialCommunicationClass })
            verify(label !== null)
            labels.push(label)
            return label
        }

        function textOf(label, name) {
            var item = findChild(label, name)
            verify(item !== null, name)
            return item.text
        }

        function test_label_sizes_in_dots_data() {
            return [
                { tag: "continuous", name: "PrintTemplateContinuous", width: 3600, height: 2400 },
                { tag: "darkness", name: "PrintTemplate", width: 12000, height: 2400 },
                { tag: "black mark", name: "PrintTemplateBlackMark", width: 3600, height: 2400 },
                { tag: "notched", name: "PrintTemplateNotched", width: 3600, height: 2400 },
                { tag: "ethernet", name: "PrintTemplateEthernet", width: 600, height: 2400 },
            ]
        }

        function test_label_sizes_in_dots(data) {
            startLink()
            var label = createLabel(data.name)
            compare(label.width, data.width)
            compare(label.height, data.height)
            compare(String(label.backgroundColor), "#ffffff")
        }

        function test_darkness_giant_word_is_extra_bold_in_the_ui_face() {
            startLink()
            var giant = findChild(createLabel("PrintTemplate"), "giantText")
            compare(giant.text, "TEST")
            compare(giant.font.weight, Font.ExtraBold)
            // No family of its own: the application's, whose bold face is in the resources.
            compare(giant.font.family, Qt.application.font.family)
            compare(giant.font.family, "_Air Zepra")
        }

        function test_ethernet_label_is_created_hidden() {
            startLink()
            var label = createLabel("PrintTemplateEthernet")
            verify(!label.visible)
            compare(textOf(label, "ethernetText"), "ETHERNET")
            compare(label.fontFamily, "DejaVu Sans")
        }

        function test_serial_number_and_offsets_follow_the_printer() {
            var link = startLink(["R,SERIALNUMBER,VKZM00001234", "R,STATUS,1", "R,BACKSTOP,2950",
                                  "R,HEATOFFSET,4", "R,HORIZONTALOFFSET,-2", "R,BLACKMARKOFFSET,2510"])
            var continuous = createLabel("PrintTemplateContinuous")
            var blackMark = createLabel("PrintTemplateBlackMark")
            var darkness = createLabel("PrintTemplate")
            var notched = createLabel("PrintTemplateNotched")
            compare(textOf(continuous, "serialText"), "VKZM00001234")
            compare(textOf(blackMark, "serialText"), "VKZM00001234")
            compare(textOf(darkness, "serialText"), "<strong>Serial Number: </strong>VKZM00001234")
            compare(textOf(notched, "equipmentText"), "<strong>Equipment ID: </strong>VKZM00001234")
            compare(continuous.offsetText, "BackStop: 2950\nHeatOffset: 4\nHorizontalOffset: -2")
            compare(textOf(continuous, "offsetText"), continuous.offsetText)
            compare(blackMark.offsetText, "BlackMark Offset: 2510\nHeatOffset: 4")

            // Live: a later reply shows on the labels at once.
            printerSays(["R,SERIALNUMBER,VKZM00009999", "R,BACKSTOP,3000"])
            tryCompare(link, "serialNumber", "VKZM00009999", 5000)
            compare(textOf(continuous, "serialText"), "VKZM00009999")
            compare(textOf(darkness, "serialText"), "<strong>Serial Number: </strong>VKZM00009999")
            compare(continuous.offsetText, "BackStop: 3000\nHeatOffset: 4\nHorizontalOffset: -2")
        }

        function test_serial_number_prints_as_typed_and_empty_prints_only_the_prefix() {
            var link = startLink(["R,STATUS,1"])
            var darkness = createLabel("PrintTemplate")
            var notched = createLabel("PrintTemplateNotched")
            compare(textOf(darkness, "serialText"), "<strong>Serial Number: </strong>")
            printerSays(["R,SERIALNUMBER,<i>A&B"])
            tryCompare(link, "serialNumber", "<i>A&B", 5000)
            compare(textOf(darkness, "serialText"), "<strong>Serial Number: </strong>&lt;i&gt;A&amp;B")
            compare(textOf(notched, "equipmentText"), "<strong>Equipment ID: </strong>&lt;i&gt;A&amp;B")
        }

        function test_ribbon_description_data() {
            return [
                { tag: "premium black", sku: "R270350", result: " (Premium Black)" },
                { tag: "white", sku: "R270351", result: " (White)" },
                { tag: "petro black", sku: "R270360", result: " (Petro Black)" },
                { tag: "unknown", sku: "QR-110-300", result: " (Premium Black)" },
                { tag: "lower case is unknown", sku: "r270351", result: " (Premium Black)" },
                { tag: "empty", sku: "", result: " (Premium Black)" },
            ]
        }

        function test_ribbon_description(data) {
            startLink()
            compare(createLabel("PrintTemplate").getRibbonDescription(data.sku), data.result)
        }

        function test_ribbon_name_follows_each_change_of_the_sku() {
            var link = startLink(["R,SERIALNUMBER,VKZM1", "R,STATUS,1"])
            var darkness = createLabel("PrintTemplate")
            // Until the SKU first changes the name has neither blank nor parentheses.
            compare(darkness.ribbonName, "Premium Black")
            compare(textOf(darkness, "ribbonText"), "<strong>Ribbon SKU: </strong>Premium Black")
            var skus = [["R270351", " (White)"], ["R270360", " (Petro Black)"], ["XX-1", " (Premium Black)"],
                        ["R270350", " (Premium Black)"]]
            for (var i = 0; i < skus.length; ++i) {
                printerSays(["R,RIBBONSKU," + skus[i][0]])
                tryCompare(link, "ribbonSKU", skus[i][0], 5000)
                compare(darkness.ribbonName, skus[i][1])
                compare(textOf(darkness, "ribbonText"), "<strong>Ribbon SKU: </strong>" + skus[i][0] + skus[i][1])
            }
        }

        // Binding the SKU at creation is its first change: a label made after the printer
        // reported its ribbon names it at once.
        function test_sku_known_before_the_label_is_named() {
            var link = startLink(["R,STATUS,1", "R,RIBBONSKU,R270351"])
            tryCompare(link, "ribbonSKU", "R270351", 5000)
            var darkness = createLabel("PrintTemplate")
            compare(textOf(darkness, "ribbonText"), "<strong>Ribbon SKU: </strong>R270351 (White)")
        }

        function test_repeated_texts() {
            startLink()
            var continuous = createLabel("PrintTemplateContinuous")
            var blackMark = createLabel("PrintTemplateBlackMark")
            var darkness = createLabel("PrintTemplate")
            compare(continuous.constructTestText(8),
                    "TEST TEXT TEST TEXT TEST TEXT TEST TEXT TEST TEXT TEST TEXT TEST TEXT TEST TEXT ")
            compare(blackMark.constructTestText(2), "TEST TEXT TEST TEXT ")
            compare(continuous.constructTestText(0), "")
            compare(darkness.constructSmallText(10), new Array(11).join("SMALL TEXT "))
            compare(darkness.constructSmallText(1), "SMALL TEXT ")
        }

        function test_darkness_bar_code_carries_start_and_stop_but_the_legend_does_not() {
            startLink()
            var darkness = createLabel("PrintTemplate")
            var barcode = findChild(darkness, "barcode")
            compare(barcode.text, "*12345*")
            compare(barcode.font.family, "Bar-Code 39")
            compare(textOf(darkness, "barcodeLegend"), "12345")
            compare(darkness.fontFamily, "Arial")
        }

        function test_notched_date_and_ppe_list() {
            startLink()
            var notched = createLabel("PrintTemplateNotched")
            verify(/^\d\d\.\d\d\.\d{4}$/.test(notched.dateString), notched.dateString)
            compare(notched.dateString, Qt.formatDate(new Date(), "MM.dd.yyyy"))
            compare(textOf(notched, "dateText"), "<strong>Date of Analysis: </strong>" + notched.dateString)
            compare(notched.listOfPPE, ["AR Flash Suit (Jacket, Pants, & Hood)", "AR Face Shield or Arc Flash Suit Hood",
                                        "Hard Hat", "Sock Hood (Balaclava)", "Safety Glasses or Safety Goggles",
                                        "Hearing Protection (ear canal inserts)",
                                        "Insulated Rubber Gloves With Leather Protectors"])
            compare(findChild(notched, "ppeList").children.length, 8)  // seven rows and the repeater
        }
    }
}
