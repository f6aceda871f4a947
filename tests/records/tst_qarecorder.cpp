// The recorder end to end: the printer link against the simulated printer, the
// QA backend with the fake outside programs, the record read back with qarecords.
#include "recordstestsupport.h"

#include "machineqa.h"
#include "pendingship.h"
#include "qarecorder.h"
#include "runjournal.h"
#include "serialcommunication.h"
#include "serialcommunicationenums.h"
#include "runjournalfeed.h"
#include "stationapp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

using namespace RecordsTest;

namespace {

// The message types the test sends through the link.
enum {
    // Short names for the SerialCommunicationEnums values that the cases pass to setDeviceValue
    // and getDeviceValue. Each takes that enum's own value, so the link gets exactly the message
    // type it expects.
    Serial = SerialCommunicationEnums::SERIALNUMBER,
    PrinterMileage = SerialCommunicationEnums::PRINTERMILEAGE,
    Backstop = SerialCommunicationEnums::BACKSTOP,
    SupplyInformation = SerialCommunicationEnums::SUPPLYINFORMATION,
    Calibrate = SerialCommunicationEnums::CALIBRATE,
    CalibrateTach = SerialCommunicationEnums::CALIBRATETACH,
    RfidTune = SerialCommunicationEnums::RFIDTUNE,
    Ship = SerialCommunicationEnums::SHIP
};

// init() writes this serial number to the simulated printer before every case, and records, list
// lines and error texts are compared against it. The same digits are spelled out inside the
// expected messages of serialChangedDuringTheWait_data and hostilePendingFiles_data, so those
// texts must change with it.
const QString serial = QStringLiteral("VKQM24110037");

// A checklist box as QML has it: the verdict follows checked and checkedOnce.
class Box : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool checked MEMBER checked)
    Q_PROPERTY(bool checkedOnce MEMBER checkedOnce)
public:
    // The recorder reads both fields through the MEMBER properties, not through calls. The
    // checklistVerdicts table fixes the mapping: checked and checkedOnce give passed, only
    // checkedOnce gives failed, and neither gives untouched.
    Box(bool checked, bool checkedOnce) : checked(checked), checkedOnce(checkedOnce) {}
    bool checked;
    bool checkedOnce;
};

// The three verdict texts are mixed across eleven boxes so that each one is stored and read back.
// The count of eleven is checked again against the non-empty checklist fields that `show` prints.
QVariantMap elevenVerdicts()
{
    return {
        {QStringLiteral("headCompleteBox"), QStringLiteral("passed")},
        {QStringLiteral("horizCompleteBox"), QStringLiteral("passed")},
        {QStringLiteral("cutterCompleteBox"), QStringLiteral("failed")},
        {QStringLiteral("darknessCompleteBox"), QStringLiteral("untouched")},
        {QStringLiteral("headOffsetsBox"), QStringLiteral("passed")},
        {QStringLiteral("horizOffsetsBox"), QStringLiteral("passed")},
        {QStringLiteral("cutterOffsetsBox"), QStringLiteral("failed")},
        {QStringLiteral("darknessBox"), QStringLiteral("passed")},
        {QStringLiteral("usbDriveBox"), QStringLiteral("passed")},
        {QStringLiteral("serialNumberBox"), QStringLiteral("untouched")},
        {QStringLiteral("ethernetBox"), QStringLiteral("failed")},
    };
}

// Only emptiness is tested. An empty value means the run has no private /media, so the drive-copy
// case and the full-disk row are skipped rather than touching the real mounts.
QString mediaDir()
{
    return qEnvironmentVariable("QA_MEDIA_DIR");
}

} // namespace

// One simulated printer daemon serves the whole run and keeps its state between cases. Each case
// gets a fresh link and an empty records folder from init() and loses the link again in cleanup().
class TestQARecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shipRecordsExactlyWhatTheStationSaw();
    void unshipAndMilitaryShipInOrder();
    void checklistVerdicts_data();
    void checklistVerdicts();
    void unwritableStoreReportsAndLosesNothing();
    void copyOnVeveDrive();
    void fromQml();
    void ordinaryShipRecordsAtTheReply();
    void shipAfterAnOutage_data();
    void shipAfterAnOutage();
    void stationKilledWhileWaiting();
    void shipThePrinterNeverReportsIsNotRecorded();
    void shipWithoutPrinterIsNotFollowed();
    void shipThatCannotBeKeptIsNotSent_data();
    void shipThatCannotBeKeptIsNotSent();
    void shipStateAskedAgainWhileWaiting();
    void serialChangedDuringTheWait_data();
    void serialChangedDuringTheWait();
    void killedAtEachStepOfAShip_data();
    void killedAtEachStepOfAShip();
    void hostilePendingFiles_data();
    void hostilePendingFiles();

private:
    // init() exports this folder as QL_RECORDS_DIR, and the waiting ship's file inside it is
    // checked for presence or absence by most of the ship cases.
    QString recordsDir() const { return QDir::tempPath() + QStringLiteral("/records"); }
    QString pendingFile() const { return recordsDir() + QStringLiteral("/pending-ship.json"); }
    QList<QJsonObject> exported();
    QStringList printerArguments() const;
    static void setFailure(const QString &mode);
    static void sendAside(const QByteArray &request);

    // The daemon is started once in initTestCase. Some cases stop and restart it, and clear its
    // captured output lines when they do. The state file given in printerArguments carries its
    // ship mark across those restarts.
    PrinterSimProcess m_printer;
    // Created in init and deleted in cleanup. stationKilledWhileWaiting deletes and replaces it
    // partway through, so cleanup deletes whichever link is current.
    SerialCommunication *m_link = nullptr;
    // It is pointed at each new link in init, so the journal's test counts follow only that case's
    // requests.
    RunJournalFeed m_journalFeed;
};

void TestQARecorder::initTestCase()
{
    const QString temp = QDir::tempPath();
    // HOME and QStandardPaths test mode together keep any per-user files the station writes under
    // the temporary folder instead of the real home.
    qputenv("HOME", QFile::encodeName(temp));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlar"));
    QCoreApplication::setApplicationName(QStringLiteral("QLMachineQA"));
    // The version set here is the one every record must carry in its station object, as compared
    // in shipRecordsExactlyWhatTheStationSaw.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.5.5"));
    // The fake programs folder is put in front of PATH, so outside programs such as lsusb resolve
    // to the fakes that read FAKE_LSUSB_OUTPUT and log to FAKE_LOG.
    qputenv("PATH", qgetenv("QA_TEST_SUPPORT") + "/fakebin:" + qgetenv("PATH"));
    qputenv("FAKE_LOG", QFile::encodeName(temp + QStringLiteral("/fake.log")));
    qputenv("FAKE_SYSTEMCTL_STATE", "active");
    // Cleared so that a value from the surrounding environment cannot change how the recorder
    // behaves during the run.
    qunsetenv("QL_RECORDS_SERVER");
    // exported() and the list and show checks all run this program. Without it every count would
    // read zero, so the run stops here with a clear message instead.
    QVERIFY2(QFile::exists(qEnvironmentVariable("QARECORDS")), "QARECORDS must name the qarecords program");
    QVERIFY(m_printer.start(printerArguments()));
}

