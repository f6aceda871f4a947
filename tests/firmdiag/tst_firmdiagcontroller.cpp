// FIRMDiagController: the firmware log and tag check, the tune-mode command as a
// fake bridge receives it, the device open error and reading a real pseudo-terminal.
#include "pty.h"
#include "testcontroller.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <sys/resource.h>

namespace {

// Accepts an hour of 0 to 23 with no leading zero and two-digit minutes and seconds, then " : "
// and the firmware text as group 2. DotMatchesEverything lets group 2 run to the end over a
// trailing "\r" or any other character, so "9:05:07 : a\r" yields "a\r".
const QRegularExpression entryPattern(QStringLiteral("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] : (.*)$"),
                                      QRegularExpression::DotMatchesEverythingOption);

// The firmware text of each entry, after checking its time stamp.
QStringList messagesOf(const QStringList &log)
{
    QStringList messages;
    for (const QString &entry : log) {
        const QRegularExpressionMatch match = entryPattern.match(entry);
        // On the first entry with no time stamp, the whole result becomes the single
        // "<malformed>", so any comparison against expected messages fails and shows the offending
        // entry in the warning.
        if (!match.hasMatch()) {
            qWarning() << "entry without a time stamp:" << entry;
            return {QStringLiteral("<malformed>")};
        }
        messages << match.captured(2);
    }
    return messages;
}

// The open flags of one of our descriptors, as the kernel reports them.
int openFlags(int fd)
{
    // Linux reports each descriptor's open flags in /proc/self/fdinfo as an octal "flags:" line,
    // so the text after the six-character prefix is read in base 8. It returns -1 when the file
    // cannot be opened or has no such line.
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("flags:"))
            return line.mid(6).trimmed().toInt(nullptr, 8);
    }
    return -1;
}

// Only the difference between two calls is used, as in descriptorClosedAtDestruction, so whatever
// the listing counts beyond the controller's own descriptor cancels out.
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size();
}

// User plus system CPU time of the whole process, in seconds. farEndClosingStopsReading uses it to
// tell an idle event loop from one that keeps waking.
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A device path that cannot be opened, so the controller logs one open-error entry and reads
// nothing. Tests that only feed text or drive tune mode use it.
const QString missingDevice = QStringLiteral("/nonexistent/ttyRPMSG32");

} // namespace

// QtTest runs the private slots in declaration order, and the bridge tests depend on it:
// tuneModeWithoutBridge runs before any bridge starts, setTuneModeWritesOnlyTheFlag reuses the
// bridge that tuneModeSentToBridge left running, and silentBridgeDoesNotFreeze replaces it.
class TestFirmDiagController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void metaObjectInterface();
    void updateMessageOutput_data();
    void updateMessageOutput();
    void trimKeepsNewest_data();
    void trimKeepsNewest();
    void tuneReadsCounted_data();
    void tuneReadsCounted();
    void tuneReadRateOverNewest();

    void tuneModeWithoutBridge();
    void tuneModeSentToBridge();
    void setTuneModeWritesOnlyTheFlag();

    void openErrorEntry_data();
    void openErrorEntry();
    void readsPseudoTerminal();
    void farEndClosingStopsReading();
    void deviceOpenedReadOnlyNonBlocking();
    void descriptorClosedAtDestruction();
    void lineCutByReadsIsOneEntry();
    void nulEndsItsPiece();
    void unterminatedLineLoggedOnceWhenQuiet();
    void floodWithoutLineFeedsIsCut();
    void silentBridgeDoesNotFreeze();

private:
    // Returns true only when the fake bridge starts and its first output line, within 10 s, is
    // "ready".
    bool startBridge();
    QStringList bridgeCalls() const;

    // One bridge process shared across test functions; cleanupTestCase kills it.
    QProcess m_bridge;
    // File in which the fake bridge records each call it receives, one per line.
    QString m_bridgeLog;
};

void TestFirmDiagController::initTestCase()
{
    // The controller's bus calls must reach a private bus, never the machine's own.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS"), "run through scripts/with-private-bus");
    m_bridgeLog = QDir::tempPath() + QStringLiteral("/bridge-calls.log");
}

void TestFirmDiagController::cleanupTestCase()
{
    // Kill and wait also cover the case where no bridge was ever started or it was already
    // stopped.
    m_bridge.kill();
    m_bridge.waitForFinished();
}

bool TestFirmDiagController::startBridge()
{
    // QA_TEST_SUPPORT names the directory holding fake_m4bridge.py; the script is given the log
    // path to append its calls to.
    m_bridge.start(QStringLiteral("/usr/bin/python3"),
                   {qEnvironmentVariable("QA_TEST_SUPPORT") + QStringLiteral("/fake_m4bridge.py"), m_bridgeLog});
    // readLine keeps the line feed, so trimmed() is needed before comparing with "ready".
    return m_bridge.waitForStarted() && m_bridge.waitForReadyRead(10000)
        && m_bridge.readLine().trimmed() == "ready";
}

