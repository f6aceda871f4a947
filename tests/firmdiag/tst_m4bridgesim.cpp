// The simulated co-processor: its DBus interface and code table, its firmware text,
// and firmdiag's controller switching tune mode against it end to end.
#include "testcontroller.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TestM4BridgeSim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tuneModeEndToEnd_data();
    void tuneModeEndToEnd();
    void codeTable_data();
    void codeTable();
    void coverReports();
    void badOptions_data();
    void badOptions();

signals:
    // Target for the simulator's M4CutterCover signal on the system bus, so a QSignalSpy can count
    // cover reports.
    void coverReported(bool open);

private:
    bool startSim(const QStringList &extra);
    bool waitForOutput(const QString &text);
    QDBusMessage call(const QString &method, const QVariantList &args = {});

    // The simulator, started by startSim and stopped in cleanup if still running.
    QProcess m_sim;
    // All output of the current test row; it only grows, so a wait also finds text printed before
    // it began.
    QString m_output;
    // Path of the link the simulator makes while it runs.
    QString m_tty;
};

void TestM4BridgeSim::init()
{
    // Reset before each row so a wait cannot match the previous simulator's output.
    m_tty = QDir::tempPath() + QStringLiteral("/ttyRPMSG32");
    m_output.clear();
}

void TestM4BridgeSim::cleanup()
{
    // Only a still-running simulator is stopped; badOptions uses its own process.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        QVERIFY(m_sim.waitForFinished());
        // The link goes with the simulator.
        QVERIFY(!QFileInfo(m_tty).isSymLink());
    }
}

bool TestM4BridgeSim::startSim(const QStringList &extra)
{
    // Merged channels, so text the simulator writes to stderr counts as output too.
    m_sim.setProcessChannelMode(QProcess::MergedChannels);
    m_sim.start(qEnvironmentVariable("QA_M4BRIDGESIM"), QStringList{"--tty", m_tty} + extra);
    // Started means the line "on the system bus" was printed, so the tests make D-Bus calls only
    // after it.
    return m_sim.waitForStarted() && waitForOutput(QStringLiteral("on the system bus"));
}

bool TestM4BridgeSim::waitForOutput(const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    // One 10-second budget for the whole wait: each read waits only for the time left, e.g. 6000
    // ms after 4 s; false on timeout or when no more output comes.
    while (!m_output.contains(text)) {
        if (timer.elapsed() > 10000 || !m_sim.waitForReadyRead(10000 - int(timer.elapsed())))
            return false;
        m_output += QString::fromUtf8(m_sim.readAll());
    }
    return true;
}

QDBusMessage TestM4BridgeSim::call(const QString &method, const QVariantList &args)
{
    // Blocks up to 5 s; the reply may be an error, which codeTable checks by its type.
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("com.quenlar.qlipc.m4"), QStringLiteral("/"),
                                                          QStringLiteral("local.IQLIPCM4"), method);
    message.setArguments(args);
    return QDBusConnection::systemBus().call(message, QDBus::Block, 5000);
}

void TestM4BridgeSim::tuneModeEndToEnd_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("tagRead");
    QTest::addColumn<QString>("status");
    // --tag-result sets each read's outcome; the rows expect the status text and rfidTagRead() to
    // follow it.
    QTest::newRow("found") << "found" << true << "Read SUCCESS";
    QTest::newRow("fail") << "fail" << false << "Read FAILED";
}

void TestM4BridgeSim::tuneModeEndToEnd()
{
    QFETCH(QString, result);
    QFETCH(bool, tagRead);
    QFETCH(QString, status);
    QVERIFY(startSim({"--tag-interval", "20", "--chatter-interval", "0", "--tag-result", result}));
    QVERIFY(QFileInfo(m_tty).isSymLink());

    TestController controller(m_tty);
    // The simulator prints every sendMCCMessage call; group 1, code 96 with value 0 is expected
    // once the controller exists, before any tune mode is asked for.
    QVERIFY(waitForOutput(QStringLiteral("sendMCCMessage(1, 96, 0): RFID tune mode off -> true")));
    controller.setTuneMode(true);
    QVERIFY(waitForOutput(QStringLiteral("sendMCCMessage(1, 96, 1): RFID tune mode on -> true")));
    QTRY_COMPARE(controller.devNodeOutputString(), status);
    QCOMPARE(controller.rfidTagRead(), tagRead);
    // Exactly one log entry reports tune mode on.
    QVERIFY(controller.devOutput().filter(QStringLiteral(" : RFID tune mode on\r")).size() == 1);

    // Tune mode off stops the results.
    controller.setTuneMode(false);
    QTRY_VERIFY(controller.devOutput().constLast().endsWith(QLatin1String(" : RFID tune mode off\r")));
    QSignalSpy tagSpy(&controller, &FIRMDiagController::rfidTagReadChanged);
    // No rfidTagReadChanged within 300 ms of the switch off; wait() returns false on timeout.
    QVERIFY(!tagSpy.wait(300));
}

