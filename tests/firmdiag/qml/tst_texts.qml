// The firmdiag screen's texts from their counts, by table.
import QtQuick 2.12
import QtTest 1.2
import "qrc:/firmdiagtexts.js" as Texts

TestCase {
    name: "FirmDiagTexts"

    function test_texts_data() {
        return [
            { tag: "no reads", text: Texts.readsText(0, 0), expected: "No reads yet" },
            { tag: "one read", text: Texts.readsText(1, 1), expected: "1 of 1 read found" },
            { tag: "reads", text: Texts.readsText(1234, 5000), expected: "1,234 of 5,000 reads found" },
            { tag: "no rate", text: Texts.rateText(0, 0), expected: "" },
            { tag: "rate of one", text: Texts.rateText(0, 1), expected: "Last read: 0 % found" },
            { tag: "rate rounded", text: Texts.rateText(2, 3), expected: "Last 3 reads: 67 % found" },
            { tag: "full window", text: Texts.rateText(50, 50), expected: "Last 50 reads: 100 % found" },
            { tag: "nothing hidden", text: Texts.hiddenText(0), expected: "" },
            { tag: "one hidden", text: Texts.hiddenText(1), expected: "1 line hidden" },
            { tag: "hidden", text: Texts.hiddenText(99999), expected: "99,999 lines hidden" },
            { tag: "nothing dropped", text: Texts.droppedText(0, 100000), expected: "" },
            { tag: "dropped", text: Texts.droppedText(1234567, 100000),
              expected: "Oldest 1,234,567 lines dropped: the log keeps the newest 100,000" },
        ]
    }

    function test_texts(data) {
        compare(data.text, data.expected)
    }
}
