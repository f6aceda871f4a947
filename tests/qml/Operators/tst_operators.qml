import QtQuick 2.12
import QtTest 1.2
import qml.operators 1.0
import "qrc:/Qml/Operators/OperatorRules.js" as Rules
import "qrc:/Qml/TopBar"
import "qrc:/Qml/Operators"

// The operator texts by table, and the header's badge: who is signed in, and a tap
// that offers to sign out only while someone is.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "Operators"
        when: windowShown

        Component {
            id: badgeComponent
            OperatorBadge {}
        }

        Component {
            id: sessionComponent
            OperatorSession {}
        }

        Component {
            id: noticeComponent
            ScanNotice {}
        }

        Component {
            id: plainComponent
            Text { textFormat: Text.PlainText }
        }

        function test_shipActionName_data() {
            return [
                { tag: "ship", military: false, shipped: false, name: "SHIP" },
                { tag: "military ship", military: true, shipped: false, name: "MILITARY SHIP" },
                { tag: "unship", military: false, shipped: true, name: "UNSHIP" },
                { tag: "military unship", military: true, shipped: true, name: "UNSHIP" },
            ]
        }

        function test_shipActionName(data) {
            compare(Rules.shipActionName(data.military, data.shipped), data.name)
            compare(Rules.badgePrompt(data.name), "Scan your badge to " + data.name + ".")
        }

        function test_headerTexts_data() {
            return [
                { tag: "signed in", signedIn: true, required: false, text: "Jane", hint: "Operator (tap to sign out)" },
                { tag: "signed in, required", signedIn: true, required: true, text: "Jane", hint: "Operator (tap to sign out)" },
                { tag: "nobody", signedIn: false, required: false, text: "No operator", hint: "Scan your badge" },
                { tag: "nobody, required", signedIn: false, required: true, text: "No operator",
                  hint: "Scan your badge to ship" },
            ]
        }

        function test_headerTexts(data) {
            compare(Rules.headerText(data.signedIn, "Jane"), data.text)
            compare(Rules.headerHint(data.signedIn, data.required), data.hint)
        }

        function test_labelScanShows_data() {
            return [
                { tag: "match", outcome: "match", shows: "notice" },
                { tag: "fill", outcome: "fill", shows: "notice" },
                { tag: "no printer", outcome: "notConnected", shows: "notice" },
                { tag: "mismatch", outcome: "mismatch", shows: "warning" },
            ]
        }

        function test_labelScanShows(data) {
            compare(Rules.labelScanShows(data.outcome), data.shows)
        }

        function test_badge() {
            var file = testSupport.tempPath + "/operators.csv"
            verify(testSupport.writeFile(file, "badge,name\nANY42,Jane Doe\n"))
            testSupport.setEnv("QL_OPERATORS_FILE", file)
            var session = createTemporaryObject(sessionComponent, null)
            var badge = createTemporaryObject(badgeComponent, root, { session: session })
            compare(findChild(badge, "operatorName").text, "No operator")
            mouseClick(badge)
            verify(!badge.signOutPopup.opened)

            verify(!session.signIn("ANY43").ok)
            verify(session.signIn("ANY42").ok)
            compare(findChild(badge, "operatorName").text, "Jane Doe")
            mouseClick(badge)
            tryCompare(badge.signOutPopup, "opened", true)
            mouseClick(findChild(badge.signOutPopup.contentItem, "signOutButton"))
            compare(session.signedIn, false)
            compare(findChild(badge, "operatorName").text, "No operator")
        }

        // Names from the operators file are drawn as their characters, markup and all: in
        // the header, its sign-out offer and the sign-in notice.
        function test_names_with_markup_shown_as_characters_data() {
            return [
                { tag: "bold", csv: "<b>Jane</b>", name: "<b>Jane</b>" },
                { tag: "image", csv: "\"<img src=\"\"file:///tmp/x.png\"\">Jo\"", name: "<img src=\"file:///tmp/x.png\">Jo" },
                { tag: "entity", csv: "Tom &amp; Jerry", name: "Tom &amp; Jerry" },
            ]
        }

        function test_names_with_markup_shown_as_characters(data) {
            var file = testSupport.tempPath + "/operators.csv"
            verify(testSupport.writeFile(file, "badge,name\nANY42," + data.csv + "\n"))
            testSupport.setEnv("QL_OPERATORS_FILE", file)
            var session = createTemporaryObject(sessionComponent, null)
            var badge = createTemporaryObject(badgeComponent, root, { session: session })
            var result = session.signIn("ANY42")
            verify(result.ok)
            compare(session.name, data.name)

            var nameText = findChild(badge, "operatorName")
            compare(nameText.text, data.name)
            compare(nameText.textFormat, Text.PlainText)
            // As wide as the characters themselves drawn plain, not the markup's rendering.
            var plain = createTemporaryObject(plainComponent, root, { text: data.name, font: nameText.font })
            compare(nameText.implicitWidth, plain.implicitWidth)

            var notice = createTemporaryObject(noticeComponent, root)
            notice.show(result.message, false)
            var noticeText = findChild(notice, "noticeText")
            compare(noticeText.text, "Signed in: " + data.name)
            compare(noticeText.textFormat, Text.PlainText)

            mouseClick(badge)
            tryCompare(badge.signOutPopup, "opened", true)
            var offer = findChild(badge.signOutPopup.contentItem, "signOutText")
            compare(offer.text, "Sign out " + data.name + "?")
            compare(offer.textFormat, Text.PlainText)
            badge.signOutPopup.close()
        }
    }
}
