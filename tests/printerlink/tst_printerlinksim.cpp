// The link against the simulated printer, end to end: each model, supply data, SET round
// trips, several requests in one write, and the simulator's failure modes.
#include "linktestsupport.h"
#include "serialcommunicationenums.h"
#include "../support/printersimprocess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace LinkTest;

using OperatorAction = std::function<void(SerialCommunication &)>;
// Registering the std::function alias as a metatype lets QTest carry it in a data column, so each
// row of operatorRequestsWithoutPrinter_data can hold a callable that performs one operator
// control on the link.
Q_DECLARE_METATYPE(OperatorAction)

namespace {

// The simulator's path comes only from the PRINTERSIM environment variable; an unset variable
// gives an empty path, which QFile::exists rejects in initTestCase.
QString simulatorPath()
{
    return qEnvironmentVariable("PRINTERSIM");
}

} // namespace

// Each slot starts its own simulator process and builds a fresh SerialCommunication, so no slot
// inherits another's printer state. Several slots change the running simulator's failure mode,
// either in-band with an ^XSIM message on the link or by running the simulator program a second
// time with --set-failure.
class TestPrinterLinkSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void models_data();
    void models();
    void setRoundTripsAndCommands();
    void noMileageFile();
    void statusFailureAndClearError();
    void failureModesAtRunTime();
    void droppedConnection();
    void outagesShowNotConnected_data();
    void outagesShowNotConnected();
    void slowAnswerArrivesLater();
    void operatorRequestsWithoutPrinter_data();
    void operatorRequestsWithoutPrinter();
    void simulatorGoesAway();
    void stationStartedBeforeDaemon();
    void commandLine_data();
    void commandLine();
};

void TestPrinterLinkSim::initTestCase()
{
    // Failing here stops the run before any slot, since every slot starts or calls the simulator
    // program.
    QVERIFY2(QFile::exists(simulatorPath()), "PRINTERSIM must name the printersim program");
    useFakePrograms();
}

void TestPrinterLinkSim::models_data()
{
    // Each row pairs the model name passed to the simulator with the serial-number prefix expected
    // back and whether that model reports a second ribbon.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("twoHeads");
    QTest::newRow("QuillonMax") << QStringLiteral("QuillonMax") << QStringLiteral("VKQM") << true;
    QTest::newRow("ZepraMax") << QStringLiteral("ZepraMax") << QStringLiteral("VKZM") << false;
    QTest::newRow("MardelMax") << QStringLiteral("MardelMax") << QStringLiteral("VKMM") << false;
}

void TestPrinterLinkSim::models()
{
    QFETCH(QString, model);
    QFETCH(QString, prefix);
    QFETCH(bool, twoHeads);

    PrinterSimProcess sim;
    // The simulator must be up before the link is built: no request is made here before status is
    // awaited, so the link has to ask on its own once constructed.
    QVERIFY(sim.start({ "--model", model }));
    SerialCommunication link;
    // CONFIG answers the identity, the status, every offset and the ship mark.
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    // QVERIFY2 prints the serial actually received, which shows which model answered when the
    // prefix is wrong.
    QVERIFY2(link.serialNumber().startsWith(prefix), qPrintable(link.serialNumber()));
    // The version must be three dotted numbers, a dash, a number, a dash, then "g" and exactly six
    // lower-case hex digits; upper-case hex fails.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+-\\d+-g[0-9a-f]{6}$"))
                .match(link.softwareVersion()).hasMatch());
    QVERIFY(!link.firmwareVersion().isEmpty());
    // Six upper-case hex pairs joined by colons; lower-case letters or dashes fail the match.
    QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$")).match(link.macId()).hasMatch());
    // Offsets are read by property name through the meta-object, so each string must match a
    // Q_PROPERTY name; an empty or non-numeric value fails toInt. The second-head offsets are
    // checked on single-head models too.
    for (const char *offset : { "horizontalOffset", "backstop", "gapOffset", "blackmarkOffset", "notchedOffset",
                                "heatOffset", "horizontalOffset2", "backstop2", "gapOffset2", "heatOffset2" }) {
        bool number = false;
        link.property(offset).toString().toInt(&number);
        QVERIFY2(number, offset);
    }
    // A fresh unit starts unshipped, and supply data stays null until SUPPLYINFORMATION is asked
    // for.
    QVERIFY(!link.isShipped());
    QVERIFY(link.supplyPercentage().isNull());

    // Attached after startup, the recorder logs only changes caused by the two requests below.
    SignalRecorder recorder(&link);
    link.getDeviceValue(SerialCommunicationEnums::SUPPLYINFORMATION);
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    // Waiting for the mileage entry assumes answers come back in request order, so by then the
    // supply answer has been applied too.
    QTRY_VERIFY(recorder.log.filter(QStringLiteral("printerMileage=")).size() == 1);
    const double supply = link.supplyPercentage().toDouble();
    QVERIFY(supply > 0 && supply <= 1);
    const double ribbon = link.ribbonPercentage().toDouble();
    QVERIFY(ribbon > 0 && ribbon <= 1);
    bool colour = false;
    link.supplyColor().toInt(&colour);
    QVERIFY(colour);
    QVERIFY(!link.ribbonSKU().isEmpty());
    // Single-head models must leave ribbon2SKU empty and emit no change whose entry contains
    // "ribbon2"; two-head models emit exactly four such changes.
    QCOMPARE(!link.ribbon2SKU().isEmpty(), twoHeads);
    QCOMPARE(recorder.log.filter(QStringLiteral("ribbon2")).size(), twoHeads ? 4 : 0);
    // A text such as "No Mileage File" converts to 0 and fails here.
    QVERIFY(link.printerMileage().toInt() > 0);
}

