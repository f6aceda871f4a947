// Scans are told from typing by the key events' own time stamps: a burst of four or
// more characters less than 50 ms apart ending in Enter is a scan and reaches no
// window; anything else reaches the window as typed, in order.
#include "scanlistener.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

namespace {

// A window that writes down the key presses it is given: their text, "⏎" for Enter,
// "<BS>" for Backspace, and counts releases.
class KeyWindow : public QWindow
{
public:
    // Collects what reached the window in delivery order; the tests compare it to see exactly what
    // the listener let through.
    QString typed;
    // Counted separately so a test can check that a scan swallows the releases as well as the
    // presses.
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter's text "\r" and Backspace's empty text would be invisible in comparisons, so both
        // get printable markers.
        if (event->key() == Qt::Key_Return)
            typed += QStringLiteral("⏎");
        else if (event->key() == Qt::Key_Backspace)
            typed += QStringLiteral("<BS>");
        else
            typed += event->text();
    }
    void keyReleaseEvent(QKeyEvent *) override { ++releases; }
};

// Qt key codes for letters and digits equal the upper-case character's Unicode value, so 'b' and
// 'B' both give Qt::Key_B; a blank or punctuation gets Qt::Key_unknown and only the event text
// carries the character.
int keyOf(QChar c)
{
    return c.isLetterOrNumber() ? c.toUpper().unicode() : Qt::Key_unknown;
}

} // namespace

class TestScanListener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void burstsByTiming_data();
    void burstsByTiming();
    void readerPressesShiftForCapitals();
    void burstWithoutEnterIsTypedAfterAWhile();
    void typingThenScan();
    void otherKeysAndTapsEndAHeldBurst();
    void tenThousandCharacters_data();
    void tenThousandCharacters();
    void disabledListenerLetsEverythingThrough();
    void kindsOfScans_data();
    void kindsOfScans();

private:
    // Time stamps are set by hand, so every timing verdict rests on these numbers and not on how
    // fast the test runs; sendEvent delivers synchronously, so a check on the next line already
    // sees the effect.
    void key(QEvent::Type type, int key, const QString &text, ulong time,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(window.data(), &event);
    }
    // Each character pressed and released `gap` ms after the one before; returns the
    // time of the last press.
    ulong type(const QString &text, ulong start, int gap)
    {
        ulong time = start;
        for (int i = 0; i < text.size(); ++i) {
            if (i > 0)
                time += gap;
            key(QEvent::KeyPress, keyOf(text[i]), text.mid(i, 1), time);
            // The release comes 1 ms after its press. With "AB1" from 100000 at gap 5, presses
            // fall at 100000, 100005 and 100010, and 100010 is returned.
            key(QEvent::KeyRelease, keyOf(text[i]), text.mid(i, 1), time + 1);
        }
        return time;
    }
    void enter(ulong time)
    {
        key(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), time);
        key(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), time + 1);
    }

    QScopedPointer<KeyWindow> window;
    QScopedPointer<ScanListener> listener;
};

// Qt Test calls this before every test function and data row, so no held burst, spy or typed text
// carries over between them.
void TestScanListener::init()
{
    window.reset(new KeyWindow);
    listener.reset(new ScanListener);
}

void TestScanListener::burstsByTiming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("enterGap");
    QTest::addColumn<QString>("scan"); // empty: no scan
    QTest::addColumn<QString>("typed"); // what the window got

    QTest::newRow("reader, 8 ms") << "OP1001" << 8 << 8 << "OP1001" << "";
    QTest::newRow("reader, 49 ms") << "VKQM24110037" << 49 << 49 << "VKQM24110037" << "";
    QTest::newRow("four characters") << "AB12" << 5 << 5 << "AB12" << "";
    // Fast enough, but below the four-character minimum.
    QTest::newRow("three characters are typing") << "AB1" << 5 << 5 << "" << "AB1⏎";
    // At 50 ms the burst breaks while 49 ms still counts, so the bound is strict.
    QTest::newRow("50 ms apart is typing") << "OP1001" << 50 << 8 << "" << "OP1001⏎";
    QTest::newRow("typist, 120 ms") << "OP1001" << 120 << 120 << "" << "OP1001⏎";
    // The characters are fast, but Enter comes 200 ms after the last one, so it does not close a
    // burst.
    QTest::newRow("Enter late") << "OP1001" << 8 << 200 << "" << "OP1001⏎";
}

