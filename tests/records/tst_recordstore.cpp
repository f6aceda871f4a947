// The station's record database and qarecords: a process killed while writing,
// the CSV export's header and quoting, one unit's history, the command line.
#include "recordstestsupport.h"

#include "recordstore.h"

#include <QDir>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>

using namespace RecordsTest;

namespace {

// Builds a complete record with fixed station, printer, offsets, checklist and tests. Only the
// uid, time, serial and kind vary. The "trims" array checks that JSON-valued fields are rendered
// as compact JSON text.
QJsonObject record(const QString &uid, const QString &at, const QString &serial, const QString &kind = "ship")
{
    return {
        {"uid", uid},
        {"recordedAt", at},
        {"kind", kind},
        {"station", QJsonObject{{"host", "station-1"}, {"version", "3.0.5.5"}}},
        {"printer", QJsonObject{{"serialNumber", serial}, {"printerType", "QuillonMax"},
                                {"softwareVersion", "2.1.0-14-g3f2a1c"}}},
        {"offsets", QJsonObject{{"backstop", "3310"}}},
        {"checklist", QJsonObject{{"headOffsetsBox", "passed"}, {"ethernetBox", "failed"}}},
        {"tests", QJsonObject{{"trims", QJsonArray{1, 3}}, {"cutterCycles", 2}}},
    };
}

// RFC 4180 as Python's csv module reads it: an independent reader of our writer.
QList<QStringList> parsedCsv(const QByteArray &csv)
{
    // Runs python3 from /usr/bin. Passing newline='' keeps line breaks inside quoted fields, as
    // the csv module requires.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", "import csv, io, json, sys\n"
                        "rows = list(csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline='')))\n"
                        "print(json.dumps(rows))"});
    python.write(csv);
    python.closeWriteChannel();
    // On a timeout of 30 s or a nonzero exit, the result is empty, so the caller's row-count
    // comparison fails.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void killedWriterLeavesEveryEarlierRecord();
    void csvHeaderAndQuoting();
    void jsonLinesRoundTrip();
    void showOneUnitsHistory();
    void listKeepsOneLinePerRecord();
    void commandLine_data();
    void commandLine();
    void readingDoesNotCreateTheStore();

private:
    // A per-function directory under the temp path, emptied in init(), so each case starts without
    // a station database.
    QString m_dir;
};

void TestRecordStore::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("QARECORDS")), "QARECORDS must name the qarecords program");
    // Every case uses only the station database; the "sync without server" row depends on this.
    qunsetenv("QL_RECORDS_SERVER");
}

void TestRecordStore::init()
{
    // For example, killedWriterLeavesEveryEarlierRecord gets
    // "<temp>/records-killedWriterLeavesEveryEarlierRecord".
    m_dir = QDir::tempPath() + QStringLiteral("/records-") + QTest::currentTestFunction();
    QDir(m_dir).removeRecursively();
    qputenv("QL_RECORDS_DIR", QFile::encodeName(m_dir));
}

