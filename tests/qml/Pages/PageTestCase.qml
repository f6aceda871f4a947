import QtQuick 2.12
import QtTest 1.2

// What the page tests share: the embedded window from the resources against a daemon
// peer of the test's own (every request recorded), and ways into the shown page.
TestCase {
    id: testCase

    // "pageMain" or "pageZepraMardel": the page the window shows for this test's model.
    property string pageId
    // Lines the daemon answers the first CONFIG request with.
    property string configReply
    property var window: null

    when: windowShown

    function startWindow(extraReply) {
        verify(testSupport.listenAsDaemon())
        var component = Qt.createComponent("qrc:/Qml/mainEmbedded.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
        tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        verify(testSupport.reply(configReply + (extraReply || "")))
        tryCompare(link(), "status", "1", 5000)
        tryVerify(function() { return page().visible }, 5000)
        waitForRendering(page())
        testSupport.clearRequests()
        testSupport.clearFakeCalls()
    }

    function stopWindow() {
        if (window) {
            window.destroy()
            window = null
        }
        wait(0)
        testSupport.stopDaemon()
        testSupport.stopBridge()
    }

    function link() { return testSupport.byId(window, "serialCommunicationClass") }
    function machineQA() { return testSupport.byId(window, "machineQAClass") }
    function dialog(id) { return testSupport.byId(window, id) }
    function page() { return testSupport.byId(window, pageId) }
    // The page's own ids live in its file's context, which its children (not the page
    // itself, created by the window's file) carry.
    // Boxes made with their section are reached through the section's content.
    function part(id) {
        var children = page().children
        var object = null
        for (var i = 0; i < children.length && !object; ++i) {
            if (testSupport.byId(children[i], "page") === page())
                object = idInPage(children[i], id)
        }
        verify(object, "no " + id + " on the page")
        return object
    }

    readonly property var contentLoaders: ["headOffsetsContent", "cutterOffsetsContent", "darknessContent",
        "usbTestsContent", "diagnosticsContent", "miscContent", "calibrationContent", "checklistContent"]

    function idInPage(inside, id) {
        var object = testSupport.byId(inside, id)
        for (var i = 0; i < contentLoaders.length && !object; ++i) {
            var loader = testSupport.byId(inside, contentLoaders[i])
            if (loader && loader.item && loader.item[id])
                object = loader.item[id]
        }
        return object
    }

    // The checklist grid is made when its tab is first shown: until then its boxes are
    // untouched in the record and Reset List clears the completion boxes alone.
    function checkGridMadeOnFirstShow(gridIds, completionIds) {
        var verdicts = page().checklistVerdicts()
        for (var i = 0; i < gridIds.length; ++i)
            compare(verdicts[gridIds[i]], "untouched", gridIds[i])
        compare(page().checklistBoxes.length, completionIds.length)
        var completion = part(completionIds[0])
        completion.checked = true
        completion.checkedOnce = true
        page().resetList()
        verify(!completion.checked && !completion.checkedOnce)

        showTab("checklistTab")
        compare(page().checklistBoxes.length, gridIds.length + completionIds.length)
        verdicts = page().checklistVerdicts()
        for (i = 0; i < gridIds.length; ++i) {
            compare(verdicts[gridIds[i]], part(gridIds[i]), gridIds[i])
            compare(page().checklistBoxes[i], part(gridIds[i]), gridIds[i])
        }
        for (i = 0; i < completionIds.length; ++i)
            compare(page().checklistBoxes[gridIds.length + i], part(completionIds[i]), completionIds[i])
        // Made once, kept: leaving the tab keeps the operator's verdicts.
        mouseClick(part(gridIds[0]).checkBox)
        showTab("darknessTab")
        verify(part(gridIds[0]).checked)
    }

    function band() { return part("band").item }
    function shipBar() { return part("shipBar").item }

    // Replies a block and waits until the link has applied its last line's value.
    function replyAndWait(block, property, value) {
        verify(testSupport.reply(block))
        tryCompare(link(), property, value, 5000)
    }

    // Every offset box made inside item (anything that sets an offset message type).
    function offsetBoxesIn(item) {
        var found = []
        if (!item)
            return found
        if (item.offsetVariableEnum !== undefined)
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            found = found.concat(offsetBoxesIn(item.children[i]))
        return found
    }

    // The boxes of the offset tabs are the ones the page's unsent-offset list reads.
    function checkEveryOffsetBoxPublished(tabs, darknessTab) {
        for (var i = 0; i < tabs.length; ++i)
            showTab(tabs[i])
        showTab(darknessTab)
        var all = offsetBoxesIn(page())
        verify(all.length > 0)
        for (var j = 0; j < all.length; ++j) {
            var field = all[j].textField1
            var before = field.textValue
            field.textValue = "1234"
            var listed = page().unsentOffsets.filter(function(f) { return f.field === "1234" })
            compare(listed.length, 1, all[j].title)
            compare(listed[0].name, all[j].title + ": " + all[j].offsetFieldTitle)
            field.textValue = before
        }
        compare(page().unsentOffsets, [])
        return all
    }

    function showTab(tabId) {
        var tab = part(tabId)
        mouseClick(tab, tab.width / 2, 20)
        tryCompare(page(), "activeTab", tab)
        waitForRendering(page())
    }

    // The visible button or control with this text inside item.
    function findButton(item, text) {
        if (!item)
            return null
        if (item.visible !== false && item.text === text && item.clicked !== undefined)
            return item
        var children = item.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findButton(children[i], text)
            if (found)
                return found
        }
        return null
    }

    // A step's result as a group box keeps it: within its minimum and maximum.
    function withinLimits(value, box) {
        return Math.min(Math.max(value, box.minimum), box.maximum)
    }

    // The station holds typed keys back until it is clear they are no bar-code scan
    // (a burst ending in Enter): what was typed has reached the field once it holds none.
    function keysDelivered() {
        tryCompare(testSupport.byId(window, "operatorScans").listener, "holding", false)
    }

    // Types text key by key into the item with the focus.
    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
        keysDelivered()
    }

    // A finger's tap on item (its centre unless a point is given), as the touch screen sends it.
    function tap(item, x, y) {
        if (x === undefined) {
            x = item.width / 2
            y = item.height / 2
        }
        touchEvent(item).press(0, item, x, y).commit()
        touchEvent(item).release(0, item, x, y).commit()
    }

    // Two taps in quick succession.
    function doubleTap(item) {
        tap(item)
        tap(item)
    }

    function tapTab(tabId) {
        var tab = part(tabId)
        tap(tab, tab.width / 2, 20)
        tryCompare(page(), "activeTab", tab)
        waitForRendering(page())
    }

    function tapButton(item, text) {
        var button = findButton(item, text)
        verify(button, "no button \"" + text + "\"")
        verify(button.enabled, "\"" + text + "\" is disabled")
        tap(button)
        return button
    }

    function clickButton(item, text) {
        var button = findButton(item, text)
        verify(button, "no button \"" + text + "\"")
        verify(button.enabled, "\"" + text + "\" is disabled")
        mouseClick(button)
        return button
    }

    // The requests written to the daemon since it was last cleared, split at "^X".
    function requestList() {
        return testSupport.requests().split("^X").filter(function(r) { return r !== "" }).map(function(r) { return "^X" + r })
    }

    // Requests other than the window's own polling (mileage, supply).
    function pageRequests() {
        return requestList().filter(function(r) {
            return r !== "^XGET,PRINTERMILEAGE" && r !== "^XGET,SUPPLYINFORMATION"
        })
    }

    // The daemon receives what the link wrote a moment later: wait for the count first.
    function expectRequests(expected, message) {
        tryVerify(function() { return pageRequests().length >= expected.length }, 3000, message)
        wait(50)
        compare(pageRequests(), expected, message)
    }

    function waitForFakeCalls(program, count) {
        tryVerify(function() { return fakeCallsOf(program).length >= count }, 5000, program)
        return fakeCallsOf(program)
    }

    function fakeCallsOf(program) {
        return testSupport.fakeCalls().filter(function(line) { return line.split("\t")[0] === program })
    }

    function openDialogs() {
        return ["shipDialog", "testPageDialog", "unsetWarningDialog", "cycleCutterDialog", "mainErrorDialog"]
            .filter(function(id) { return dialog(id).opened || dialog(id).visible })
    }
}