QStringList TestFirmDiagController::bridgeCalls() const
{
    QFile log(m_bridgeLog);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final line feed. A missing log reads as no
    // calls at all.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestFirmDiagController::metaObjectInterface()
{
    // QML and queued connections reach the controller by these names, in this order.
    const QMetaObject &meta = FIRMDiagController::staticMetaObject;
    QStringList methods;
    // Starting at methodOffset skips QObject's own signals and slots, so only the controller's
    // members are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Signals are labelled first; everything else is a public or private slot by its access.
        const char *kind = method.methodType() == QMetaMethod::Signal ? "signal"
            : method.access() == QMetaMethod::Public                  ? "public slot"
                                                                      : "private slot";
        // Builds "kind return-type name parameter-types(parameter-names)", for example "signal
        // void rfidTagReadChanged bool(rfidTagRead)" for a signal with one bool named rfidTagRead.
        methods << QStringLiteral("%1 %2 %3 %4(%5)")
                       .arg(kind, method.typeName(), method.name(), QString::fromLatin1(method.parameterTypes().join(',')),
                            QString::fromLatin1(method.parameterNames().join(',')));
    }
    QCOMPARE(methods, (QStringList{
                          "signal void rfidTagReadChanged bool(rfidTagRead)",
                          "signal void tuneModeChanged bool(tuneMode)",
                          "signal void devNodeOutputStringChanged QString(devNodeOutputString)",
                          "signal void devOutputChanged QStringList(devOutput)",
                          "signal void droppedEntriesChanged qlonglong(droppedEntries)",
                          "public slot bool set_tuneMode bool(tuneMode)",
                          "public slot void setTuneMode bool(tune)",
                          "private slot void updateMessageOutput QString(value)",
                          "private slot void readReady int(socket)",
                      }));

    QStringList properties;
    // propertyOffset likewise skips QObject's objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // Each property must carry every one of these four attributes, or the test fails before
        // the names are compared.
        QVERIFY(property.isReadable() && property.isScriptable() && property.isStored() && property.isDesignable());
        // A property with no notify signal yields an empty name, hence the trailing space in "int
        // logCapacity r ".
        properties << QStringLiteral("%1 %2 %3 %4")
                          .arg(property.typeName(), property.name(),
                               property.isWritable() ? QStringLiteral("rw") : QStringLiteral("r"),
                               QString::fromLatin1(property.notifySignal().name()));
    }
    QCOMPARE(properties, (QStringList{
                             "bool rfidTagRead r rfidTagReadChanged",
                             "bool tuneMode rw tuneModeChanged",
                             "QString devNodeOutputString r devNodeOutputStringChanged",
                             "QStringList devOutput r devOutputChanged",
                             "qlonglong droppedEntries r droppedEntriesChanged",
                             "int logCapacity r ",
                             "TuneReadTally* tuneReads r ",
                         }));
}

void TestFirmDiagController::updateMessageOutput_data()
{
    // Each chunk is fed to the slot in turn. tagSignals is the expected count for both
    // rfidTagReadChanged and devNodeOutputStringChanged, which are emitted together.
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("tagRead");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("tagSignals");

    const QString ok = QStringLiteral("Read SUCCESS");
    const QString failed = QStringLiteral("Read FAILED");

    // Only "\n" splits entries, so each "\r" stays at the end of its entry.
    QTest::newRow("carriage return kept") << QStringList{"a\r\nb\r\n"} << QStringList{"a\r", "b\r"} << false << "" << 0;
    QTest::newRow("empty pieces skipped") << QStringList{"\n\nx\n\n\ny\n"} << QStringList{"x", "y"} << false << "" << 0;
    QTest::newRow("several lines, several chunks")
        << QStringList{"one\ntwo\n", "three\n"} << QStringList{"one", "two", "three"} << false << "" << 0;
    // A final piece with no line feed becomes an entry of its own, once.
    QTest::newRow("unterminated last piece logged once")
        << QStringList{"abc\ndef"} << QStringList{"abc", "def"} << false << "" << 0;
    // The slot logs each chunk it is given; the device's reads are joined into lines before it.
    QTest::newRow("each chunk given to the slot is its own text")
        << QStringList{"Tag", "Found\n"} << QStringList{"Tag", "Found"} << false << "" << 0;
    // A chunk of only line feeds adds nothing, and with no entry there is no tag state to set.
    QTest::newRow("line feeds only, empty log") << QStringList{"\n\n"} << QStringList{} << false << "" << 0;
    QTest::newRow("found") << QStringList{"TagFound\n"} << QStringList{"TagFound"} << true << ok << 1;
    QTest::newRow("found, other case") << QStringList{"rfid tagfound epc 1\n"} << QStringList{"rfid tagfound epc 1"} << true << ok << 1;
    QTest::newRow("fail, other case") << QStringList{"TAGFAIL\n"} << QStringList{"TAGFAIL"} << false << failed << 1;
    // The tag check looks only at the newest entry after each chunk: here "idle" holds neither
    // result, so state and signals stay at their defaults.
    QTest::newRow("only the newest entry counts")
        << QStringList{"TagFound\nidle\n"} << QStringList{"TagFound", "idle"} << false << "" << 0;
    // A line holding both results counts as found, so "TagFound" is tested before "TagFail".
    QTest::newRow("found before fail") << QStringList{"TagFail then TagFound\n"} << QStringList{"TagFail then TagFound"}
                                       << true << ok << 1;
    QTest::newRow("fail after success") << QStringList{"TagFound\n", "TagFail\n"} << QStringList{"TagFound", "TagFail"}
                                        << false << failed << 2;
    // The signals fire on every result, even when the value does not change, giving 2.
    QTest::newRow("same result signalled again") << QStringList{"TagFail\n", "TagFail\n"}
                                                 << QStringList{"TagFail", "TagFail"} << false << failed << 2;
    // The second chunk adds no entry yet re-checks the unchanged newest entry and signals again.
    QTest::newRow("line feeds re-check the newest entry")
        << QStringList{"TagFound\n", "\n\n"} << QStringList{"TagFound"} << true << ok << 2;
}