void TestRecordStore::killedWriterLeavesEveryEarlierRecord()
{
    QSet<QString> acknowledged;
    // All six rounds write to the same m_dir, so the database gathers records from every killed
    // writer.
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        // The writer's stderr goes straight to the test's stderr, while its stdout is read for
        // "written" reports.
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(qEnvironmentVariable("RECORDWRITER"), QStringList());
        QVERIFY(writer.waitForStarted(5000));
        // Killed at an unforeseeable point, most likely in the middle of a write.
        const int wanted = 5 + int(QRandomGenerator::global()->bounded(30));
        int seen = 0;
        while (seen < wanted) {
            // Blocks only when no complete line is buffered, and fails if the writer goes quiet
            // for 10 s.
            if (!writer.canReadLine())
                QVERIFY2(writer.waitForReadyRead(10000), "the writer stopped writing");
            while (writer.canReadLine()) {
                const QByteArray line = writer.readLine().trimmed();
                QVERIFY(line.startsWith("written "));
                // mid(8) strips the 8-character "written " prefix, leaving the uid.
                acknowledged.insert(QString::fromLatin1(line.mid(8)));
                ++seen;
            }
        }
        // A further 0 to 14 ms delay moves the kill to a random point in a later write.
        QTest::qWait(int(QRandomGenerator::global()->bounded(15)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(5000));
        // What it reported before dying counts too.
        while (writer.canReadLine()) {
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("written "))
                acknowledged.insert(QString::fromLatin1(line.mid(8)));
        }
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(m_dir + QStringLiteral("/qarecords.sqlite"));
        QVERIFY(db.open());
        QSqlQuery check(db);
        // integrity_check returns the single row "ok" for an intact database.
        QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(check.exec(QStringLiteral("PRAGMA journal_mode")));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("wal"));
        // The query and the connection are released before removeDatabase.
        check.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    const Run run = qarecords({"export", "--jsonl"});
    QCOMPARE(run.exitCode, 0);
    QSet<QString> stored;
    for (const QJsonObject &record : jsonLines(run.out))
        stored.insert(record.value("uid").toString());
    // Each round read at least 5 reports, so six rounds give at least 30.
    QVERIFY(acknowledged.size() >= 6 * 5);
    QVERIFY2((acknowledged - stored).isEmpty(), "a record reported written is missing");
    // At most the one write in flight per kill made it without its report.
    QVERIFY(stored.size() - acknowledged.size() <= 6);
}