void TestPrinterLinkSim::setRoundTripsAndCommands()
{
    PrinterSimProcess sim;
    QVERIFY(sim.start({ "--model", "ZepraMax" }));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));

    SignalRecorder recorder(&link);
    // The recorder shows the defaults echoed back in a fixed order with backstop last, which is
    // why waiting for backstop alone is enough before comparing the whole log.
    link.setQADefaults();
    QTRY_COMPARE(link.backstop(), QStringLiteral("2938"));
    QCOMPARE(recorder.log, QStringList({ "blackmarkOffset=2500", "notchedOffset=2480", "gapOffset=4260",
                                         "heatOffset=0", "horizontalOffset=7", "backstop=2938" }));

    // Two requests in one write are answered one after the other.
    recorder.log.clear();
    // Both requests share one write; the SET's echo and the GET's answer each produce an entry,
    // and the same value logged twice shows every answer emits, not only changed ones.
    link.sendCommDeviceMessage("^XSET,SERIALNUMBER,VKZM99^XGET,SERIALNUMBER");
    QTRY_COMPARE(recorder.log.size(), 2);
    QCOMPARE(recorder.log, QStringList({ "serialNumber=VKZM99", "serialNumber=VKZM99" }));

    // The ship mark, and commands that are only acknowledged.
    link.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("1"));
    QTRY_VERIFY(link.isShipped());
    link.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("2"));
    // Ship value "2" sets the military flag and clears isShipped, so the two flags are not both
    // true.
    QTRY_VERIFY(link.isMilitaryShipped());
    QVERIFY(!link.isShipped());
    recorder.log.clear();
    // DATETIME, CALIBRATE and PRINTERRESET are only acknowledged; with answers kept in order, the
    // lone status entry after them shows the three left no property change and no error.
    link.setDeviceValue(SerialCommunicationEnums::DATETIME, QStringLiteral("12.12.2024-16:05:09"));
    link.setDeviceValue(SerialCommunicationEnums::CALIBRATE, QStringLiteral("1"));
    link.setDeviceValue(SerialCommunicationEnums::PRINTERRESET, QStringLiteral("1"));
    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    QTRY_COMPARE(recorder.log, QStringList { "status=1" });
    QVERIFY(link.error().isEmpty());
}

void TestPrinterLinkSim::noMileageFile()
{
    PrinterSimProcess sim;
    // The --mileage text replaces the simulator's mileage, and the link must pass it through as it
    // is rather than expect a number.
    QVERIFY(sim.start({ "--mileage", "No Mileage File" }));
    SerialCommunication link;
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.printerMileage(), QStringLiteral("No Mileage File"));
}