void TestFirmDiagController::updateMessageOutput()
{
    QFETCH(QStringList, chunks);
    QFETCH(QStringList, messages);
    QFETCH(bool, tagRead);
    QFETCH(QString, status);
    QFETCH(int, tagSignals);

    // The missing device leaves one error entry at construction; errorEntries lets the comparison
    // skip it.
    TestController controller(missingDevice);
    const int errorEntries = controller.devOutput().size();

    QSignalSpy logSpy(&controller, &FIRMDiagController::devOutputChanged);
    QSignalSpy tagSpy(&controller, &FIRMDiagController::rfidTagReadChanged);
    QSignalSpy statusSpy(&controller, &FIRMDiagController::devNodeOutputStringChanged);
    for (const QString &chunk : chunks)
        controller.feed(chunk);

    const QStringList log = controller.devOutput().mid(errorEntries);
    QCOMPARE(messagesOf(log), messages);
    QCOMPARE(controller.rfidTagRead(), tagRead);
    QCOMPARE(controller.devNodeOutputString(), status);
    QCOMPARE(tagSpy.count(), tagSignals);
    // The status string and the tag flag are announced together, so both counts match.
    QCOMPARE(statusSpy.count(), tagSignals);
    if (tagSignals)
        QCOMPARE(tagSpy.constLast().at(0).toBool(), tagRead);
    // Every call announces the whole log, also when nothing was added.
    QCOMPARE(logSpy.count(), chunks.size());
    // The last announcement carries the whole log, not only what that chunk added.
    QCOMPARE(logSpy.constLast().at(0).toStringList(), controller.devOutput());
}

void TestFirmDiagController::trimKeepsNewest_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QString>("oldest");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("droppedSignals");

    const int cap = FIRMDiagController::maxLogEntries;
    // The row data below is written for a bound of exactly 100000 entries.
    QCOMPARE(cap, 100000);
    // Makes "line from\n" up to "line to\n", one entry per number.
    auto lines = [](int from, int to) {
        QString text;
        for (int i = from; i <= to; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        return text;
    };
    QTest::newRow("a full log drops nothing") << QStringList{lines(1, cap)} << "line 1" << QStringLiteral("line %1").arg(cap) << 0 << 0;
    QTest::newRow("one over, in one chunk") << QStringList{lines(1, cap + 1)} << "line 2" << QStringLiteral("line %1").arg(cap + 1) << 1 << 1;
    QTest::newRow("full, then one more") << QStringList{lines(1, cap), lines(cap + 1, cap + 1)} << "line 2"
                                         << QStringLiteral("line %1").arg(cap + 1) << 1 << 1;
    QTest::newRow("flood in one chunk") << QStringList{lines(1, cap + cap / 2)} << QStringLiteral("line %1").arg(cap / 2 + 1)
                                        << QStringLiteral("line %1").arg(cap + cap / 2) << cap / 2 << 1;
    QTest::newRow("flood with empty lines, in three chunks")
        << QStringList{lines(1, cap).replace(QLatin1String("\n"), QLatin1String("\n\n")), lines(cap + 1, cap + 10), "\n\n"}
        << "line 11" << QStringLiteral("line %1").arg(cap + 10) << 10 << 1;
}