void TestRecordStore::csvHeaderAndQuoting()
{
    const RecordStore store;
    // Serials with a comma, quotes, LF, CRLF, outer spaces, a non-ASCII letter, and all of these
    // mixed, each testing one quoting rule.
    const QStringList serials = {QStringLiteral("VKQM,001"), QStringLiteral("VKQM\"002\""),
                                 QStringLiteral("VKQM\n003"), QStringLiteral("VKQM\r\n004"),
                                 QStringLiteral("  VKQM 005 "), QStringLiteral("VKQM\u00e9006"),
                                 QStringLiteral("\",\"\n,")};
    for (int i = 0; i < serials.size(); ++i) {
        QString error;
        // The seconds digit is the index; for i = 3 the time is "2026-12-12T10:00:03.000Z". This
        // works only while there are at most ten serials.
        QVERIFY2(store.saveLocal(record(QStringLiteral("uid-%1").arg(i),
                                        QStringLiteral("2026-12-12T10:00:0%1.000Z").arg(i), serials[i]),
                                 &error),
                 qPrintable(error));
    }
    const Run run = qarecords({"export", "--csv"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith("\r\n"));

    // Splitting on commas works because no header name contains one.
    const QStringList header = QString::fromUtf8(run.out.left(run.out.indexOf("\r\n"))).split(',');
    const QStringList start = {"uid", "recordedAt", "kind", "station.host", "station.version",
                               "printer.serialNumber", "printer.printerType", "printer.macId",
                               "printer.softwareVersion", "printer.firmwareVersion", "printer.printerMileage",
                               "printer.supplyType", "printer.supplyFormat", "printer.ribbonSKU",
                               "printer.ribbon2SKU", "offsets.backstop"};
    QCOMPARE(header.mid(0, start.size()), start);
    // Checklist and test columns appear even when no record holds them, so the header is not built
    // only from the records' fields.
    QVERIFY(header.contains("checklist.headCompleteBox"));
    QVERIFY(header.contains("checklist.antennaBox"));
    QVERIFY(header.contains("tests.testPages"));
    // No column name appears twice.
    QCOMPARE(QSet<QString>(header.cbegin(), header.cend()).size(), header.size());

    const QList<QStringList> rows = parsedCsv(run.out);
    // One header row plus one row per serial.
    QCOMPARE(rows.size(), 1 + serials.size());
    QCOMPARE(rows.first(), header);
    const int serialColumn = header.indexOf("printer.serialNumber");
    for (int i = 0; i < serials.size(); ++i) {
        const QStringList &row = rows[i + 1];
        QCOMPARE(row.size(), header.size());
        QCOMPARE(row[0], QStringLiteral("uid-%1").arg(i));
        QCOMPARE(row[serialColumn], serials[i]);
        QCOMPARE(row[header.indexOf("checklist.ethernetBox")], QStringLiteral("failed"));
        // A field missing from the record exports as an empty cell.
        QCOMPARE(row[header.indexOf("checklist.antennaBox")], QString());
        QCOMPARE(row[header.indexOf("tests.trims")], QStringLiteral("[1,3]"));
        QCOMPARE(row[header.indexOf("tests.cutterCycles")], QStringLiteral("2"));
    }
    // Only fields that need it are quoted.
    QVERIFY(run.out.contains("\r\nuid-0,2026-12-12T10:00:00.000Z,ship,station-1,3.0.5.5,\"VKQM,001\",QuillonMax,"));
    // Inner quotes are doubled inside a quoted field.
    QVERIFY(run.out.contains(",\"VKQM\"\"002\"\"\","));
    // Leading and trailing spaces alone do not trigger quoting.
    QVERIFY(run.out.contains(",  VKQM 005 ,"));
    QVERIFY(run.out.contains(",\"[1,3]\","));

    // No records: the header alone.
    QDir(m_dir).removeRecursively();
    const Run empty = qarecords({"export", "--csv"});
    QCOMPARE(empty.exitCode, 0);
    // With the store gone, export still succeeds and prints just the header row.
    QCOMPARE(parsedCsv(empty.out).size(), 1);
}

void TestRecordStore::jsonLinesRoundTrip()
{
    const RecordStore store;
    // "b" is saved first but carries the later time; its serial holds a line feed and a non-ASCII
    // letter to test escaping.
    QList<QJsonObject> written = {record("b", "2026-12-12T10:00:01.000Z", "VKQM\n1\u00e9"),
                                  record("a", "2026-12-12T10:00:00.000Z", "VKZM2", "unship")};
    for (const QJsonObject &each : written) {
        QString error;
        QVERIFY2(store.saveLocal(each, &error), qPrintable(error));
    }
    // Writing the same record again adds nothing.
    QString error;
    // Saving the same record again still reports success.
    QVERIFY(store.saveLocal(written.first(), &error));
    const Run run = qarecords({"export", "--jsonl"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count('\n'), 2);
    // Oldest first.
    QCOMPARE(jsonLines(run.out), (QList<QJsonObject>{written[1], written[0]}));
}

void TestRecordStore::showOneUnitsHistory()
{
    const RecordStore store;
    QString error;
    QVERIFY(store.saveLocal(record("1", "2026-12-12T10:00:00.000Z", "VKQM1"), &error));
    QVERIFY(store.saveLocal(record("2", "2026-12-12T10:00:01.000Z", "VKQM2"), &error));
    // Record 3 shares serial VKQM1 with record 1, so show must gather both and skip record 2.
    QVERIFY(store.saveLocal(record("3", "2026-12-12T10:00:02.000Z", "VKQM1", "unship"), &error));

    const Run run = qarecords({"show", "VKQM1"});
    QCOMPARE(run.exitCode, 0);
    // The output starts with a counter of the unit's records.
    QVERIFY(run.out.startsWith("Record 1 of 2\n"));
    const auto records = shown(run.out);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].value("uid"), QStringLiteral("1"));
    QCOMPARE(records[1].value("uid"), QStringLiteral("3"));
    QCOMPARE(records[1].value("kind"), QStringLiteral("unship"));
    QCOMPARE(records[0].value("station.host"), QStringLiteral("station-1"));
    QCOMPARE(records[0].value("offsets.backstop"), QStringLiteral("3310"));
    QCOMPARE(records[0].value("checklist.headOffsetsBox"), QStringLiteral("passed"));
    QCOMPARE(records[0].value("tests.trims"), QStringLiteral("[1,3]"));
    // Every field, also the empty ones.
    QVERIFY(records[0].contains("printer.macId"));
    QVERIFY(records[0].contains("checklist.antennaBox"));

    const Run none = qarecords({"show", "VKQM9"});
    QCOMPARE(none.exitCode, 1);
    // An unknown serial prints nothing on stdout and exits with code 1.
    QCOMPARE(none.out, QByteArray());
    QVERIFY(none.err.contains("no records of VKQM9"));
}