void TestM4BridgeSim::codeTable_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("code");
    QTest::addColumn<qulonglong>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("printed");

    // Each row: the message sent, whether the D-Bus reply is true, and what the simulator then
    // prints, e.g. "sendMCCMessage(7, 96, 1): unknown message group".
    QTest::newRow("solenoid 1 on") << 2 << 41 << 1ULL << true << "solenoid 1 energised";
    QTest::newRow("solenoid 4 off") << 2 << 44 << 0ULL << true << "solenoid 4 released";
    QTest::newRow("cutter cycle") << 2 << 50 << 1ULL << true << "cutter cycle 1";
    QTest::newRow("tach calibration") << 2 << 60 << 1ULL << true << "ribbon (tachometer) sensor calibration";
    QTest::newRow("supply calibration") << 2 << 61 << 1ULL << true << "supply sensor calibration";
    QTest::newRow("unknown code") << 2 << 99 << 1ULL << false << "unknown message, ignored";
    QTest::newRow("unknown firmware code") << 1 << 50 << 1ULL << false << "unknown message, ignored";
    QTest::newRow("unknown group") << 7 << 96 << 1ULL << false << "unknown message group";
    QTest::newRow("value out of range") << 1 << 96 << 5ULL << false << "value out of range";
}

void TestM4BridgeSim::codeTable()
{
    QFETCH(int, group);
    QFETCH(int, code);
    QFETCH(qulonglong, value);
    QFETCH(bool, accepted);
    QFETCH(QString, printed);
    QVERIFY(startSim({"--chatter-interval", "0"}));

    // qint32, qint32 and qulonglong give the D-Bus argument types int32, int32 and uint64.
    const QDBusMessage reply = call(QStringLiteral("sendMCCMessage"), {qint32(group), qint32(code), value});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(reply.arguments().value(0).toBool(), accepted);
    QVERIFY(waitForOutput(QStringLiteral("sendMCCMessage(%1, %2, %3): %4").arg(group).arg(code).arg(value).arg(printed)));
}

void TestM4BridgeSim::coverReports()
{
    QVERIFY(startSim({"--chatter-interval", "0"}));
    // Connected before any call, so the first report cannot be missed.
    QVERIFY(QDBusConnection::systemBus().connect(QStringLiteral("com.quenlar.qlipc.m4"), QStringLiteral("/"),
                                                 QStringLiteral("local.IQLIPCM4"), QStringLiteral("M4CutterCover"),
                                                 this, SIGNAL(coverReported(bool))));
    QSignalSpy reports(this, &TestM4BridgeSim::coverReported);

    // Group 2, code 57 is accepted and answered by a report that the cover is closed.
    QCOMPARE(call(QStringLiteral("sendMCCMessage"), {qint32(2), qint32(57), qulonglong(1)}).arguments().value(0).toBool(), true);
    QVERIFY(reports.wait());
    QCOMPARE(reports.takeFirst().at(0).toBool(), false);

    // The operator opens the cover: a report follows, and the cutter refuses to cycle.
    ::kill(pid_t(m_sim.processId()), SIGUSR1);
    QVERIFY(reports.wait());
    QCOMPARE(reports.takeFirst().at(0).toBool(), true);
    QCOMPARE(call(QStringLiteral("cutterCover")).arguments().value(0).toBool(), true);
    QCOMPARE(call(QStringLiteral("sendMCCMessage"), {qint32(2), qint32(50), qulonglong(1)}).arguments().value(0).toBool(), false);
    QVERIFY(waitForOutput(QStringLiteral("cutter cycle refused, the cover is open -> false")));
}

void TestM4BridgeSim::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: m4bridgesim --tty PATH";
    // Exit status 0 for help and 2 for each usage error, the message somewhere in the merged
    // output.
    QTest::newRow("unknown option") << QStringList{"--tty", "x", "--bogus"} << 2 << "unknown option --bogus";
    QTest::newRow("missing value") << QStringList{"--tty"} << 2 << "--tty needs a value";
    QTest::newRow("bad result") << QStringList{"--tty", "x", "--tag-result", "maybe"} << 2
                                << "--tag-result wants found, fail or mixed, not \"maybe\"";
    QTest::newRow("no tty") << QStringList{} << 2 << "--tty PATH is required";
}

void TestM4BridgeSim::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    // A process of its own, so m_sim stays idle and cleanup has nothing to stop.
    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(qEnvironmentVariable("QA_M4BRIDGESIM"), args);
    QVERIFY(sim.waitForFinished());
    QCOMPARE(sim.exitCode(), status);
    const QString output = QString::fromUtf8(sim.readAll());
    QVERIFY2(output.contains(message), qPrintable(output));
}

// The event loop still runs for QTRY, signal spies and D-Bus signals.
QTEST_GUILESS_MAIN(TestM4BridgeSim)
#include "tst_m4bridgesim.moc"