void TestPrinterLinkSim::statusFailureAndClearError()
{
    PrinterSimProcess sim;
    // The simulator reports status 7 until CLEARERROR arrives, after which the test expects 1
    // again.
    QVERIFY(sim.start({ "--model", "MardelMax", "--failure", "status=7" }));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("7"));
    // No separate STATUS request follows, so the status update has to come from the clear itself.
    link.setDeviceValue(SerialCommunicationEnums::CLEARERROR, QStringLiteral("1"));
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
}

void TestPrinterLinkSim::failureModesAtRunTime()
{
    PrinterSimProcess sim;
    QVERIFY(sim.start({}));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    SignalRecorder recorder(&link);

    // NUL: only the first line of each answer (CONFIG's, then the mileage's) counts.
    link.sendCommDeviceMessage("^XSIM,FAILURE,nul");
    link.getDeviceValue(SerialCommunicationEnums::CONFIG);
    QTRY_COMPARE(recorder.log.size(), 2);
    // The fixed wait after the second entry lets any stray later lines arrive and be logged, so
    // the exact comparison also proves nothing else got through.
    QTest::qWait(100);
    QCOMPARE(recorder.log, QStringList({ QStringLiteral("serialNumber=") + link.serialNumber(),
                                         QStringLiteral("printerMileage=") + link.printerMileage() }));

    // Malformed lines: wrong case and broken fields are ignored, a line without a
    // value empties its property, nothing crashes.
    recorder.log.clear();
    // A line without a value empties its property, while wrong-case and broken lines leave
    // properties as they were.
    link.sendCommDeviceMessage("^XSIM,FAILURE,malformed");
    link.getDeviceValue(SerialCommunicationEnums::CONFIG);
    QTRY_VERIFY(!recorder.log.isEmpty());
    QTest::qWait(100);
    // Only these six entries may appear; the serial number must still hold the earlier good
    // answer's value.
    QCOMPARE(recorder.log, QStringList({ "softwareVersion=", "horizontalOffset=", "gapOffset=", "notchedOffset=",
                                         "isMilitaryShipped=false", "isShipped=false" }));
    QVERIFY(link.serialNumber().startsWith(QLatin1String("VKQM")));

    // Silent: requests go out, nothing comes back, no error either.
    recorder.log.clear();
    link.sendCommDeviceMessage("^XSIM,FAILURE,silent");
    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    // With answers suppressed, 300 ms with no entry shows the STATUS request went unanswered.
    QTest::qWait(300);
    QVERIFY(recorder.log.isEmpty());

    // Silent mode suppresses only answers, so this ^XSIM message still reaches the simulator and
    // turns the failure off.
    link.sendCommDeviceMessage("^XSIM,FAILURE,none");
    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    QTRY_COMPARE(recorder.log, QStringList { "status=1" });
    // The error stays empty afterwards, so silence alone must not raise one.
    QVERIFY(link.error().isEmpty());
}

void TestPrinterLinkSim::droppedConnection()
{
    PrinterSimProcess sim;
    QVERIFY(sim.start({ "--failure", "drop" }));
    SerialCommunication link;
    // In drop mode the simulator closes the connection, so the link's daemon socket settles
    // unconnected.
    QLocalSocket *socket = linkDaemonSocket(&link);
    QTRY_COMPARE(socket->state(), QLocalSocket::UnconnectedState);

    // Each request reconnects (the daemon is there, so no error) and is dropped again;
    // nothing reaches the printer, so the status says so.
    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    QTRY_COMPARE(socket->state(), QLocalSocket::UnconnectedState);
    QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    // isConnected stays true because the daemon itself accepts each reconnect; only the status
    // shows that the printer is unreached.
    QVERIFY(link.isConnected());
    QVERIFY(link.error().isEmpty());

    // Sent while drops are active, this switch still has to reach the simulator for the status to
    // return to 1.
    link.sendCommDeviceMessage("^XSIM,FAILURE,none");
    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    QVERIFY(link.error().isEmpty());
}

void TestPrinterLinkSim::outagesShowNotConnected_data()
{
    QTest::addColumn<QString>("failure");
    // An empty failure means the simulator process is deleted instead of switched to a failure
    // mode.
    QTest::newRow("daemon gone") << QString();
    QTest::newRow("connection dropped on every request") << QStringLiteral("drop");
    QTest::newRow("no answers") << QStringLiteral("silent");
}

