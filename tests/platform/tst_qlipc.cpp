// QLIPC against a fake co-processor bridge on a private bus, and with no bus at all.
#include "qlipc.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Operation = std::function<void(QLIPC &)>;

// A started fake bridge that is stopped again when the test step ends.
struct BridgeProcess : QProcess
{
    ~BridgeProcess() override
    {
        kill();
        waitForFinished(5000);
    }
};

// A report that an earlier test's bridge sent may still arrive late on the shared
// connection, so wait for the expected value rather than taking the first report.
static bool reportArrives(QSignalSpy &reports, bool open)
{
    for (int waited = 0; waited < 5000; waited += 50) {
        for (const QList<QVariant> &report : qAsConst(reports)) {
            if (report.at(0).toBool() == open) {
                reports.clear();
                return true;
            }
        }
        reports.wait(50);
    }
    return false;
}

static QStringList capturedMessages;
static void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}
Q_DECLARE_METATYPE(Operation)

class TestQLIPC : public QObject
{
    Q_OBJECT
private slots:
    void operationsSendTheirCodes_data();
    void operationsSendTheirCodes();
    void coverQueryBringsACoverReport();
    void coverReportBecomesSignal();
    void coverReportsOnlyFromTheBridge();
    void coverReportsFollowTheBridgesOwner();
    void strangersFloodWithoutOwnerQuestions();
    void cutterCoverAsksTheBridge();
    void missingServiceReturnsPromptly();
    void silentBridgeReturnsWithinTimeout();
    void callMarginFromApplication();
    void cutterCycleAnswer_data();
    void cutterCycleAnswer();
    void withoutBus();

private:
    bool startBridge(QProcess &bridge, const QStringList &options = {});
    QStringList calls() const;
    static void fakeCoverReport(QDBusConnection &connection, bool open);
    static bool waitForNoOwner();

    void clearCalls();

    QTemporaryDir m_dir;
};

bool TestQLIPC::startBridge(QProcess &bridge, const QStringList &options)
{
    // A bridge of the test before may still hold the name: the new one would only queue
    // for it, say "ready", and send reports the bus does not yet name it the owner of.
    if (!waitForNoOwner())
        return false;
    bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bridge.start(QStringLiteral("/usr/bin/python3"),
                 QStringList { QStringLiteral(FAKE_BRIDGE), m_dir.filePath(QStringLiteral("calls")) } + options);
    if (!bridge.waitForReadyRead(10000))
        return false;
    return bridge.readLine().trimmed() == "ready";
}

QStringList TestQLIPC::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestQLIPC::clearCalls()
{
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
}

void TestQLIPC::operationsSendTheirCodes_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("call");
    QTest::newRow("solenoid1") << Operation(&QLIPC::solenoid1) << "sendMCCMessage 2 41 1";
    QTest::newRow("solenoid2") << Operation(&QLIPC::solenoid2) << "sendMCCMessage 2 42 1";
    QTest::newRow("solenoid3") << Operation(&QLIPC::solenoid3) << "sendMCCMessage 2 43 1";
    QTest::newRow("solenoid4") << Operation(&QLIPC::solenoid4) << "sendMCCMessage 2 44 1";
    QTest::newRow("resetSolenoid1") << Operation(&QLIPC::resetSolenoid1) << "sendMCCMessage 2 41 0";
    QTest::newRow("resetSolenoid2") << Operation(&QLIPC::resetSolenoid2) << "sendMCCMessage 2 42 0";
    QTest::newRow("resetSolenoid3") << Operation(&QLIPC::resetSolenoid3) << "sendMCCMessage 2 43 0";
    QTest::newRow("resetSolenoid4") << Operation(&QLIPC::resetSolenoid4) << "sendMCCMessage 2 44 0";
    QTest::newRow("cycleCutter") << Operation(&QLIPC::cycleCutter) << "sendMCCMessage 2 50 1";
    QTest::newRow("calibrateTach") << Operation(&QLIPC::calibrateTach) << "sendMCCMessage 2 60 1";
    QTest::newRow("calibrateSupply") << Operation(&QLIPC::calibrateSupply) << "sendMCCMessage 2 61 1";
    QTest::newRow("cover query") << Operation([](QLIPC &ipc) { ipc.sendMCCMessage(2, 57, 1); }) << "sendMCCMessage 2 57 1";
    QTest::newRow("large value") << Operation([](QLIPC &ipc) { ipc.sendMCCMessage(1, 96, Q_UINT64_C(0x1234567890)); })
                                 << "sendMCCMessage 1 96 78187493520";
}