void TestScanListener::burstsByTiming()
{
    QFETCH(QString, text);
    QFETCH(int, gap);
    QFETCH(int, enterGap);
    QFETCH(QString, scan);
    QFETCH(QString, typed);
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    // For "AB12" at gap 5, the last press is at 100015 and Enter at 100020.
    enter(type(text, 100000, gap) + enterGap);
    // No waiting: the Enter decides at once.
    QCOMPARE(window->typed, typed);
    QCOMPARE(scanned.size(), scan.isEmpty() ? 0 : 1);
    if (!scan.isEmpty()) {
        QCOMPARE(scanned.first().first().toString(), scan);
        QCOMPARE(window->releases, 0);
    } else {
        // One release per character plus Enter's own.
        QCOMPARE(window->releases, text.size() + 1);
    }
}

void TestScanListener::readerPressesShiftForCapitals()
{
    // As X delivers a reader's "Op1": Shift down and up around each capital.
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    ulong time = 1000;
    for (const QChar c : QStringLiteral("Op1001")) {
        if (c.isUpper())
            key(QEvent::KeyPress, Qt::Key_Shift, QString(), time);
        // Only a capital's press carries the Shift modifier. The Shift presses themselves carry no
        // text and fall inside the burst, so they must not break it.
        key(QEvent::KeyPress, keyOf(c), QString(c), time, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        key(QEvent::KeyRelease, keyOf(c), QString(c), time + 1);
        if (c.isUpper())
            key(QEvent::KeyRelease, Qt::Key_Shift, QString(), time + 2);
        time += 5;
    }
    // Five characters each 5 ms apart: Enter comes 5 ms after the last press and closes the burst.
    enter(time);
    QCOMPARE(scanned.size(), 1);
    QCOMPARE(scanned.first().first().toString(), QStringLiteral("Op1001"));
    QCOMPARE(window->typed, QString());
    QCOMPARE(window->releases, 0);

    // Typed, the same keys reach the window in their order.
    time += 1000;
    // Gaps of 100, 150 and 300 ms are far over 50 ms, so this is typing. QTRY_COMPARE runs the
    // event loop, so keys the listener delivers late still count.
    key(QEvent::KeyPress, Qt::Key_Shift, QString(), time);
    key(QEvent::KeyPress, Qt::Key_A, QStringLiteral("A"), time + 100, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Shift, QString(), time + 150);
    key(QEvent::KeyPress, Qt::Key_B, QStringLiteral("b"), time + 300);
    QTRY_COMPARE(window->typed, QStringLiteral("Ab"));
}

void TestScanListener::burstWithoutEnterIsTypedAfterAWhile()
{
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    // Eleven characters 20 ms apart, blank included, and no Enter.
    type(QStringLiteral("fast typing"), 5000, 20);
    QCOMPARE(window->typed, QString()); // held: it may still end in Enter
    QVERIFY(listener->holding());
    // QTRY_COMPARE spins the event loop until the listener gives up waiting for Enter and hands
    // the held text over.
    QTRY_COMPARE(window->typed, QStringLiteral("fast typing"));
    QVERIFY(!listener->holding());
    QCOMPARE(scanned.size(), 0);
}

void TestScanListener::typingThenScan()
{
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    // Two characters 150 ms apart are typing; the last press is at 1150.
    const ulong typed = type(QStringLiteral("12"), 1000, 150);
    // The scan starts at 1450, 300 ms after the typing, with 8 ms gaps and Enter 8 ms after its
    // last character.
    enter(type(QStringLiteral("OP1002"), typed + 300, 8) + 8);
    QCOMPARE(window->typed, QStringLiteral("12"));
    QCOMPARE(scanned.size(), 1);
    QCOMPARE(scanned.first().first().toString(), QStringLiteral("OP1002"));
    // And typing goes on after it.
    enter(type(QStringLiteral("3"), typed + 1000, 8) + 150);
    QCOMPARE(window->typed, QStringLiteral("123⏎"));
}

void TestScanListener::otherKeysAndTapsEndAHeldBurst()
{
    // A Backspace, a shortcut, an auto-repeated key or a tap: what was held is typed
    // first, then that event follows.
    ulong time = type(QStringLiteral("abc"), 1000, 10);
    // It comes only 5 ms after 'c', within burst timing, yet it still ends the burst.
    key(QEvent::KeyPress, Qt::Key_Backspace, QString(), time + 5);
    QCOMPARE(window->typed, QStringLiteral("abc<BS>"));
    time = type(QStringLiteral("de"), time + 10, 10);
    // Ctrl+A counts as a shortcut, not as part of a burst.
    key(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"), time + 5, Qt::ControlModifier);
    QCOMPARE(window->typed, QStringLiteral("abc<BS>dea"));
    time = type(QStringLiteral("f"), time + 10, 10);
    // The last argument marks this press as auto-repeated.
    key(QEvent::KeyPress, Qt::Key_G, QStringLiteral("g"), time + 5, Qt::NoModifier, true);
    QCOMPARE(window->typed, QStringLiteral("abc<BS>deafg"));
    type(QStringLiteral("hi"), time + 10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.data(), &press);
    QCOMPARE(window->typed, QStringLiteral("abc<BS>deafghi"));
}

void TestScanListener::tenThousandCharacters_data()
{
    QTest::addColumn<bool>("withEnter");
    QTest::newRow("ending in Enter") << true;
    QTest::newRow("without Enter") << false;
}

void TestScanListener::tenThousandCharacters()
{
    QFETCH(bool, withEnter);
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    QSignalSpy ignored(listener.data(), &ScanListener::ignored);
    QString flood;
    // The letters A to Z repeat; at 2 ms apart they span about 20 s of time stamps.
    for (int i = 0; i < 10000; ++i)
        flood += QChar('A' + i % 26);
    const ulong last = type(flood, 10000, 2);
    if (withEnter)
        enter(last + 2);
    // Without Enter the verdict comes only after a wait, hence QTRY.
    QTRY_COMPARE(ignored.size(), 1);
    QCOMPARE(ignored.first().first().toString(),
             QStringLiteral("Scan ignored: 10000 characters is too long for a badge or a label."));
    QCOMPARE(scanned.size(), 0);
    // In both rows none of the flood reaches the window.
    QCOMPARE(window->typed, QString());
    // The listener is itself again: the next scan is read.
    enter(type(QStringLiteral("OP1003"), last + 1000, 8) + 8);
    QCOMPARE(scanned.size(), 1);
}

void TestScanListener::disabledListenerLetsEverythingThrough()
{
    QSignalSpy scanned(listener.data(), &ScanListener::scanned);
    listener->setEnabled(false);
    // The same fast burst that is a scan elsewhere.
    enter(type(QStringLiteral("OP1001"), 1000, 8) + 8);
    QCOMPARE(window->typed, QStringLiteral("OP1001⏎"));
    QCOMPARE(scanned.size(), 0);
}

void TestScanListener::kindsOfScans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::newRow("badge") << "OP1001" << "badge";
    QTest::newRow("badge, digits only") << "000417" << "badge";
    QTest::newRow("serial number") << "VKQM24110037" << "serialNumber";
    QTest::newRow("serial number, lower case") << "vkzm24110037" << "serialNumber";
    // Five characters, the prefix and one digit, are still a serial number.
    QTest::newRow("MardelMax") << "VKMM1" << "serialNumber";
    QTest::newRow("prefix without digits is a badge") << "VKQM" << "badge";
    QTest::newRow("unknown prefix is a badge") << "VKXM24110037" << "badge";
    // Too long for a serial number, and it becomes "other", not a badge.
    QTest::newRow("serial number too long") << "VKQM12345678901234567" << "other";
    QTest::newRow("blank") << "OP 1001" << "other";
    QTest::newRow("punctuation") << "OP-1001" << "other";
    QTest::newRow("too short") << "OP1" << "other";
    // Thirty-three letters.
    QTest::newRow("badge too long") << QString(33, 'A') << "other";
    QTest::newRow("comma and caret") << "^XSET,SHIP,1" << "other";
}

void TestScanListener::kindsOfScans()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    // kindOf works on the text alone, with no key events.
    QCOMPARE(listener->kindOf(text), kind);
}

QTEST_MAIN(TestScanListener)
#include "tst_scanlistener.moc"