void TestFirmDiagController::trimKeepsNewest()
{
    QFETCH(QStringList, chunks);
    QFETCH(QString, oldest);
    QFETCH(QString, newest);
    QFETCH(int, dropped);
    QFETCH(int, droppedSignals);

    // A real device path gives no open-error entry, so the log holds exactly the fed lines and its
    // size can be compared with the bound.
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    QSignalSpy droppedSpy(&controller, &FIRMDiagController::droppedEntriesChanged);
    for (const QString &chunk : chunks)
        controller.feed(chunk);
    const QStringList messages = messagesOf(controller.devOutput());
    QCOMPARE(messages.size(), FIRMDiagController::maxLogEntries);
    QCOMPARE(messages.constFirst(), oldest);
    QCOMPARE(messages.constLast(), newest);
    // Said once for each chunk that dropped entries, with the count so far.
    QCOMPARE(controller.droppedEntries(), qint64(dropped));
    QCOMPARE(droppedSpy.count(), droppedSignals);
    if (droppedSignals)
        QCOMPARE(droppedSpy.constLast().at(0).toLongLong(), qint64(dropped));
    // logCapacity reports the same bound as the class constant.
    QCOMPARE(controller.logCapacity(), FIRMDiagController::maxLogEntries);
}

void TestFirmDiagController::tuneReadsCounted_data()
{
    // beforeTune is written while tune mode is off, inTune after it is switched on.
    QTest::addColumn<QByteArray>("beforeTune");
    QTest::addColumn<QByteArray>("inTune");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("found");

    QTest::newRow("results out of tune mode are not counted") << QByteArray("RFID read 1: TagFound\n") << QByteArray() << 0 << 0;
    // Four lines, three of them results: two found (matched without regard to case) and one fail;
    // "idle" is not a read.
    QTest::newRow("every result of a chunk, not only the newest")
        << QByteArray() << QByteArray("RFID read 1: TagFound EPC 1\r\nRFID read 2: TagFail no tag\r\nidle\r\n"
                                      "RFID read 3: tagfound EPC 3\r\n") << 3 << 2;
    // A line naming both results is one read, and it counts as found.
    QTest::newRow("one line with both counts once, as found")
        << QByteArray() << QByteArray("TagFail then TagFound\n") << 1 << 1;
    // "Found nothing" lacks "TagFound", so it is not a result.
    QTest::newRow("no results, no reads") << QByteArray() << QByteArray("idle\nFound nothing\n") << 0 << 0;
}

void TestFirmDiagController::tuneReadsCounted()
{
    QFETCH(QByteArray, beforeTune);
    QFETCH(QByteArray, inTune);
    QFETCH(int, reads);
    QFETCH(int, found);

    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    TuneReadTally *tally = controller.tuneReads();
    // Waits until every written line is logged, one entry per line feed, before tune mode starts.
    if (!beforeTune.isEmpty()) {
        QVERIFY(pty.write(beforeTune));
        QTRY_COMPARE(controller.devOutput().size(), beforeTune.count('\n'));
    }
    // Switching tune mode on clears the tally, so nothing before it is counted.
    controller.setTuneMode(true);
    QCOMPARE(tally->reads(), 0);
    if (!inTune.isEmpty()) {
        // One write, so that the controller reads it as one chunk.
        QVERIFY(pty.write(inTune));
        // Counts are checked only after the controller has logged every line of the write.
        QTRY_COMPARE(controller.devOutput().size(), beforeTune.count('\n') + inTune.count('\n'));
    }
    QCOMPARE(tally->reads(), reads);
    QCOMPARE(tally->found(), found);
    // With fewer reads than the window of 50, the recent counts equal the totals.
    QCOMPARE(tally->recentReads(), reads);
    QCOMPARE(tally->recentFound(), found);

    // Every press of the button starts afresh, off as well as on.
    QSignalSpy readsSpy(tally, &TuneReadTally::readsChanged);
    // Switching off also clears the tally; readsChanged fires only if there were reads to clear.
    controller.setTuneMode(false);
    QCOMPARE(tally->reads(), 0);
    QCOMPARE(tally->found(), 0);
    QCOMPARE(readsSpy.count(), reads > 0 ? 1 : 0);
    // Out of tune mode a result still sets the tag state but is not tallied.
    QVERIFY(pty.write("TagFound\n"));
    QTRY_VERIFY(controller.rfidTagRead());
    QCOMPARE(tally->reads(), 0);
}