void TestQLIPC::operationsSendTheirCodes()
{
    QFETCH(Operation, operation);
    QFETCH(QString, call);
    clearCalls();
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge));
    QLIPC ipc;
    operation(ipc);
    // The call is synchronous: the bridge has recorded it when it returns.
    QCOMPARE(calls(), QStringList { call });
}

// The first report answers the query sent right after construction; it is not lost
// while the bridge's owner is looked up.
void TestQLIPC::coverQueryBringsACoverReport()
{
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge, { QStringLiteral("--cover-open") }));
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    ipc.sendMCCMessage(2, 57, 1);
    QVERIFY(reportArrives(reports, true));
}

void TestQLIPC::coverReportBecomesSignal()
{
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge));
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    for (bool open : { true, false }) {
        QDBusMessage set = QDBusMessage::createMethodCall(QString::fromLatin1(QLIPCCodes::busName), QStringLiteral("/"),
                                                          QStringLiteral("local.FakeBridgeControl"), QStringLiteral("setCover"));
        set << open;
        QDBusConnection::systemBus().call(set);
        QVERIFY(reportArrives(reports, open));
    }
}

// Another program on the bus sends a signal that looks just like the bridge's report.
void TestQLIPC::fakeCoverReport(QDBusConnection &connection, bool open)
{
    QDBusMessage report = QDBusMessage::createSignal(QStringLiteral("/"), QStringLiteral("local.IQLIPCM4"),
                                                     QStringLiteral("M4CutterCover"));
    report << open;
    QVERIFY(connection.send(report));
    connection.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
}

bool TestQLIPC::waitForNoOwner()
{
    for (int waited = 0; waited < 5000; waited += 50) {
        if (!QDBusConnection::systemBus().interface()->isServiceRegistered(QString::fromLatin1(QLIPCCodes::busName)))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestQLIPC::coverReportsOnlyFromTheBridge()
{
    QDBusConnection faker = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                                                          QStringLiteral("faker"));
    QVERIFY(faker.isConnected());
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge));
    capturedMessages.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    for (int i = 0; i < 3; ++i)
        fakeCoverReport(faker, true);
    QTest::qWait(300);
    QCOMPARE(reports.count(), 0);

    // The bridge's own reports still count, and a fake after them changes nothing.
    ipc.sendMCCMessage(2, 57, 1);
    QVERIFY(reportArrives(reports, false));
    fakeCoverReport(faker, true);
    QTest::qWait(300);
    qInstallMessageHandler(previous);
    QCOMPARE(reports.count(), 0);
    // One log line per run of fakes, not one per fake.
    QCOMPARE(capturedMessages.filter(QStringLiteral("ignored, not from the co-processor bridge")).size(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("faker"));
}

void TestQLIPC::coverReportsFollowTheBridgesOwner()
{
    QDBusConnection faker = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                                                          QStringLiteral("faker"));
    QVERIFY(faker.isConnected());
    auto *first = new BridgeProcess;
    QVERIFY(startBridge(*first));
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    delete first;
    QVERIFY(waitForNoOwner());

    // No bridge: nobody's report counts.
    fakeCoverReport(faker, true);
    QTest::qWait(300);
    QCOMPARE(reports.count(), 0);

    // A new bridge takes the name: its reports count, the faker's still do not.
    BridgeProcess second;
    QVERIFY(startBridge(second, { QStringLiteral("--cover-open") }));
    ipc.sendMCCMessage(2, 57, 1);
    QVERIFY(reportArrives(reports, true));
    fakeCoverReport(faker, false);
    QTest::qWait(300);
    QCOMPARE(reports.count(), 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("faker"));
}