// The printer remembers its settings and ship mark across a restart of its daemon.
QStringList TestQARecorder::printerArguments() const
{
    // The model given here is the printerType that records are expected to carry. The state file
    // in the temporary folder lets the printer keep its settings and ship mark when
    // shipAfterAnOutage restarts the daemon.
    return {QStringLiteral("--model"), QStringLiteral("QuillonMax"),
            QStringLiteral("--state-file"), QDir::tempPath() + QStringLiteral("/printer-state")};
}

void TestQARecorder::setFailure(const QString &mode)
{
    // The simulator is told how to misbehave. The modes used are silent, drop, slow=300, malformed
    // and none, and each case that sets one resets it with "none" before it relies on normal
    // replies again.
    QCOMPARE(QProcess::execute(qEnvironmentVariable("PRINTERSIM"), {QStringLiteral("--set-failure"), mode}), 0);
}

// A request from another client of the daemon (the printer changed behind the station).
void TestQARecorder::sendAside(const QByteArray &request)
{
    QLocalSocket other;
    // The connection goes to the daemon's local socket as a second client, so the printer changes
    // without the station's link sending anything.
    other.connectToServer(QStringLiteral("QASerialDaemon"));
    QVERIFY(other.waitForConnected(5000));
    other.write(request);
    QVERIFY(other.waitForBytesWritten(5000));
    // The result is ignored. This only gives the daemon up to half a second to apply the request
    // before the caller goes on, and the reply itself is never read.
    other.waitForReadyRead(500);
}

void TestQARecorder::init()
{
    // Removing the folder deletes earlier records and any waiting-ship or set-aside files, so the
    // counts in each case start at zero.
    QDir(recordsDir()).removeRecursively();
    // Set again for every case because unwritableStoreReportsAndLosesNothing and
    // shipThatCannotBeKeptIsNotSent point the variable at other folders.
    qputenv("QL_RECORDS_DIR", QFile::encodeName(recordsDir()));
    // Without this, tests counts such as trims or solenoid engagements from earlier cases would
    // appear in this case's records.
    RunJournal::instance().clear();
    m_link = new SerialCommunication;
    // As the windows do: the journal follows what the link sent.
    m_journalFeed.setLink(m_link);
    // Cases may change the simulated printer; each starts from the same unit, not shipped.
    m_link->setDeviceValue(Ship, QStringLiteral("0"));
    // Cases such as copyOnVeveDrive and serialChangedDuringTheWait change the printer's serial,
    // and the printer keeps it in its state file, so it is written back here.
    m_link->setDeviceValue(Serial, serial);
    // These two requests fill the supply and mileage properties, and the QTRY checks below wait
    // for their replies. A record written before they arrive would lack those printer fields.
    m_link->getDeviceValue(SupplyInformation);
    m_link->getDeviceValue(PrinterMileage);
    QTRY_COMPARE(m_link->property("serialNumber").toString(), serial);
    QTRY_COMPARE(m_link->property("ribbon2SKU").toString(), QStringLiteral("QR-110-450"));
    QTRY_COMPARE(m_link->property("printerMileage").toString(), QStringLiteral("18342"));
}

void TestQARecorder::cleanup()
{
    // QARecorder objects are locals in the cases, so they are already destroyed before the link
    // they used is deleted here.
    delete m_link;
    m_link = nullptr;
}

QList<QJsonObject> TestQARecorder::exported()
{
    // The qarecords program reads the folder named by QL_RECORDS_DIR in this process's
    // environment, so it sees whatever the case has pointed the variable at.
    const Run run = qarecords({QStringLiteral("export"), QStringLiteral("--jsonl")});
    // A failed export only warns, and the empty parse that follows shows up as a count mismatch
    // with this warning explaining it.
    if (run.exitCode != 0)
        qWarning("qarecords: %s", run.err.constData());
    return jsonLines(run.out);
}