void TestFirmDiagController::tuneReadRateOverNewest()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    TuneReadTally *tally = controller.tuneReads();
    // The recent counts cover the newest 50 reads.
    QCOMPARE(tally->window(), 50);
    controller.setTuneMode(true);

    // 20 failed reads, then 45 found ones: the newest 50 hold 45 found.
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += "RFID read: TagFail no tag in field\r\n";
    for (int i = 0; i < 45; ++i)
        text += "RFID read: TagFound EPC 1\r\n";
    QVERIFY(pty.write(text));
    // 20 fails plus 45 found make 65 reads; the window of 50 holds the last 5 fails and all 45
    // found.
    QTRY_COMPARE(tally->reads(), 65);
    QCOMPARE(tally->found(), 45);
    QCOMPARE(tally->recentReads(), 50);
    QCOMPARE(tally->recentFound(), 45);
    QSignalSpy recentSpy(tally, &TuneReadTally::recentFoundChanged);
    // Ten more failures: the window now starts with the found reads' sixth.
    QVERIFY(pty.write(QByteArray("RFID read: TagFail\r\n").repeated(10)));
    // Now 20, 45, 10: the newest 50 are the last 40 found and the 10 new fails, so recentFound is
    // 40.
    QTRY_COMPARE(tally->reads(), 75);
    QCOMPARE(tally->recentReads(), 50);
    QCOMPARE(tally->recentFound(), 40);
    QVERIFY(recentSpy.count() >= 1);
    QCOMPARE(recentSpy.constLast().at(0).toInt(), 40);

    // 50 more found reads push every failure out of the window.
    QVERIFY(pty.write(QByteArray("TagFound\n").repeated(50)));
    // 75 plus 50 makes 125 reads and 45 plus 50 makes 95 found; the window now holds only found
    // reads.
    QTRY_COMPARE(tally->reads(), 125);
    QCOMPARE(tally->found(), 95);
    QCOMPARE(tally->recentFound(), 50);

    // Switching on while already on still clears both totals and the window.
    controller.setTuneMode(true);
    QCOMPARE(tally->reads(), 0);
    QCOMPARE(tally->recentReads(), 0);
    QCOMPARE(tally->recentFound(), 0);
    // The next read starts a fresh window: one read, none found.
    QVERIFY(pty.write("TagFail\n"));
    QTRY_COMPARE(tally->reads(), 1);
    QCOMPARE(tally->recentFound(), 0);
}

void TestFirmDiagController::tuneModeWithoutBridge()
{
    // No one owns the bridge's name on this bus yet.
    QTest::ignoreMessage(QtDebugMsg, "FIRMDiagController::FIRMDiagController(QObject*) M4 Interface Not Valid");
    TestController controller(missingDevice);
    QCOMPARE(controller.tuneMode(), false);
    // Sets the tag state before tune mode is switched, to see which parts of it the switch clears.
    controller.feed(QStringLiteral("TagFound\n"));

    QSignalSpy tuneSpy(&controller, &FIRMDiagController::tuneModeChanged);
    QSignalSpy statusSpy(&controller, &FIRMDiagController::devNodeOutputStringChanged);
    controller.setTuneMode(true);
    QCOMPARE(controller.tuneMode(), true);
    // The switch clears the status text but leaves rfidTagRead as it was, and announces the status
    // once.
    QCOMPARE(controller.devNodeOutputString(), QString());
    QCOMPARE(controller.rfidTagRead(), true);
    QCOMPARE(tuneSpy.count(), 1);
    QCOMPARE(statusSpy.count(), 1);

    controller.setTuneMode(false);
    QCOMPARE(controller.tuneMode(), false);
    QCOMPARE(tuneSpy.count(), 2);
    QCOMPARE(tuneSpy.constLast().at(0).toBool(), false);
}

void TestFirmDiagController::tuneModeSentToBridge()
{
    // The fake bridge must own the name before construction so the interface is found valid.
    QVERIFY(startBridge());
    QTest::ignoreMessage(QtDebugMsg, "FIRMDiagController::FIRMDiagController(QObject*) M4 Interface Valid");
    TestController controller(missingDevice);
    // Every start switches tune mode off.
    QCOMPARE(bridgeCalls(), QStringList{"sendMCCMessage 1 96 0"});

    controller.feed(QStringLiteral("TagFail\n"));
    QSignalSpy tuneSpy(&controller, &FIRMDiagController::tuneModeChanged);
    QSignalSpy statusSpy(&controller, &FIRMDiagController::devNodeOutputStringChanged);
    QSignalSpy tagSpy(&controller, &FIRMDiagController::rfidTagReadChanged);

    // Each press reaches the bridge, the repeated "on" as well, after the "off" sent at
    // construction.
    controller.setTuneMode(true);
    controller.setTuneMode(true);
    controller.setTuneMode(false);
    QCOMPARE(bridgeCalls(), (QStringList{"sendMCCMessage 1 96 0", "sendMCCMessage 1 96 1", "sendMCCMessage 1 96 1",
                                         "sendMCCMessage 1 96 0"}));
    // Announced on every call, also when the flag did not change.
    QCOMPARE(tuneSpy.count(), 3);
    QCOMPARE(tuneSpy.at(1).at(0).toBool(), true);
    QCOMPARE(statusSpy.count(), 3);
    QCOMPARE(controller.devNodeOutputString(), QString());
    // The tune switch announces the status text but never the tag flag.
    QCOMPARE(tagSpy.count(), 0);
}