// While nothing reaches the printer the status is "Not Connected" (polled as the window
// polls the mileage); once the daemon answers again, the printer's own status is back.
void TestPrinterLinkSim::outagesShowNotConnected()
{
    QFETCH(QString, failure);
    // Heap-allocated so the "daemon gone" row can delete it midway and start another.
    auto *sim = new PrinterSimProcess;
    // A non-default status of 3 proves that the value seen after recovery is a fresh answer from
    // the printer.
    QVERIFY(sim->start({ "--failure", "status=3" }));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("3"));
    SignalRecorder recorder(&link);

    if (failure.isEmpty())
        delete sim;
    else
        QCOMPARE(QProcess::execute(simulatorPath(), { "--set-failure", failure }), 0);
    // The comma expression sends a mileage poll on every retry before checking the status, so the
    // outage is found through polling; 10 s leaves time for reconnects.
    QTRY_VERIFY_WITH_TIMEOUT((link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE),
                              link.status() == QLatin1String("Not Connected")), 10000);
    QVERIFY(link.isConnected());
    // Exactly one "Not Connected" entry: repeated polls during the outage must not re-emit the
    // same status.
    QCOMPARE(recorder.log.filter(QStringLiteral("status=")), QStringList { "status=Not Connected" });

    if (failure.isEmpty()) {
        sim = new PrinterSimProcess;
        QVERIFY(sim->start({ "--failure", "status=3" }));
    } else {
        QCOMPARE(QProcess::execute(simulatorPath(), { "--set-failure", "none" }), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT((link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE),
                              link.status() == QLatin1String("3")), 10000);
    // After recovery the log holds exactly two status transitions, out of the outage and back.
    QCOMPARE(recorder.log.filter(QStringLiteral("status=")), QStringList({ "status=Not Connected", "status=3" }));
    delete sim;
}

void TestPrinterLinkSim::operatorRequestsWithoutPrinter_data()
{
    QTest::addColumn<QString>("linkState");
    QTest::addColumn<QString>("shipMark");
    QTest::addColumn<OperatorAction>("action");
    // Every control that sends, as its QML sends it; the ship mark the unit starts with.
    struct Control {
        const char *name;
        const char *shipMark;
        OperatorAction action;
    };
    // UNSHIP alone starts from ship mark "1", so it has a mark to undo.
    const QList<Control> controls = {
        { "SET", "0", [](SerialCommunication &l) { l.setDeviceValue(SerialCommunicationEnums::BACKSTOP, QStringLiteral("3001")); } },
        { "step button", "0", [](SerialCommunication &l) { l.setDeviceValue(SerialCommunicationEnums::HEATOFFSET, QStringLiteral("2")); } },
        { "LOAD DEFAULTS, QuillonMax", "0", [](SerialCommunication &l) { l.setQMQADefaults(); } },
        { "LOAD DEFAULTS, ZepraMax", "0", [](SerialCommunication &l) { l.setQADefaults(); } },
        { "header's serial SET", "0", [](SerialCommunication &l) {
              l.setDeviceValue(SerialCommunicationEnums::SERIALNUMBER, QStringLiteral("VKQM99990000"));
              l.setDeviceValue(SerialCommunicationEnums::DATETIME, QStringLiteral("12.12.2026-10:00:00"));
          } },
        { "Use Heat 3", "0", [](SerialCommunication &l) {
              l.setDeviceValue(SerialCommunicationEnums::HEATOFFSET, QStringLiteral("3"));
              l.setDeviceValue(SerialCommunicationEnums::HEATOFFSET2, QStringLiteral("3"));
          } },
        { "calibrations", "0", [](SerialCommunication &l) {
              l.setDeviceValue(SerialCommunicationEnums::CALIBRATE, QStringLiteral("1"));
              l.setDeviceValue(SerialCommunicationEnums::CALIBRATETACH, QStringLiteral("1"));
          } },
        { "SHIP", "0", [](SerialCommunication &l) {
              l.setDeviceValue(SerialCommunicationEnums::DATETIME, QStringLiteral("12.12.2026-10:00:00"));
              l.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("1"));
          } },
        { "MILITARY SHIP", "0", [](SerialCommunication &l) {
              l.setDeviceValue(SerialCommunicationEnums::DATETIME, QStringLiteral("12.12.2026-10:00:00"));
              l.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("2"));
          } },
        { "UNSHIP", "1", [](SerialCommunication &l) { l.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("0")); } },
    };
    // Ten controls in four link states give forty rows, each named "state: control".
    for (const char *state : { "connected", "not answering", "dropping", "gone" }) {
        for (const Control &control : controls)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(state), QLatin1String(control.name))))
                << QString::fromLatin1(state) << QString::fromLatin1(control.shipMark) << control.action;
    }
}