void TestRecordStore::listKeepsOneLinePerRecord()
{
    const RecordStore store;
    QString error;
    // A line feed, an escape sequence and a right-to-left override are shown as escapes.
    QVERIFY(store.saveLocal(record("1", "2026-12-12T10:00:00.000Z", QString::fromUtf8("VKQM\n1\x1b]0;t\x07\u202e")), &error));
    QJsonObject released = record("2", "2026-12-12T10:00:01.000Z", "VKQM2", "military ship");
    released["operator"] = QJsonObject{{"badge", "OP1001"}, {"name", "Jane\nDoe"}};
    QVERIFY(store.saveLocal(released, &error));
    QJsonObject noName = record("3", "2026-12-12T10:00:02.000Z", "VKQM3");
    noName["operator"] = QJsonObject{{"badge", "OP1002"}, {"name", QJsonValue()}};
    QVERIFY(store.saveLocal(noName, &error));
    const Run run = qarecords({"list"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    // One header line plus one line per record, so the embedded newlines did not split any record.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].endsWith("OPERATOR"));
    QVERIFY(!run.out.contains('\x1b'));
    // Records from before badges show no operator.
    QCOMPARE(lines[1].simplified(),
             QStringLiteral("2026-12-12T10:00:00.000Z ship VKQM\\n1\\x1b]0;t\\x07\\u202e QuillonMax 2.1.0-14-g3f2a1c station-1 -"));
    // A line feed in the operator's name is escaped, and the badge follows in parentheses.
    QCOMPARE(lines[2].simplified(), QStringLiteral("2026-12-12T10:00:01.000Z military ship VKQM2 QuillonMax 2.1.0-14-g3f2a1c station-1 Jane\\nDoe (OP1001)"));
    // A null name leaves the badge alone.
    QCOMPARE(lines[3].simplified(), QStringLiteral("2026-12-12T10:00:02.000Z ship VKQM3 QuillonMax 2.1.0-14-g3f2a1c station-1 OP1002"));
}

void TestRecordStore::commandLine_data()
{
    // Exit code 2 marks a usage error, 0 is help, and 1 is a runtime failure.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("nothing") << QStringList() << 2;
    QTest::newRow("unknown") << QStringList{"remove"} << 2;
    QTest::newRow("show without serial") << QStringList{"show"} << 2;
    QTest::newRow("export without format") << QStringList{"export"} << 2;
    QTest::newRow("export two formats") << QStringList{"export", "--csv", "--jsonl"} << 2;
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("sync without server") << QStringList{"sync"} << 1;
}

void TestRecordStore::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const Run run = qarecords(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Every usage error prints the usage text on stderr.
    if (exitCode == 2)
        QVERIFY(run.err.startsWith("Usage: qarecords"));
    if (arguments == QStringList{"sync"})
        QVERIFY(run.err.contains("no records server is configured (QL_RECORDS_SERVER)"));
}

void TestRecordStore::readingDoesNotCreateTheStore()
{
    const Run run = qarecords({"list"});
    QCOMPARE(run.exitCode, 0);
    // Listing with no store present succeeds and does not create the directory.
    QVERIFY(!QFileInfo::exists(m_dir));
}

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