void TestFirmDiagController::setTuneModeWritesOnlyTheFlag()
{
    // The bridge from the previous test may still run; the pattern matches either interface
    // message the constructor prints.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("M4 Interface")));
    TestController controller(missingDevice);
    // Taken after construction, so the start-up call is already in the log and only later calls
    // would change the count.
    const int calls = bridgeCalls().size();
    QSignalSpy tuneSpy(&controller, &FIRMDiagController::tuneModeChanged);

    // set_tuneMode returns true only when the flag changes, so the second identical call returns
    // false and does not signal.
    QCOMPARE(controller.set_tuneMode(true), true);
    QCOMPARE(controller.set_tuneMode(true), false);
    // The property write goes through the writable tuneMode property and signals the change to
    // false.
    QVERIFY(controller.setProperty("tuneMode", false));
    QCOMPARE(controller.tuneMode(), false);
    QCOMPARE(tuneSpy.count(), 2);
    QCOMPARE(tuneSpy.at(0).at(0).toBool(), true);
    QCOMPARE(tuneSpy.at(1).at(0).toBool(), false);
    // Nothing reaches the firmware.
    QCOMPARE(bridgeCalls().size(), calls);
}

void TestFirmDiagController::openErrorEntry_data()
{
    QTest::addColumn<bool>("firmwareDevice");
    QTest::newRow("the firmware's device") << true;
    QTest::newRow("a missing path") << false;
}

void TestFirmDiagController::openErrorEntry()
{
    QFETCH(bool, firmwareDevice);
    std::unique_ptr<FIRMDiagController> controller;
    QString path = missingDevice;
    if (firmwareDevice) {
        // The default constructor opens this device path; on a machine that has it the error entry
        // cannot occur.
        path = QStringLiteral("/dev/ttyRPMSG32");
        if (QFile::exists(path))
            QSKIP("this machine has /dev/ttyRPMSG32");
        controller.reset(new FIRMDiagController);
    } else {
        controller.reset(new TestController(path));
    }
    // The only entry is the open error, naming the path that failed.
    QCOMPARE(messagesOf(controller->devOutput()), QStringList{QStringLiteral("Error opening dev node: ") + path});
    QCOMPARE(controller->rfidTagRead(), false);
    QCOMPARE(controller->devNodeOutputString(), QString());
}

void TestFirmDiagController::readsPseudoTerminal()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    // An opened device with nothing written leaves the log empty: no error entry.
    QVERIFY(controller.devOutput().isEmpty());
    QSignalSpy logSpy(&controller, &FIRMDiagController::devOutputChanged);

    QVERIFY(pty.write("a\r\nb\r\n"));
    QTRY_COMPARE(messagesOf(controller.devOutput()), (QStringList{"a\r", "b\r"}));

    // A NUL ends its piece; the text after it goes on.
    QVERIFY(pty.write(QByteArray("x\0y\nz\n", 6)));
    // Two earlier entries plus "x", "y" and "z" make five.
    QTRY_COMPARE(messagesOf(controller.devOutput()).size(), 5);
    QCOMPARE(messagesOf(controller.devOutput()).mid(2), (QStringList{"x", "y", "z"}));

    // Multi-byte text arrives intact, and tag results are recognised from the device.
    QVERIFY(pty.write("RFID \xc3\xa9tiquette TagFound\n"));
    QTRY_VERIFY(controller.rfidTagRead());
    QCOMPARE(messagesOf(controller.devOutput()).constLast(), QStringLiteral("RFID \u00e9tiquette TagFound"));
    QCOMPARE(controller.devNodeOutputString(), QStringLiteral("Read SUCCESS"));
    // One announcement per chunk read, none for activations with nothing to read.
    QCOMPARE(logSpy.count(), 3);
}

void TestFirmDiagController::farEndClosingStopsReading()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    // The unterminated tail is logged once the device goes quiet, so two entries are expected
    // before the hang-up.
    QVERIFY(pty.write("last words\nunterminated"));
    QTRY_COMPARE(messagesOf(controller.devOutput()).size(), 2);

    // Closing the master hangs up the slave the controller reads, which it logs as "Dev node
    // closed" with the path.
    pty.closeMaster();
    const QStringList expected{"last words", "unterminated", QStringLiteral("Dev node closed: ") + pty.path()};
    QTRY_COMPARE(messagesOf(controller.devOutput()), expected);

    // The hung-up device is no longer watched: no more entries, and the event loop idles.
    QSignalSpy logSpy(&controller, &FIRMDiagController::devOutputChanged);
    // Under 0.25 s of CPU in a 500 ms wait shows the closed descriptor is not polled in a loop.
    const double before = cpuSeconds();
    QVERIFY(!logSpy.wait(500));
    QVERIFY2(cpuSeconds() - before < 0.25, "the event loop keeps waking for the closed device");
    // Even a direct read request after the hang-up adds no entry and no announcement.
    controller.readNow();
    QCOMPARE(logSpy.count(), 0);
    QCOMPARE(messagesOf(controller.devOutput()), expected);
}