void TestQARecorder::shipRecordsExactlyWhatTheStationSaw()
{
    MachineQA machine;
    // The offset as the link last reported it, not as the printer started.
    m_link->setDeviceValue(Backstop, QStringLiteral("3299"));
    QTRY_COMPARE(m_link->property("backstop").toString(), QStringLiteral("3299"));

    // Each call below leaves its own trace in the tests object. For example, solenoid 1 is engaged
    // twice and solenoid 2 once, giving 2 and 1, and three cutter cycles give 0 because each cycle
    // is refused.
    machine.printElly(QStringLiteral("PrintTemplateContinuous.elly"), 2);
    machine.printElly(QStringLiteral("PrintTemplateHead2Head.elly"), 1);
    machine.trim(1);
    machine.trim(3);
    machine.engageSolenoid(1, true);
    machine.engageSolenoid(1, false);
    machine.engageSolenoid(2, true);
    machine.engageSolenoid(2, false);
    machine.engageSolenoid(1, true);
    for (int i = 0; i < 3; ++i)
        machine.cycleCutter();
    machine.cutterCoverTest(false);
    machine.cutterCoverTest(true);
    machine.cutterCoverTest(false);
    machine.calibrateTach();
    machine.calibrateSupply();
    machine.calibrateSupply();
    machine.resetSupplyCalibration();
    // With the fake lsusb output set the wrap-back check passes, and with it unset the check
    // fails, giving the expected wrapBackTests of [true, false].
    qputenv("FAKE_LSUSB_OUTPUT", "Bus 001 Device 004: ID 3a5c:0101 Quenlar printer");
    QVERIFY(machine.doUSBWrapBackCheck());
    qunsetenv("FAKE_LSUSB_OUTPUT");
    QVERIFY(!machine.doUSBWrapBackCheck());
    // Both calibration requests count once. Tuning the antenna on and then off is kept as the
    // ordered list ["on", "off"].
    m_link->setDeviceValue(Calibrate, QStringLiteral("1"));
    m_link->setDeviceValue(CalibrateTach, QStringLiteral("1"));
    m_link->setDeviceValue(RfidTune, QStringLiteral("1"));
    m_link->setDeviceValue(RfidTune, QStringLiteral("0"));

    QARecorder recorder;
    recorder.setLink(m_link);
    // The recorder's error text is shown if the write fails, so a failing run says why nothing was
    // written.
    QVERIFY2(recorder.record(QStringLiteral("ship"), elevenVerdicts()), qPrintable(recorder.error()));
    QVERIFY(recorder.error().isEmpty());

    const QList<QJsonObject> records = exported();
    QCOMPARE(records.size(), 1);
    const QJsonObject record = records.first();
    QCOMPARE(record.value("uid").toString(), recorder.lastRecordId());
    QCOMPARE(record.value("kind").toString(), QStringLiteral("ship"));
    // The timestamp must carry milliseconds, be in UTC, and lie within a minute of now.
    const QDateTime at = QDateTime::fromString(record.value("recordedAt").toString(), Qt::ISODateWithMs);
    QVERIFY(at.isValid());
    QCOMPARE(at.timeSpec(), Qt::UTC);
    QVERIFY(qAbs(at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QCOMPARE(record.value("station").toObject(),
             (QJsonObject{{"host", QSysInfo::machineHostName()}, {"version", "3.0.5.5"}}));
    QCOMPARE(record.value("printer").toObject(), (QJsonObject{
        {"serialNumber", serial}, {"printerType", "QuillonMax"}, {"macId", "02:51:4C:3A:5C:17"},
        {"softwareVersion", "2.1.0-14-g3f2a1c"}, {"firmwareVersion", "4.7.2"}, {"printerMileage", "18342"},
        {"supplyType", "1"}, {"supplyFormat", "102x152"}, {"ribbonSKU", "QR-110-300"},
        {"ribbon2SKU", "QR-110-450"}}));
    QCOMPARE(record.value("offsets").toObject(), (QJsonObject{
        {"backstop", "3299"}, {"backstop2", "872"}, {"horizontalOffset", "2"}, {"horizontalOffset2", "1"},
        {"gapOffset", "9250"}, {"gapOffset2", "3850"}, {"blackmarkOffset", "9410"},
        {"blackmarkOffset2", "4110"}, {"notchedOffset", "9330"}, {"notchedOffset2", "4040"},
        {"heatOffset", "1"}, {"heatOffset2", "1"}}));
    QCOMPARE(record.value("checklist").toObject(), QJsonObject::fromVariantMap(elevenVerdicts()));

    QJsonObject tests = record.value("tests").toObject();
    // take() removes the one field whose value depends on the clock, so the rest of the tests
    // object can be compared exactly.
    QVERIFY(QDateTime::fromString(tests.take("since").toString(), Qt::ISODateWithMs).isValid());
    QCOMPARE(tests, (QJsonObject{
        {"usbDriveTests", QJsonArray{}},
        {"wrapBackTests", QJsonArray{true, false}},
        {"solenoid1Engaged", 2}, {"solenoid2Engaged", 1},
        // No co-processor bridge runs here: the cycles were refused, and none is counted.
        {"cutterCycles", 0},
        {"cutterCoverStates", QJsonArray{"closed", "open"}},
        {"ribbonSensorCalibrations", 1}, {"supplySensorCalibrations", 2}, {"supplyCalibrationResets", 1},
        {"printerCalibrations", 1}, {"printerTachCalibrations", 1}, {"printerResets", 0},
        {"antennaTuning", QJsonArray{"on", "off"}},
        {"testPages", QJsonArray{QJsonObject{{"file", "PrintTemplateContinuous.elly"}, {"copies", 2}},
                                 QJsonObject{{"file", "PrintTemplateHead2Head.elly"}, {"copies", 1}}}},
        {"trims", QJsonArray{1, 3}}}));

    // `show` prints every field, flat, with the same values.
    const Run show = qarecords({QStringLiteral("show"), serial});
    // `show` flattens the record into section.field keys. Arrays and objects are printed as
    // compact JSON with keys in sorted order, which is why "copies" comes before "file".
    QCOMPARE(show.exitCode, 0);
    const auto shownRecords = shown(show.out);
    QCOMPARE(shownRecords.size(), 1);
    const auto &fields = shownRecords.first();
    QCOMPARE(fields.value("kind"), QStringLiteral("ship"));
    QCOMPARE(fields.value("printer.serialNumber"), serial);
    QCOMPARE(fields.value("printer.ribbon2SKU"), QStringLiteral("QR-110-450"));
    QCOMPARE(fields.value("offsets.backstop"), QStringLiteral("3299"));
    QCOMPARE(fields.value("offsets.notchedOffset2"), QStringLiteral("4040"));
    QCOMPARE(fields.value("checklist.cutterCompleteBox"), QStringLiteral("failed"));
    QCOMPARE(fields.value("checklist.darknessCompleteBox"), QStringLiteral("untouched"));
    QCOMPARE(fields.value("tests.wrapBackTests"), QStringLiteral("[true,false]"));
    QCOMPARE(fields.value("tests.cutterCycles"), QStringLiteral("0"));
    QCOMPARE(fields.value("tests.testPages"),
             QStringLiteral("[{\"copies\":2,\"file\":\"PrintTemplateContinuous.elly\"},"
                            "{\"copies\":1,\"file\":\"PrintTemplateHead2Head.elly\"}]"));
    // The eleven boxes of this page, the three of the other page empty.
    QCOMPARE(fields.value("checklist.antennaBox"), QString());
    int checklistFields = 0;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        checklistFields += it.key().startsWith("checklist.") && !it.value().isEmpty();
    QCOMPARE(checklistFields, 11);
}

void TestQARecorder::unshipAndMilitaryShipInOrder()
{
    QARecorder recorder;
    recorder.setLink(m_link);
    QVERIFY(recorder.record(QStringLiteral("military ship"), elevenVerdicts()));
    const QString militaryId = recorder.lastRecordId();
    QVERIFY(recorder.record(QStringLiteral("unship"), {}));
    const QString unshipId = recorder.lastRecordId();
    // Each record gets its own uid, even when two are written in a row by one recorder.
    QVERIFY(militaryId != unshipId);

    // A kind the station does not know writes nothing.
    QSignalSpy errors(&recorder, &QARecorder::errorChanged);
    // An unknown kind returns false, raises errorChanged exactly once, and writes nothing, as the
    // export of two records below confirms.
    QVERIFY(!recorder.record(QStringLiteral("shipped"), {}));
    QCOMPARE(errors.count(), 1);
    QVERIFY(recorder.error().contains(QStringLiteral("\"shipped\" is not a kind of record")));

    const QList<QJsonObject> records = exported();
    // The export lists records in the order they were written. An unship given an empty map stores
    // an empty checklist object.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].value("uid").toString(), militaryId);
    QCOMPARE(records[0].value("kind").toString(), QStringLiteral("military ship"));
    QCOMPARE(records[1].value("uid").toString(), unshipId);
    QCOMPARE(records[1].value("kind").toString(), QStringLiteral("unship"));
    QCOMPARE(records[1].value("checklist").toObject(), QJsonObject());

    const Run list = qarecords({QStringLiteral("list")});
    QCOMPARE(list.exitCode, 0);
    const QStringList lines = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
    // There is one header line and then one line per record. In the patterns, two or more spaces
    // separate the columns.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("RECORDED (UTC)")));
    QVERIFY(lines[1].contains(QRegularExpression("  military ship  +" + serial + "  +QuillonMax  +2.1.0-14-g3f2a1c")));
    QVERIFY(lines[2].contains(QRegularExpression("  unship  +" + serial + "  +QuillonMax")));
}

void TestQARecorder::checklistVerdicts_data()
{
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("text passed") << QVariant(QStringLiteral("passed")) << QStringLiteral("passed");
    QTest::newRow("text failed") << QVariant(QStringLiteral("failed")) << QStringLiteral("failed");
    QTest::newRow("text untouched") << QVariant(QStringLiteral("untouched")) << QStringLiteral("untouched");
    // Each Box made here is deleted by the case itself after its record, because nothing else owns
    // it.
    QTest::newRow("box checked") << QVariant::fromValue<QObject *>(new Box(true, true)) << QStringLiteral("passed");
    QTest::newRow("box cleared") << QVariant::fromValue<QObject *>(new Box(false, true)) << QStringLiteral("failed");
    QTest::newRow("box untouched") << QVariant::fromValue<QObject *>(new Box(false, false)) << QStringLiteral("untouched");
    // Anything else is refused rather than stored as a verdict nobody can read.
    QTest::newRow("other text") << QVariant(QStringLiteral("ok")) << QString();
    // Verdict texts must match exactly: "PASSED" in capitals is refused, as are a bool and an
    // object without the two properties.
    QTest::newRow("upper case") << QVariant(QStringLiteral("PASSED")) << QString();
    QTest::newRow("bool") << QVariant(true) << QString();
    QTest::newRow("object without state") << QVariant::fromValue<QObject *>(new QObject) << QString();
}

void TestQARecorder::checklistVerdicts()
{
    QFETCH(QVariant, entry);
    QFETCH(QString, verdict);
    QARecorder recorder;
    recorder.setLink(m_link);
    const bool written = recorder.record(QStringLiteral("ship"), {{QStringLiteral("serialNumberBox"), entry}});
    // The box is deleted only after record() has read its properties. For text rows the QVariant
    // holds no object, so this deletes a null pointer and does nothing.
    delete entry.value<QObject *>();
    const QList<QJsonObject> records = exported();
    // A refused entry makes the whole record fail. Nothing is stored, and the error names the
    // offending key.
    if (verdict.isEmpty()) {
        QVERIFY(!written);
        QVERIFY(recorder.error().contains(QStringLiteral("\"serialNumberBox\" is not untouched, passed or failed")));
        QCOMPARE(records.size(), 0);
    } else {
        QVERIFY(written);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().value("checklist").toObject().value("serialNumberBox").toString(), verdict);
    }
}

void TestQARecorder::unwritableStoreReportsAndLosesNothing()
{
    // A folder that cannot be made, even by root: its parent is a file.
    const QString blocker = QDir::tempPath() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString blocked = blocker + QStringLiteral("/records");
    qputenv("QL_RECORDS_DIR", QFile::encodeName(blocked));

    QARecorder recorder;
    recorder.setLink(m_link);
    QSignalSpy errors(&recorder, &QARecorder::errorChanged);
    QVERIFY(!recorder.record(QStringLiteral("ship"), elevenVerdicts()));
    // The id is taken from a record() that returned false. The later export shows that the same
    // record is kept and stored under that uid.
    const QString firstId = recorder.lastRecordId();
    QCOMPARE(errors.count(), 1);
    const QString error = recorder.error();
    // The message names the unit, the database file path and the cause, in that order. It then
    // ends by saying the ship still went to the printer.
    QVERIFY2(error.startsWith(QStringLiteral("The QA record of unit ") + serial
                              + QStringLiteral(" could not be saved on this station (") + blocked
                              + QStringLiteral("/qarecords.sqlite): cannot create the folder ") + blocked),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("The ship was still sent to the printer.")), qPrintable(error));

    // Once the folder can be made, the held record is written before the next one.
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkpath(blocker));
    QVERIFY2(recorder.record(QStringLiteral("unship"), {}), qPrintable(recorder.error()));
    const Run run = qarecords({QStringLiteral("export"), QStringLiteral("--jsonl")},
                              {{QStringLiteral("QL_RECORDS_DIR"), blocked}});
    const QList<QJsonObject> records = jsonLines(run.out);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].value("uid").toString(), firstId);
    QCOMPARE(records[0].value("kind").toString(), QStringLiteral("ship"));
    QCOMPARE(records[1].value("kind").toString(), QStringLiteral("unship"));

    // A database that is not one: reported with the unship wording.
    const QString broken = QDir::tempPath() + QStringLiteral("/broken");
    QVERIFY(QDir().mkpath(broken));
    QFile garbage(broken + QStringLiteral("/qarecords.sqlite"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of filler are not an SQLite file, so opening it gives SQLite's "file is not a
    // database" error.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    qputenv("QL_RECORDS_DIR", QFile::encodeName(broken));
    // A second recorder is used, with no held record, so its failure is reported in the unship
    // wording on its own.
    QARecorder other;
    other.setLink(m_link);
    QVERIFY(!other.record(QStringLiteral("unship"), {}));
    QVERIFY2(other.error().contains(QStringLiteral("file is not a database")), qPrintable(other.error()));
    QVERIFY(other.error().endsWith(QStringLiteral("The unship was still sent to the printer.")));
}

void TestQARecorder::copyOnVeveDrive()
{
    if (mediaDir().isEmpty())
        QSKIP("no private /media here (mount namespaces not permitted); the drive copy is not tested");
    // The test's own folder is bound over "/media".
    const QString media = QStringLiteral("/media");
    // /media here is the test's private bind, so emptying it removes only folders left by earlier
    // runs.
    for (const QString &entry : QDir(media).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        QDir(media + QLatin1Char('/') + entry).removeRecursively();
    QVERIFY(QDir().mkpath(media + QStringLiteral("/xVEVE/QA")));
    QVERIFY(QDir().mkpath(media + QStringLiteral("/yVEVE")));          // no QA folder
    QVERIFY(QDir().mkpath(media + QStringLiteral("/OTHER/QA")));       // not a VEVE drive
    QVERIFY(QDir().mkpath(media + QStringLiteral("/zveve/QA")));       // names are case-sensitive
    QFile marker(media + QStringLiteral("/xVEVE/QA/v1.txt"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // Of the four folders, only the one with the expected name, a QA subfolder and matching case
    // is picked as a drive folder.
    QCOMPARE(QARecorder::driveFolders(), QStringList{QStringLiteral("/media/xVEVE/QA")});

    MachineQA machine;
    // The count is 1 for the single marker file, and it is recorded as usbDriveTests [1] in the
    // stored copy.
    QCOMPARE(machine.doUsbDriveTests(), 1);

    // A serial number that would leave the folder is made harmless in the file name.
    m_link->setDeviceValue(Serial, QStringLiteral("VKQM/../../x y"));
    QTRY_COMPARE(m_link->property("serialNumber").toString(), QStringLiteral("VKQM/../../x y"));

    QARecorder recorder;
    recorder.setLink(m_link);
    QVERIFY2(recorder.record(QStringLiteral("ship"), elevenVerdicts()), qPrintable(recorder.error()));
    const QStringList files = QDir(media + QStringLiteral("/xVEVE/QA")).entryList({"*.json"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // Each slash, dot and space in the serial becomes an underscore. "/../../" is seven
    // characters, giving seven underscores after VKQM, then x, _, y, and a compact UTC time.
    QVERIFY2(QRegularExpression("^VKQM_______x_y_\\d{8}T\\d{6}Z\\.json$").match(files.first()).hasMatch(),
             qPrintable(files.first()));
    QFile copy(media + QStringLiteral("/xVEVE/QA/") + files.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QJsonObject onDrive = QJsonDocument::fromJson(copy.readAll()).object();
    const QList<QJsonObject> stored = exported();
    QCOMPARE(stored.size(), 1);
    // The drive copy must be the very record the store exports, not a different rendering of it.
    QCOMPARE(onDrive, stored.first());
    QCOMPARE(onDrive.value("tests").toObject().value("usbDriveTests").toArray(), QJsonArray{1});
    QCOMPARE(QDir(media + QStringLiteral("/yVEVE")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    QCOMPARE(QDir(media + QStringLiteral("/OTHER/QA")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    QCOMPARE(QDir(media + QStringLiteral("/zveve/QA")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    // The drive count still counts only its marker files.
    QCOMPARE(machine.doUsbDriveTests(), 1);

    // A drive that cannot take the file (here mounted read-only): the record is
    // still stored, and the operator is told where the copy is missing.
    if (QProcess::execute(QStringLiteral("mount"), {"--bind", "/media/xVEVE/QA", "/media/xVEVE/QA"}) != 0
        || QProcess::execute(QStringLiteral("mount"), {"-o", "remount,bind,ro", "/media/xVEVE/QA"}) != 0)
        QSKIP("a read-only bind mount is not permitted here");
    // record() reports false because the drive copy failed, although the store still takes the
    // record, as the count of two below shows.
    QVERIFY(!recorder.record(QStringLiteral("unship"), {}));
    // The read-only bind is undone before the error text is checked.
    QProcess::execute(QStringLiteral("umount"), {"/media/xVEVE/QA"});
    QVERIFY2(recorder.error().startsWith(QStringLiteral("The copy of the QA record on the USB drive (/media/xVEVE/QA/VKQM_______x_y_")),
             qPrintable(recorder.error()));
    QVERIFY(recorder.error().endsWith(QStringLiteral("The unship was still sent to the printer.")));
    QCOMPARE(exported().size(), 2);
}

void TestQARecorder::fromQml()
{
    // As the window uses it: the registered module, the link by id, the verdicts
    // as texts or as the checklist boxes themselves.
    registerStationTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The two QtObject boxes expose the same checked and checkedOnce properties as Box. This shows
    // that the verdict is read through properties, whatever type the object is.
    component.setData(R"(
        import QtQml 2.12
        import qml.machineqa 1.0
        import qml.qarecords 1.0
        QtObject {
            property SerialCommunicationClass serialCommunicationClass: SerialCommunicationClass {}
            property QARecorder recorder: QARecorder { link: serialCommunicationClass }
            property QtObject passedBox: QtObject { property bool checked: true; property bool checkedOnce: true }
            property QtObject failedBox: QtObject { property bool checked: false; property bool checkedOnce: true }
            function ship() {
                return recorder.record("military ship", { headOffsetsBox: passedBox, ethernetBox: failedBox,
                                                          usbDriveBox: "untouched" })
            }
        })", QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QObject *link = root->property("serialCommunicationClass").value<QObject *>();
    // The QML creates its own link, so the case waits for that link to learn the serial before it
    // ships.
    QTRY_COMPARE(link->property("serialNumber").toString(), serial);
    QVariant written;
    // The QML function returns a var, so the result comes back as a QVariant that holds the bool
    // from record().
    QVERIFY(QMetaObject::invokeMethod(root.data(), "ship", Q_RETURN_ARG(QVariant, written)));
    QVERIFY(written.toBool());
    const QList<QJsonObject> records = exported();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().value("kind").toString(), QStringLiteral("military ship"));
    QCOMPARE(records.first().value("printer").toObject().value("serialNumber").toString(), serial);
    QCOMPARE(records.first().value("checklist").toObject(),
             (QJsonObject{{"headOffsetsBox", "passed"}, {"ethernetBox", "failed"}, {"usbDriveBox", "untouched"}}));
}


// An ordinary ship: the reply to the SHIP request confirms it within the request, and
// the record is written then, with what the printer reported.
void TestQARecorder::ordinaryShipRecordsAtTheReply()
{
    QARecorder recorder;
    recorder.setLink(m_link);
    // ship() sends the request and returns true, and the link then reports the unit as shipped.
    QVERIFY(recorder.ship(QStringLiteral("ship"), elevenVerdicts()));
    QVERIFY(m_link->isShipped());
    // The reply is taken in once the request has returned.
    QTRY_COMPARE(recorder.shipWait(), QString());
    const QList<QJsonObject> records = exported();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("kind").toString(), QStringLiteral("ship"));
    QCOMPARE(records[0].value("printer").toObject().value("serialNumber").toString(), serial);
    const QJsonObject confirmation = records[0].value("confirmation").toObject();
    // The default of true makes a missing "late" field fail the check, rather than pass as false.
    QCOMPARE(confirmation.value("late").toBool(true), false);
    // When confirmed in time, the confirmation time is the record's own time, and the waiting-ship
    // file is gone.
    QCOMPARE(confirmation.value("confirmedAt").toString(), records[0].value("recordedAt").toString());
    QVERIFY(!QFile::exists(pendingFile()));

    // Unship the same way; a reply that comes a little later confirms it as it comes.
    setFailure(QStringLiteral("slow=300"));
    QVERIFY(recorder.ship(QStringLiteral("unship"), {}));
    QCOMPARE(recorder.shipWait(), QStringLiteral("waiting"));
    QVERIFY(QFile::exists(pendingFile()));
    QTRY_COMPARE(exported().size(), 2);
    setFailure(QStringLiteral("none"));
    QCOMPARE(exported()[1].value("kind").toString(), QStringLiteral("unship"));
    // The delayed reply still arrives within the confirmation wait, so the record is not marked
    // late.
    QCOMPARE(exported()[1].value("confirmation").toObject().value("late").toBool(true), false);
    QCOMPARE(recorder.shipWait(), QString());
    QVERIFY(!QFile::exists(pendingFile()));
}

void TestQARecorder::shipAfterAnOutage_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("restartDaemon");
    QTest::newRow("daemon silent") << QStringLiteral("silent") << false;
    QTest::newRow("daemon dropping") << QStringLiteral("drop") << false;
    QTest::newRow("daemon restarted") << QStringLiteral("silent") << true;
}

// The SHIP request reaches the printer but no answer comes: the window hears that
// nothing was recorded; when the printer reports the ship after the outage, the record
// is written then, with what the printer reports then, and says it came late.
void TestQARecorder::shipAfterAnOutage()
{
    QFETCH(QString, failure);
    QFETCH(bool, restartDaemon);
    QARecorder recorder;
    recorder.setLink(m_link);
    // The wait is kept short so that "notConfirmed" is reached quickly, while the record still
    // waits for the printer to report the ship later.
    recorder.setConfirmWaitMs(500);
    QSignalSpy waits(&recorder, &QARecorder::shipWaitChanged);

    setFailure(failure);
    QVERIFY(recorder.ship(QStringLiteral("ship"), elevenVerdicts()));
    QCOMPARE(recorder.shipWait(), QStringLiteral("waiting"));
    QTRY_COMPARE(recorder.shipWait(), QStringLiteral("notConfirmed"));
    QCOMPARE(exported().size(), 0);
    QVERIFY(QFile::exists(pendingFile()));
    // The band says so before the printer comes back.
    QTRY_VERIFY_WITH_TIMEOUT((m_link->getDeviceValue(PrinterMileage),
                              m_link->property("status").toString() == QLatin1String("Not Connected")), 10000);
    QCOMPARE(exported().size(), 0);

    // Either the daemon is restarted, keeping its ship mark through the state file, or it simply
    // answers again. Either way the ship is already applied on the printer.
    if (restartDaemon) {
        m_printer.stop();
        m_printer.lines.clear();
        QVERIFY(m_printer.start(printerArguments()));
    } else {
        setFailure(QStringLiteral("none"));
    }
    // The window's mileage poll is the next request; the CONFIG after the outage follows.
    QTRY_VERIFY_WITH_TIMEOUT((m_link->getDeviceValue(PrinterMileage), exported().size() == 1), 15000);
    const QJsonObject record = exported().first();
    QCOMPARE(record.value("kind").toString(), QStringLiteral("ship"));
    QCOMPARE(record.value("printer").toObject().value("serialNumber").toString(), serial);
    QCOMPARE(record.value("checklist").toObject(), QJsonObject::fromVariantMap(elevenVerdicts()));
    const QJsonObject confirmation = record.value("confirmation").toObject();
    QCOMPARE(confirmation.value("late").toBool(), true);
    QCOMPARE(confirmation.value("serialNumberAtRequest").toString(), serial);
    // This compares strings, which orders the two times only while both use the same fixed-width
    // UTC ISO form.
    QVERIFY(confirmation.value("requestedAt").toString() < confirmation.value("confirmedAt").toString());
    QCOMPARE(recorder.shipWait(), QString());
    QVERIFY(!QFile::exists(pendingFile()));
    // The wait changes three times: to "waiting", to "notConfirmed", and back to empty.
    QCOMPARE(waits.count(), 3);
}

// The station is killed while it waits: the next one, over the same records, finds the
// pending ship and records it once the printer reports it.
void TestQARecorder::stationKilledWhileWaiting()
{
    MachineQA machine;
    // The trim is journalled before the ship. After the journal is cleared below, it can reach the
    // record only through what was kept with the waiting ship.
    machine.trim(2);
    setFailure(QStringLiteral("silent"));
    {
        QARecorder recorder;
        recorder.setLink(m_link);
        // The operator is set on the first recorder only. The late record still carries it, even
        // though the restarted recorder has none.
        recorder.setProperty("operatorOnRecord", QVariantMap{{"badge", "OP1002"}, {"name", "Operator 2"}});
        QVERIFY(recorder.ship(QStringLiteral("military ship"), elevenVerdicts()));
        QVERIFY(QFile::exists(pendingFile()));
    }
    // Deleting the link and clearing the journal stands in for the killed station. Only the
    // waiting-ship file is left in the records folder.
    delete m_link;
    m_link = nullptr;
    RunJournal::instance().clear();
    QCOMPARE(exported().size(), 0);
    setFailure(QStringLiteral("none"));

    m_link = new SerialCommunication;
    QARecorder restarted;
    restarted.setLink(m_link);
    // Setting the link on a new recorder is enough for it to find the waiting ship and record it
    // once the printer reports the ship.
    QTRY_COMPARE(exported().size(), 1);
    const QJsonObject record = exported().first();
    QCOMPARE(record.value("kind").toString(), QStringLiteral("military ship"));
    QCOMPARE(record.value("confirmation").toObject().value("late").toBool(), true);
    // What the run that asked for the ship had done, and who asked: nobody is signed in now.
    QCOMPARE(record.value("tests").toObject().value("trims").toArray(), QJsonArray{2});
    QCOMPARE(record.value("operator").toObject(), (QJsonObject{{"badge", "OP1002"}, {"name", "Operator 2"}}));
    QVERIFY(!QFile::exists(pendingFile()));
}

// Asked, but the printer reports the unit not shipped once the wait is over (someone
// unshipped it meanwhile): no record, now or later.
void TestQARecorder::shipThePrinterNeverReportsIsNotRecorded()
{
    QARecorder recorder;
    recorder.setLink(m_link);
    recorder.setConfirmWaitMs(300);
    setFailure(QStringLiteral("silent"));
    QVERIFY(recorder.ship(QStringLiteral("ship"), elevenVerdicts()));
    QTRY_COMPARE(recorder.shipWait(), QStringLiteral("notConfirmed"));
    // Another client unships the unit while the station waits, so the printer no longer reports
    // the mark that was asked for.
    sendAside("^XSET,SHIP,0");
    setFailure(QStringLiteral("none"));
    // Mileage polls are sent until the recorder drops the waiting ship, for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((m_link->getDeviceValue(PrinterMileage), !QFile::exists(pendingFile())), 15000);
    QCOMPARE(recorder.shipWait(), QString());
    // The unit is shipped again and its configuration fetched, and 200 ms is left for the replies.
    // The dropped request must not turn these into a record.
    m_link->setDeviceValue(Ship, QStringLiteral("1"));
    m_link->getDeviceValue(SerialCommunicationEnums::CONFIG);
    QTest::qWait(200);
    QCOMPARE(exported().size(), 0);
}

// With no daemon the SHIP request is refused at once; nothing is followed or recorded,
// and the waiting ship written ahead of it is gone again.
void TestQARecorder::shipWithoutPrinterIsNotFollowed()
{
    QARecorder recorder;
    recorder.setLink(m_link);
    m_printer.stop();
    m_printer.lines.clear();
    // The link must already know the daemon is gone, so that ship() is refused at once rather than
    // sent.
    QTRY_COMPARE(m_link->property("status").toString(), QStringLiteral("Not Connected"));
    QSignalSpy errors(m_link, &SerialCommunication::errorChanged);
    // The refusal surfaces as exactly one link error with the not-connected text. The waiting-ship
    // file written ahead of the request is removed again.
    QVERIFY(!recorder.ship(QStringLiteral("ship"), elevenVerdicts()));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_link->property("error").toString(), SerialCommunication::notConnectedMessage());
    QCOMPARE(recorder.shipWait(), QString());
    QVERIFY(!QFile::exists(pendingFile()));
    QVERIFY(m_printer.start(printerArguments()));
    // Mileage polls are sent until the link reports status "1" again. The printer then still shows
    // the unit as not shipped, because no request reached it.
    QTRY_VERIFY_WITH_TIMEOUT((m_link->getDeviceValue(PrinterMileage),
                              m_link->property("status").toString() == QLatin1String("1")), 10000);
    QCOMPARE(m_link->property("isShipped").toBool(), false);
    QCOMPARE(exported().size(), 0);
}

void TestQARecorder::shipThatCannotBeKeptIsNotSent_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("problem");
    // The %1 placeholder in each problem text is filled with the records folder when the exact
    // error is built below.
    QTest::newRow("folder cannot be made") << "blocked" << "cannot create the folder %1";
    QTest::newRow("full disk") << "full" << "%1/pending-ship.json: No space left on device";
}

// The waiting ship goes to disk before the request goes to the printer: where it cannot,
// nothing is sent and the operator hears what failed.
void TestQARecorder::shipThatCannotBeKeptIsNotSent()
{
    QFETCH(QString, place);
    QFETCH(QString, problem);
    QString folder;
    if (place == QLatin1String("blocked")) {
        const QString blocker = QDir::tempPath() + QStringLiteral("/not-a-folder");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        folder = blocker + QStringLiteral("/records");
    } else {
        // A small file system of the test's own, filled up.
        if (mediaDir().isEmpty())
            QSKIP("no private mount namespace here: no full disk to try");
        const QString mountPoint = QStringLiteral("/media/full");
        QVERIFY(QDir().mkpath(mountPoint));
        // A 64 KiB tmpfs makes running out of space reachable within a few writes.
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
            QSKIP("mounting a small file system is not permitted here");
        folder = mountPoint + QStringLiteral("/records");
        QVERIFY(QDir().mkpath(folder));
        QFile filler(mountPoint + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Writes of 4096 bytes go straight to the file system until one fails or writes nothing,
        // leaving no room for the waiting-ship file.
        while (filler.write(QByteArray(4096, 'x')) > 0) {}
    }
    qputenv("QL_RECORDS_DIR", QFile::encodeName(folder));
    QARecorder recorder;
    recorder.setLink(m_link);
    // A count of zero shows that the printer's ship mark never changed, meaning the request was
    // never sent.
    QSignalSpy sent(m_link, &SerialCommunication::isShippedChanged);
    const bool shipped = recorder.ship(QStringLiteral("ship"), elevenVerdicts());
    if (place == QLatin1String("full"))
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("/media/full")});
    QVERIFY(!shipped);
    QCOMPARE(recorder.error(), QStringLiteral("The ship was not sent to the printer: the station could not keep it "
                                              "on disk first (%1).").arg(problem.arg(folder)));
    QCOMPARE(recorder.shipWait(), QString());
    QCOMPARE(sent.count(), 0);
    // Asking for the ship state directly confirms from the printer itself that the unit is still
    // not shipped.
    m_link->getDeviceValue(Ship);
    QCOMPARE(m_link->isShipped(), false);
}

// A ship the printer applied while its replies were broken: the station asks for the ship
// state again while it waits, and records the ship once an answer comes.
void TestQARecorder::shipStateAskedAgainWhileWaiting()
{
    QARecorder recorder;
    recorder.setLink(m_link);
    // A one-minute wait keeps "notConfirmed" from being reached, so the record can only come from
    // the recorder asking the ship state again during the wait.
    recorder.setConfirmWaitMs(60000);
    setFailure(QStringLiteral("malformed"));
    QVERIFY(recorder.ship(QStringLiteral("military ship"), elevenVerdicts()));
    QCOMPARE(recorder.shipWait(), QStringLiteral("waiting"));
    // Replies were malformed only while the request went out. The next ship-state reply the
    // recorder asks for can be read.
    setFailure(QStringLiteral("none"));
    // Nothing else asks the printer here.
    QTRY_VERIFY_WITH_TIMEOUT(exported().size() == 1, 15000);
    QCOMPARE(exported().first().value("kind").toString(), QStringLiteral("military ship"));
    QTRY_COMPARE(recorder.shipWait(), QString());
    QVERIFY(!QFile::exists(pendingFile()));
}

void TestQARecorder::serialChangedDuringTheWait_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("ship") << QStringLiteral("ship")
        << QStringLiteral("The printer now reports serial VKQM24119999; the ship requested for VKQM24110037 was not recorded");
    QTest::newRow("unship") << QStringLiteral("unship")
        << QStringLiteral("The printer now reports serial VKQM24119999; the unship requested for VKQM24110037 was not recorded");
}

// Another printer is plugged in while a ship waits: its confirmation is no record, and the
// operator hears so.
void TestQARecorder::serialChangedDuringTheWait()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    if (kind == QLatin1String("unship")) {
        // For the unship row the unit is shipped first, so that the unship is a real change the
        // printer can confirm.
        m_link->setDeviceValue(Ship, QStringLiteral("1"));
        QVERIFY(m_link->isShipped());
    }
    QARecorder recorder;
    recorder.setLink(m_link);
    recorder.setConfirmWaitMs(500);
    recorder.setProperty("labelScanOnRecord", QVariantMap{{"serialNumber", serial}, {"matches", true}});
    setFailure(QStringLiteral("silent"));
    QVERIFY(recorder.ship(kind, {}));
    QTRY_COMPARE(recorder.shipWait(), QStringLiteral("notConfirmed"));
    // Another client gives the printer a new serial, so the confirmation that follows belongs to a
    // different unit.
    sendAside("^XSET,SERIALNUMBER,VKQM24119999");
    setFailure(QStringLiteral("none"));
    QTRY_VERIFY_WITH_TIMEOUT((m_link->getDeviceValue(PrinterMileage), recorder.shipWait().isEmpty()), 15000);
    QCOMPARE(m_link->serialNumber(), QStringLiteral("VKQM24119999"));
    QTRY_VERIFY(recorder.error().startsWith(message));
    QCOMPARE(exported().size(), 0);
    QVERIFY(!QFile::exists(pendingFile()));
    // The waiting ship is not deleted. It is renamed with the another-unit tag, and there is
    // exactly one such file.
    const QStringList aside = QDir(recordsDir()).entryList({QStringLiteral("pending-ship.set-aside.*.another-unit")},
                                                           QDir::Files);
    QCOMPARE(aside.size(), 1);
}

void TestQARecorder::killedAtEachStepOfAShip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("applied");
    // The steps are written, sent, recorded and done. The applied column says whether the
    // printer's mark had changed when the station was killed.
    QTest::newRow("ship, killed before the send") << QStringLiteral("ship") << QStringLiteral("written") << false;
    QTest::newRow("ship, killed after the send") << QStringLiteral("ship") << QStringLiteral("sent") << true;
    QTest::newRow("ship, killed after the record") << QStringLiteral("ship") << QStringLiteral("recorded") << true;
    QTest::newRow("ship, killed once done") << QStringLiteral("ship") << QStringLiteral("done") << true;
    QTest::newRow("unship, killed before the send") << QStringLiteral("unship") << QStringLiteral("written") << false;
    QTest::newRow("unship, killed after the send") << QStringLiteral("unship") << QStringLiteral("sent") << true;
    QTest::newRow("military ship, killed after the record") << QStringLiteral("military ship")
                                                             << QStringLiteral("recorded") << true;
}

// A station killed at each step of a ship, then started again over the same records: one
// record for each change the printer applied, none for any other.
void TestQARecorder::killedAtEachStepOfAShip()
{
    QFETCH(QString, kind);
    QFETCH(QString, step);
    QFETCH(bool, applied);
    // The mark starts opposite to the one asked for: an unship starts from shipped (1), and the
    // other kinds start from 0.
    const QString markBefore = kind == QLatin1String("unship") ? QStringLiteral("1") : QStringLiteral("0");
    m_link->setDeviceValue(Ship, markBefore);

    QProcess station;
    station.setProcessChannelMode(QProcess::MergedChannels);
    // SHIPSTATION is run with the kind and step as arguments. It must end by crash, not by exit,
    // at the step named.
    station.start(qEnvironmentVariable("SHIPSTATION"), {kind, step});
    QVERIFY(station.waitForFinished(20000));
    QVERIFY2(station.exitStatus() == QProcess::CrashExit, station.readAll().constData());
    // The waiting-ship file remains at every step except "done".
    QVERIFY(QFile::exists(pendingFile()) == (step != QLatin1String("done")));
    const int recordsAtKill = exported().size();
    // At "recorded" and "done" the record already exists before the restart.
    QCOMPARE(recordsAtKill, step == QLatin1String("recorded") || step == QLatin1String("done") ? 1 : 0);

    m_link->getDeviceValue(Ship);
    // The mark is read from the printer: 2 when military shipped, 1 when shipped, 0 otherwise. It
    // must equal the kind's mark exactly when the change was applied.
    const int mark = m_link->isMilitaryShipped() ? 2 : m_link->isShipped() ? 1 : 0;
    QCOMPARE(mark == PendingShip::markOf(kind), applied);

    QARecorder restarted;
    restarted.setLink(m_link);
    QTRY_VERIFY(!QFile::exists(pendingFile()));
    QTRY_COMPARE(restarted.shipWait(), QString());
    const QList<QJsonObject> records = exported();
    // After the restart there is still exactly one record when the change was applied, so a record
    // written before the kill is not written twice. There is none when the change was not applied.
    QCOMPARE(records.size(), applied ? 1 : 0);
    if (applied) {
        QCOMPARE(records.first().value("kind").toString(), kind);
        QCOMPARE(records.first().value("checklist").toObject(), (QJsonObject{{"headOffsetsBox", "passed"}}));
    }
    QCOMPARE(restarted.error(), QString());
}

namespace {

// A waiting ship as the station writes it, for another unit or time when asked.
QJsonObject pendingEntry(const QString &serialAtRequest, const QDateTime &requestedAt)
{
    // Apart from the serial and time given, every field is fixed. The mark of 1 goes with the kind
    // "ship".
    return QJsonObject{
        {"kind", "ship"}, {"mark", 1}, {"uid", "0f6d8a52-3a53-4c31-9d55-0c0b8a1f7e21"},
        {"requestedAt", requestedAt.toString(Qt::ISODateWithMs)}, {"serialNumberAtRequest", serialAtRequest},
        {"checklist", QJsonObject{}}, {"tests", QJsonObject{}}, {"operator", QJsonValue::Null},
        {"labelScan", QJsonObject{{"serialNumber", serialAtRequest}, {"matches", true}}}, {"late", false},
    };
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // true only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestQARecorder::hostilePendingFiles_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("reason");
    // Each row gives what to place, the suffix the set-aside name must end with, and a fragment
    // the error must contain.
    QTest::newRow("FIFO") << "fifo" << "not-a-file" << "it is not a regular file";
    QTest::newRow("symlink to /dev/zero") << "symlink" << "not-a-file" << "it is a symbolic link, not a file";
    QTest::newRow("folder") << "folder" << "not-a-file" << "it is a folder, not a file";
    // The limit of 4194304 bytes is 4 MiB, so a 300 MiB file is well over it.
    QTest::newRow("300 MB") << "huge" << "too-large" << "it is larger than 4194304 bytes";
    QTest::newRow("truncated") << "truncated" << "not-json" << "it is not JSON (";
    QTest::newRow("JSON array") << "array" << "not-a-ship" << "it holds a JSON array, not a pending ship";
    QTest::newRow("bad kind") << "bad kind" << "not-a-ship" << "its kind is not ship, military ship or unship";
    QTest::newRow("a week old") << "week old" << "too-old" << "more than an hour ago";
    QTest::newRow("in the future") << "future" << "in-the-future" << "it was requested at 2099-";
    QTest::newRow("another serial") << "another serial" << "another-unit"
        << "The printer now reports serial VKQM24110037; the ship requested for VKZM99999999 was not recorded";
}

// Whatever lies where the waiting ship is kept, the station starts, records nothing
// false, sets the thing aside and says why once.
void TestQARecorder::hostilePendingFiles()
{
    QFETCH(QString, content);
    QFETCH(QString, tag);
    QFETCH(QString, reason);
    // A printer that reports the unit shipped: a false record would follow at once.
    m_link->setDeviceValue(Ship, QStringLiteral("1"));
    QVERIFY(QDir().mkpath(recordsDir()));
    const QString path = pendingFile();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto json = [](const QJsonObject &entry) { return QJsonDocument(entry).toJson(); };
    if (content == QLatin1String("fifo")) {
        // Opening a FIFO for reading blocks until a writer appears, so a reader that opened it
        // blindly would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (content == QLatin1String("symlink")) {
        // A link to /dev/zero leads to an endless source of bytes, and must be refused as a link
        // and not read.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (content == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (content == QLatin1String("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() gives the file a size of 300 MiB without writing that data.
        QVERIFY(file.resize(300LL * 1024 * 1024));
    } else if (content == QLatin1String("truncated")) {
        // The first 60 bytes cut the JSON off partway, so it cannot be parsed.
        QVERIFY(writeBytes(path, json(pendingEntry(serial, now)).left(60)));
    } else if (content == QLatin1String("array")) {
        QVERIFY(writeBytes(path, "[" + json(pendingEntry(serial, now)) + "]"));
    } else if (content == QLatin1String("bad kind")) {
        QJsonObject entry = pendingEntry(serial, now);
        entry.insert("kind", "shipped");
        QVERIFY(writeBytes(path, json(entry)));
    } else if (content == QLatin1String("week old")) {
        QVERIFY(writeBytes(path, json(pendingEntry(serial, now.addDays(-7)))));
    } else if (content == QLatin1String("future")) {
        QVERIFY(writeBytes(path, json(pendingEntry(serial, QDateTime(QDate(2099, 1, 1), QTime(0, 0), Qt::UTC)))));
    } else {
        QVERIFY(writeBytes(path, json(pendingEntry(QStringLiteral("VKZM99999999"), now))));
    }

    QARecorder recorder;
    // The spy is connected before setLink, because the waiting file is checked when the link is
    // set.
    QSignalSpy errors(&recorder, &QARecorder::errorChanged);
    recorder.setLink(m_link);
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY2(recorder.error().contains(reason), qPrintable(recorder.error()));
    QVERIFY(!recorder.error().contains(QStringLiteral("no error occurred")));
    // exists() follows links, so isSymLink is checked as well, to show that no link is left
    // behind.
    QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
    // QDir::System is needed for the FIFO and the symbolic link to appear among the set-aside
    // entries.
    const QStringList aside = QDir(recordsDir()).entryList({QStringLiteral("pending-ship.set-aside.*.") + tag},
                                                           QDir::AllEntries | QDir::System);
    QCOMPARE(aside.size(), 1);
    // The error names the set-aside entry, so the operator can find what was moved.
    QVERIFY2(recorder.error().contains(aside.first()), qPrintable(recorder.error()));
    // The printer is asked again and again: still nothing, and nothing said twice.
    m_link->getDeviceValue(SerialCommunicationEnums::CONFIG);
    QTest::qWait(100);
    QCOMPARE(exported().size(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(recorder.shipWait(), QString());
}

QTEST_MAIN(TestQARecorder)
#include "tst_qarecorder.moc"