// The link's state alone decides: while connected every control's requests go out; in any
// other state each is refused, said once per action, told to listeners as not sent, and
// nothing reaches the printer (the CONFIG after the outage shows what it holds), while
// polls keep probing.
void TestPrinterLinkSim::operatorRequestsWithoutPrinter()
{
    QFETCH(QString, linkState);
    QFETCH(QString, shipMark);
    QFETCH(OperatorAction, action);
    auto *sim = new PrinterSimProcess;
    QVERIFY(sim->start({ "--ship", shipMark }));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    // Asking SHIP explicitly makes isShipped reflect the starting mark before the snapshot.
    link.getDeviceValue(SerialCommunicationEnums::SHIP);
    QTRY_COMPARE(link.isShipped(), shipMark == QLatin1String("1"));
    // Snapshot taken while healthy; compared after recovery to prove no request reached the
    // printer during the outage.
    const QByteArray valuesBefore = readQADataBlock();
    QCOMPARE(link.connection()->state(), LinkConnection::Connected);

    // "connected" has no entry, so that row skips the wait for an outage state.
    const QMap<QString, LinkConnection::State> states = {
        { "not answering", LinkConnection::NotAnswering },
        { "dropping", LinkConnection::Reconnecting },
        { "gone", LinkConnection::Gone },
    };
    if (linkState == QLatin1String("gone")) {
        delete sim;
        sim = nullptr;
    } else if (linkState != QLatin1String("connected")) {
        // "dropping" maps to the drop mode and "not answering" to silent.
        QCOMPARE(QProcess::execute(simulatorPath(), { "--set-failure", linkState == QLatin1String("dropping") ? "drop" : "silent" }), 0);
    }
    if (states.contains(linkState)) {
        QTRY_VERIFY_WITH_TIMEOUT((link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE),
                                  link.connection()->state() == states.value(linkState)), 10000);
        QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    }

    // Spies made after the outage count only what the action itself causes.
    QSignalSpy errors(&link, &SerialCommunication::errorChanged);
    QSignalSpy told(&link, &SerialCommunication::requestSent);
    action(link);
    QVERIFY(told.count() >= 1);
    const bool connected = linkState == QLatin1String("connected");
    // Argument 2 of requestSent must be true only when connected, for every request the action
    // makes.
    for (const QList<QVariant> &request : qAsConst(told))
        QCOMPARE(request.at(2).toBool(), connected);
    if (connected) {
        QCOMPARE(errors.count(), 0);
        // Connected rows stop here, since their requests really changed the printer and the
        // snapshot would differ.
        delete sim;
        return;
    }
    // One errorChanged per action, even when the action issues two requests.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(link.error(), SerialCommunication::notConnectedMessage());
    // The next action is told again.
    QTest::qWait(10);
    // After the short pause this second action must raise errorChanged again, giving two.
    link.setDeviceValue(SerialCommunicationEnums::BACKSTOP, QStringLiteral("3002"));
    QCOMPARE(errors.count(), 2);

    // sim is null only for "gone", which needs a new process rather than a switch.
    if (sim) {
        QCOMPARE(QProcess::execute(simulatorPath(), { "--set-failure", "none" }), 0);
    } else {
        sim = new PrinterSimProcess;
        QVERIFY(sim->start({ "--ship", shipMark }));
    }
    QTRY_VERIFY_WITH_TIMEOUT((link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE), link.status() == QLatin1String("1")), 10000);
    QCOMPARE(link.connection()->state(), LinkConnection::Connected);
    // Fresh CONFIG and SHIP requests make the data block and ship mark reflect what the printer
    // holds.
    link.getDeviceValue(SerialCommunicationEnums::CONFIG);
    link.getDeviceValue(SerialCommunicationEnums::SHIP);
    QTRY_COMPARE(readQADataBlock(), valuesBefore);
    QTRY_COMPARE(link.isShipped(), shipMark == QLatin1String("1"));
    // No action may have set the military mark, not even MILITARY SHIP sent during the outage.
    QVERIFY(!link.isMilitaryShipped());
    delete sim;
}