void TestFirmDiagController::deviceOpenedReadOnlyNonBlocking()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    // The new descriptor is found as the one absent before construction whose link points at the
    // slave's path.
    const QStringList before = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System);
    TestController controller(pty.path());
    const QStringList after = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System);
    QStringList opened;
    for (const QString &fd : after) {
        if (!before.contains(fd) && QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd) == pty.path())
            opened << fd;
    }
    // Exactly one descriptor to the device; with O_CLOEXEC in the mask, the comparison also
    // requires that flag to be clear.
    QCOMPARE(opened.size(), 1);
    // A blocking read would stall the screen whenever the firmware is quiet.
    QCOMPARE(openFlags(opened.constFirst().toInt()) & (O_ACCMODE | O_NONBLOCK | O_CLOEXEC), O_RDONLY | O_NONBLOCK);
}

void TestFirmDiagController::descriptorClosedAtDestruction()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    const int before = openDescriptors();
    auto controller = std::make_unique<TestController>(pty.path());
    // Construction opens exactly one descriptor, and destruction closes it.
    QCOMPARE(openDescriptors(), before + 1);
    controller.reset();
    QCOMPARE(openDescriptors(), before);
}

// Writes through the pseudo-terminal without blocking, letting the controller read
// whenever the terminal is full, as the event loop would.
static void writeReading(TestPty &pty, TestController &controller, const QByteArray &bytes)
{
    // Once the master is non-blocking, a full terminal makes write return at once instead of
    // waiting for a reader that runs on this same thread.
    fcntl(pty.master(), F_SETFL, fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
    int at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(pty.master(), bytes.constData() + at, size_t(bytes.size() - at));
        if (n > 0)
            at += int(n);
        // The controller drains the slave after every write attempt, so space frees up for the
        // next one.
        controller.readNow();
    }
    // A last read picks up whatever the final write left.
    controller.readNow();
}

void TestFirmDiagController::lineCutByReadsIsOneEntry()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    controller.setTuneMode(true);

    // A tag result cut in half, the halves 30 ms apart with the event loop running.
    QVERIFY(pty.write("RFID read 3: Tag"));
    QTest::qWait(30);
    // After 30 ms the first half is still held, since an incomplete line is not logged while more
    // may follow.
    QVERIFY(controller.devOutput().isEmpty());
    // The trailing "idle " is held until its line feed arrives with "chatter\r\n".
    QVERIFY(pty.write("Found EPC 3000\r\nidle "));
    QTRY_COMPARE(messagesOf(controller.devOutput()), QStringList{"RFID read 3: TagFound EPC 3000\r"});
    QVERIFY(controller.rfidTagRead());
    QCOMPARE(controller.devNodeOutputString(), QStringLiteral("Read SUCCESS"));
    QVERIFY(pty.write("chatter\r\n"));
    QTRY_COMPARE(messagesOf(controller.devOutput()).size(), 2);
    QCOMPARE(messagesOf(controller.devOutput()).constLast(), QStringLiteral("idle chatter\r"));

    // A character cut between reads arrives whole.
    QVERIFY(pty.write("\xc3"));
    QTest::qWait(30);
    // The two UTF-8 bytes of é arrive in separate reads and must still decode to one character.
    QVERIFY(pty.write("\xa9t\xc3\xa9\n"));
    QTRY_COMPARE(messagesOf(controller.devOutput()).constLast(), QStringLiteral("\u00e9t\u00e9"));
}

void TestFirmDiagController::nulEndsItsPiece()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    QVERIFY(pty.write("RFID read 3: TagFound EPC 3000\r\n"));
    QTRY_VERIFY(controller.rfidTagRead());

    // The failed read after the junk is not lost: the tile turns red.
    QVERIFY(pty.write(QByteArray("junk\0\r\nRFID read 4: TagFail no tag in field\r\n", 44)));
    // The NUL ends "junk", the "\r" after it becomes its own entry, and the fail line is the
    // newest, so the status turns to failure.
    QTRY_COMPARE(controller.devNodeOutputString(), QStringLiteral("Read FAILED"));
    QVERIFY(!controller.rfidTagRead());
    QCOMPARE(messagesOf(controller.devOutput()).mid(1),
             (QStringList{"junk", "\r", "RFID read 4: TagFail no tag in field\r"}));
}