// Watches the bus for GetNameOwner questions about the bridge: dbus-monitor writes what it
// sees, unbuffered, to a file.
struct OwnerQuestionMonitor : QProcess
{
    ~OwnerQuestionMonitor() override
    {
        terminate();
        waitForFinished(5000);
    }

    bool start(QDBusConnection &asker, const QString &logPath)
    {
        m_logPath = logPath;
        setStandardOutputFile(logPath);
        setProcessChannelMode(QProcess::MergedChannels);
        QProcess::start(QStringLiteral("stdbuf"),
                        { QStringLiteral("-o0"), QStringLiteral("dbus-monitor"), QStringLiteral("--address"),
                          qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                          QStringLiteral("type='method_call',interface='org.freedesktop.DBus',member='GetNameOwner'") });
        if (!waitForStarted(5000))
            return false;
        // Listening once it shows a question of our own.
        for (int waited = 0; waited < 5000; waited += 100) {
            QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("GetNameOwner"));
            ask << QStringLiteral("org.freedesktop.DBus");
            asker.call(ask);
            QTest::qWait(100);
            if (seen().contains("sender=" + asker.baseService().toLatin1() + " "))
                return true;
        }
        return false;
    }

    QByteArray seen() const
    {
        QFile log(m_logPath);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Questions about the bridge's name that the given connection asked.
    int questionsFrom(const QString &sender) const
    {
        int count = 0;
        const QList<QByteArray> lines = seen().split('\n');
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines.at(i).contains("sender=" + sender.toLatin1() + " ") && lines.at(i).contains("member=GetNameOwner")
                && lines.at(i + 1).contains(QLIPCCodes::busName))
                ++count;
        }
        return count;
    }

    QString m_logPath;
};

// Reports from other programs are refused from the owner the watcher knows: two of them
// alternating ask the bus at most once each, and never make the station wait.
void TestQLIPC::strangersFloodWithoutOwnerQuestions()
{
    QDBusConnection first = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                                                          QStringLiteral("stranger1"));
    QDBusConnection second = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                                                           QStringLiteral("stranger2"));
    QVERIFY(first.isConnected() && second.isConnected());
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge));
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    // The owner as known at start.
    ipc.sendMCCMessage(2, 57, 1);
    QVERIFY(reportArrives(reports, false));

    OwnerQuestionMonitor monitor;
    QVERIFY2(monitor.start(first, m_dir.filePath(QStringLiteral("monitor"))), monitor.seen().constData());
    for (int i = 0; i < 200; ++i) {
        QDBusMessage report = QDBusMessage::createSignal(QStringLiteral("/"), QStringLiteral("local.IQLIPCM4"),
                                                         QStringLiteral("M4CutterCover"));
        report << true;
        QVERIFY((i % 2 ? second : first).send(report));
        if (i % 20 == 0)
            QCoreApplication::processEvents();
    }
    fakeCoverReport(first, true);
    fakeCoverReport(second, true);
    QTest::qWait(500);
    QCOMPARE(reports.count(), 0);
    QVERIFY2(monitor.questionsFrom(QDBusConnection::systemBus().baseService()) <= 2, monitor.seen().constData());

    // The bridge's own reports still count.
    ipc.sendMCCMessage(2, 57, 1);
    QVERIFY(reportArrives(reports, false));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger2"));
}