void TestPrinterLinkSim::slowAnswerArrivesLater()
{
    PrinterSimProcess sim;
    // slow=400 delays each answer by 400 ms.
    QVERIFY(sim.start({ "--failure", "slow=400" }));
    SerialCommunication link;
    QSignalSpy statuses(&link, &SerialCommunication::statusChanged);
    // Right after construction the first answer hasn't arrived, so status is still null.
    QVERIFY(link.status().isNull());
    QVERIFY(statuses.wait(3000));
    QCOMPARE(link.status(), QStringLiteral("1"));

    link.setDeviceValue(SerialCommunicationEnums::BACKSTOP, QStringLiteral("3001"));
    // Right after the SET the old value 3310 is still shown; the link changes backstop only when
    // the echo arrives.
    QCOMPARE(link.backstop(), QStringLiteral("3310"));
    QTRY_COMPARE(link.backstop(), QStringLiteral("3001"));
}

void TestPrinterLinkSim::simulatorGoesAway()
{
    // Heap-allocated so it can be deleted while the link lives on.
    auto *sim = new PrinterSimProcess;
    QVERIFY(sim->start({}));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    QSignalSpy errors(&link, &SerialCommunication::errorChanged);
    delete sim;
    // Deleting the simulator must close the link's daemon socket.
    QTRY_COMPARE(linkDaemonSocket(&link)->state(), QLocalSocket::UnconnectedState);
    QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    // Three polls during the outage raise the error once, not three times.
    for (int i = 0; i < 3; ++i)
        link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QCOMPARE(errors.count(), 1);
    QVERIFY(link.error().contains(QLatin1String("qaseriald")));

    PrinterSimProcess again;
    QVERIFY(again.start({}));
    // A request is needed to make the link reconnect; the error count staying at 1 shows recovery
    // emits no further errorChanged.
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_VERIFY(!link.printerMileage().isEmpty());
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    QCOMPARE(errors.count(), 1);
}

void TestPrinterLinkSim::stationStartedBeforeDaemon()
{
    // Built with no daemon running, the link reports Not Connected at once and has an error set.
    SerialCommunication link;
    QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    QVERIFY(!link.error().isEmpty());

    PrinterSimProcess sim;
    QVERIFY(sim.start({ "--model", "ZepraMax", "--failure", "status=3" }));
    // The window's mileage poll is the next request; the printer's values follow it.
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.status(), QStringLiteral("3"));
    // The serial number, backstop and mileage all arrive after that one poll, with no further
    // request.
    QVERIFY2(link.serialNumber().startsWith(QLatin1String("VKZM")), qPrintable(link.serialNumber()));
    QVERIFY(!link.backstop().isEmpty());
    QVERIFY(!link.printerMileage().isEmpty());
}

void TestPrinterLinkSim::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // Exit code 0 for help, 2 for bad arguments, 1 when no simulator is running to switch; each
    // row names text that must appear in the output.
    QTest::newRow("help") << QStringList { "--help" } << 0 << QStringLiteral("--failure <mode>");
    QTest::newRow("unknown option") << QStringList { "--colour" } << 2 << QStringLiteral("Unknown option 'colour'");
    QTest::newRow("unknown model") << QStringList { "--model", "QuillonMini" } << 2
                                   << QStringLiteral("unknown model \"QuillonMini\"");
    QTest::newRow("unknown failure") << QStringList { "--failure", "explode" } << 2
                                     << QStringLiteral("unknown failure mode \"explode\"");
    QTest::newRow("bad delay") << QStringList { "--failure", "slow=soon" } << 2 << QStringLiteral("slow needs a delay");
    QTest::newRow("no simulator to switch") << QStringList { "--set-failure", "silent" } << 1
                                            << QStringLiteral("no simulated printer on QASerialDaemon");
}

void TestPrinterLinkSim::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess process;
    // No simulator is running in this slot, so --set-failure has nothing to switch.
    process.start(simulatorPath(), arguments);
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), exitCode);
    // Standard output and standard error are joined, so the check doesn't depend on which stream
    // carries the message.
    const QString text = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY2(text.contains(output), qPrintable(text));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPrinterLinkSim)
#include "tst_printerlinksim.moc"