void TestFirmDiagController::unterminatedLineLoggedOnceWhenQuiet()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    QSignalSpy logSpy(&controller, &FIRMDiagController::devOutputChanged);
    QVERIFY(pty.write("boot> "));
    // A prompt with no line feed is logged once the device falls quiet.
    QTRY_COMPARE(messagesOf(controller.devOutput()), QStringList{"boot> "});
    QTest::qWait(300);
    QCOMPARE(messagesOf(controller.devOutput()), QStringList{"boot> "});
    // It is logged once, with one announcement, not again on later quiet spells.
    QCOMPARE(logSpy.count(), 1);

    // What follows later is a line of its own.
    QVERIFY(pty.write("ok\n"));
    QTRY_COMPARE(messagesOf(controller.devOutput()), (QStringList{"boot> ", "ok"}));
}

void TestFirmDiagController::floodWithoutLineFeedsIsCut()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    // Longest line kept; anything past it is dropped and the cut note appended.
    const int bound = FirmwareLineReader::maxLineBytes;
    for (int flood = 0; flood < 3; ++flood) {
        // A TagFound near the start of a runaway line is still seen in the cut entry.
        writeReading(pty, controller, "TagFound " + QByteArray(512 * 1024, 'x'));
        writeReading(pty, controller, "\nafter\n");
    }
    const QStringList messages = messagesOf(controller.devOutput());
    // Each of the three floods gives one cut entry and one "after", six in all.
    QCOMPARE(messages.size(), 6);
    for (int i = 0; i < 6; i += 2) {
        // "TagFound " is 9 characters, so bound - 9 x's fill the entry to exactly the bound before
        // the note.
        QCOMPARE(messages.at(i), QStringLiteral("TagFound ") + QString(bound - 9, QLatin1Char('x'))
                                     + FirmwareLineReader::cutNote());
        QCOMPARE(messages.at(i + 1), QStringLiteral("after"));
    }

    // Cut at a whole character, and said so.
    writeReading(pty, controller, QByteArray(bound - 1, 'y') + "\xc3\xa9" + QByteArray(10, 'z') + "\n");
    QCOMPARE(messagesOf(controller.devOutput()).constLast(),
             QString(bound - 1, QLatin1Char('y')) + FirmwareLineReader::cutNote());
}

void TestFirmDiagController::silentBridgeDoesNotFreeze()
{
    // The shared bridge is replaced by one that does not answer, with a fresh call log.
    m_bridge.kill();
    m_bridge.waitForFinished();
    QFile::remove(m_bridgeLog);
    QProcess silent;
    silent.start(QStringLiteral("/usr/bin/python3"), {qEnvironmentVariable("QA_TEST_SUPPORT") + QStringLiteral("/fake_m4bridge.py"),
                                                      m_bridgeLog, QStringLiteral("--silent")});
    // Waits only for the first output line, not for "ready".
    QVERIFY(silent.waitForStarted() && silent.waitForReadyRead(10000));

    QStringList lines;
    // A lambda passed as a QtMessageHandler must have no captures to convert to a function
    // pointer, so the list is reached through a static.
    static QStringList *captured = nullptr;
    captured = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        *captured << text;
    });
    QElapsedTimer clock;
    clock.start();
    {
        // Far from DBus's own 25 s per call: start-up and three presses of the button.
        TestController controller(missingDevice);
        // Three presses on top of the start-up call, each going to the silent bridge.
        for (bool tune : {true, false, true})
            controller.setTuneMode(tune);
        QCOMPARE(controller.tuneMode(), true);
    }
    // Measured after the block, so the controller's destruction is included.
    const qint64 elapsed = clock.elapsed();
    qInstallMessageHandler(previous);
    // Had any call waited for DBus's 25 s default, this would fail; half of it is the bound.
    QVERIFY2(elapsed < 12500, qPrintable(QString::number(elapsed)));
    // Exactly one warning that the bridge did not take a call, despite four calls.
    QCOMPARE(lines.filter(QStringLiteral("co-processor bridge did not take")).size(), 1);
    // The interface is still found valid, since the silent bridge owns the name.
    QCOMPARE(lines.filter(QStringLiteral("M4 Interface Valid")).size(), 1);
    // Every call reached the bridge: the off at start and the three presses.
    QTRY_COMPARE(bridgeCalls(), (QStringList{"sendMCCMessage 1 96 0", "sendMCCMessage 1 96 1", "sendMCCMessage 1 96 0",
                                             "sendMCCMessage 1 96 1"}));
    // The silent bridge stays down; nothing after this needs a bridge.
    silent.kill();
    silent.waitForFinished();
}

// Creates a QCoreApplication for the event loop and runs the slots in order; the moc include is
// needed because the test class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestFirmDiagController)
#include "tst_firmdiagcontroller.moc"