void TestQLIPC::cutterCoverAsksTheBridge()
{
    for (bool open : { true, false }) {
        clearCalls();
        BridgeProcess bridge;
        QVERIFY(startBridge(bridge, open ? QStringList { QStringLiteral("--cover-open") } : QStringList()));
        QLIPC ipc;
        QCOMPARE(ipc.cutterCover(), open);
        QCOMPARE(calls(), QStringList { QStringLiteral("cutterCover") });
    }
}

void TestQLIPC::missingServiceReturnsPromptly()
{
    QLIPC ipc;
    capturedMessages.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    ipc.cycleCutter();
    ipc.solenoid1();
    const bool cover = ipc.cutterCover();
    qInstallMessageHandler(previous);
    QCOMPARE(cover, false);
    // One line for the outage, not one per call.
    QCOMPARE(capturedMessages.size(), 1);
    QVERIFY2(capturedMessages.first().contains(QLatin1String("not reachable")), qPrintable(capturedMessages.first()));
    // The bus itself answered "no such service"; the call did not run out its time.
    QVERIFY2(!capturedMessages.first().contains(QLatin1String("Did not receive a reply")),
             qPrintable(capturedMessages.first()));
}

void TestQLIPC::silentBridgeReturnsWithinTimeout()
{
    // The bridge answers the cover 20 s late, inside DBus's own 25 s default: only the
    // 300 ms limit makes the call give up without its answer (no clock needed).
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge, { QStringLiteral("--cover-open"), QStringLiteral("--delay"), QStringLiteral("20000") }));
    QLIPC ipc;
    ipc.cycleCutter();
    QCOMPARE(ipc.cutterCover(), false);
    QCOMPARE(calls().filter(QStringLiteral("sendMCCMessage 2 50 1")).size(), 1);
}

void TestQLIPC::callMarginFromApplication()
{
    // Tests run under emulation give the bridge more time through the application object.
    // The bridge answers 1.5 s late: past the 300 ms default, well inside the 20 s the
    // application allows, so only the application's margin brings the answer (no clock).
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge, { QStringLiteral("--cover-open"), QStringLiteral("--delay"), QStringLiteral("1500") }));
    qApp->setProperty("qlipcCallTimeoutMs", 20000);
    QLIPC patient;
    qApp->setProperty("qlipcCallTimeoutMs", QVariant());
    QCOMPARE(patient.cutterCover(), true);
}

void TestQLIPC::cutterCycleAnswer_data()
{
    QTest::addColumn<QStringList>("bridgeOptions");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("taken") << QStringList() << true;
    QTest::newRow("refused, cover open") << QStringList { QStringLiteral("--cover-open") } << false;
    QTest::newRow("bridge hangs") << QStringList { QStringLiteral("--silent") } << false;
}

// A refused cycle is no cycle: the caller hears the co-processor's answer.
void TestQLIPC::cutterCycleAnswer()
{
    QFETCH(QStringList, bridgeOptions);
    QFETCH(bool, accepted);
    BridgeProcess bridge;
    QVERIFY(startBridge(bridge, bridgeOptions));
    QLIPC ipc;
    QCOMPARE(ipc.cycleCutter(), accepted);
}

void TestQLIPC::withoutBus()
{
    if (QDBusConnection::systemBus().isConnected())
        QSKIP("run by the test entry that has no bus");
    QLIPC ipc;
    QSignalSpy reports(&ipc, &QLIPC::M4CutterCover);
    capturedMessages.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(ipc.sendMCCMessage(2, 57, 1), false);
    QCOMPARE(ipc.cutterCover(), false);
    qInstallMessageHandler(previous);
    // Without a bus no call is made at all, and the outage is said once.
    QCOMPARE(capturedMessages, QStringList{QStringLiteral("QLIPC: co-processor bridge not reachable, no system bus")});
    QCOMPARE(reports.count(), 0);
}

QTEST_GUILESS_MAIN(TestQLIPC)
#include "tst_qlipc.moc"
