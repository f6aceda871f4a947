// The shared records server: a real PostgreSQL server started for the test
// (tests/records/with-postgres), the station's own database beside it.
#include "recordstestsupport.h"
#include "reportfixture.h"

#include "qarecorder.h"
#include "recordstore.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

using namespace RecordsTest;

namespace {

// Returns the PostgreSQL connection options from QA_TEST_POSTGRES. The same string serves as the
// QPSQL connect options and as the QL_RECORDS_SERVER value given to the recorder and to qarecords.
// An empty result makes initTestCase skip every case.
QString server()
{
    return qEnvironmentVariable("QA_TEST_POSTGRES");
}

// Two checklist verdicts, one passed and one failed. Records made with these are compared with the
// exported "checklist" object through QJsonObject::fromVariantMap.
QVariantMap verdicts()
{
    return {{QStringLiteral("headOffsetsBox"), QStringLiteral("passed")},
            {QStringLiteral("ethernetBox"), QStringLiteral("failed")}};
}

// Keeps the input order, so a comparison of uids checks both which records came back and in what
// order. A record without a uid adds an empty string rather than being dropped.
QStringList uids(const QList<QJsonObject> &records)
{
    QStringList result;
    for (const QJsonObject &record : records)
        result << record.value("uid").toString();
    return result;
}

// The columns of qa_records, as the database describes them.
QStringList columnsOf(const QString &driver, const QString &database, const QString &options)
{
    // Reads the column names of qa_records in table order. The connection lives in an inner scope
    // so the QSqlDatabase handle is gone before removeDatabase, which would otherwise warn that
    // the connection is still in use. If the open fails or the table is missing, the list comes
    // back empty and the caller's comparison fails.
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("columns"));
        // For QPSQL this is empty and everything goes through the connect options; for QSQLITE it
        // is the file path.
        db.setDatabaseName(database);
        db.setConnectOptions(options);
        if (db.open()) {
            const QSqlRecord record = db.record(QStringLiteral("qa_records"));
            for (int i = 0; i < record.count(); ++i)
                names << record.fieldName(i);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("columns"));
    return names;
}

} // namespace

// Each case starts from init() with an emptied server and no station directories. m_unreachable is
// derived once in initTestCase.
class TestRecordServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recordsGoToTheServerWithTheSameSchema();
    void unreachableServerKeepsRecordsPending();
    void syncSendsWhatTheStationHolds();
    void stationsShareOneServer();
    void brokenStationDatabaseStillReachesTheServer();
    void importAndReportOnTheServer();
    void bothStoresGiveTheSameFigures();
    void earlierServerStoreIsBroughtUpToDate();

private:
    QString stationDir(const QString &name) const { return QDir::tempPath() + QLatin1Char('/') + name; }
    // Reads the server back through qarecords rather than through SQL, so the program's own server
    // reader is exercised too.
    QList<QJsonObject> onServer();
    // The server's options with the port swapped for port 1, used to make every connection fail.
    QString m_unreachable;
};

void TestRecordServer::initTestCase()
{
    // Without a server the whole test is skipped. The reason shown comes from QA_POSTGRES_SKIP
    // when that is set.
    if (server().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server for this test: ")
                         + qEnvironmentVariable("QA_POSTGRES_SKIP", QStringLiteral("QA_TEST_POSTGRES is not set"))));
    // Every qarecords call in the cases runs this program, so a wrong path would fail every case
    // in confusing ways.
    QVERIFY2(QFile::exists(qEnvironmentVariable("QARECORDS")), "QARECORDS must name the qarecords program");
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.5.5"));
    // Same server folder, a port nobody listens on.
    m_unreachable = server();
    // This only takes effect if the options contain exactly "port=55432". Otherwise
    // QString::replace leaves the string unchanged and m_unreachable points at the real server.
    m_unreachable.replace(QStringLiteral("port=55432"), QStringLiteral("port=1"));
}

void TestRecordServer::init()
{
    // Every case starts from an empty server: the schema is made on first use.
    {
        // Drops all four tables so each case also exercises creating the schema on first use. The
        // scoped handle is released before removeDatabase for the same reason as in columnsOf.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("reset"));
        db.setConnectOptions(server());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS qa_records, qa_pending, qa_limits, qa_tolerances"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reset"));
    // Local SQLite files from earlier cases would otherwise show up in local exports and listings.
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")})
        QDir(stationDir(name)).removeRecursively();
    // Station "a" is the default; stationsShareOneServer switches to "b" partway through.
    qputenv("QL_RECORDS_DIR", QFile::encodeName(stationDir("a")));
    // The cases overwrite or unset this variable before creating a recorder to choose between the
    // real server, the unreachable one, or no server.
    qputenv("QL_RECORDS_SERVER", server().toUtf8());
}

QList<QJsonObject> TestRecordServer::onServer()
{
    // The variable is passed explicitly, so the readback targets the real server even while the
    // process environment points at m_unreachable. A failed export only warns; the caller's size
    // or uid comparison then fails.
    const Run run = qarecords({"export", "--jsonl"}, {{"QL_RECORDS_SERVER", server()}});
    if (run.exitCode != 0)
        qWarning("qarecords: %s", run.err.constData());
    return jsonLines(run.out);
}

void TestRecordServer::recordsGoToTheServerWithTheSameSchema()
{
    QARecorder recorder;
    QVERIFY2(recorder.record("ship", verdicts()), qPrintable(recorder.error()));
    // An empty checklist is accepted, so the second record checks that a record without verdicts
    // still reaches the server.
    QVERIFY2(recorder.record("unship", {}), qPrintable(recorder.error()));

    const QList<QJsonObject> remote = onServer();
    // remote[0] is the "ship" record, so the server export lists the oldest record first.
    QCOMPARE(remote.size(), 2);
    QCOMPARE(remote[0].value("kind").toString(), QStringLiteral("ship"));
    QCOMPARE(remote[0].value("checklist").toObject(), QJsonObject::fromVariantMap(verdicts()));
    QCOMPARE(remote[1].value("uid").toString(), recorder.lastRecordId());
    // The station keeps its own copy, the same records.
    const Run local = qarecords({"--local", "export", "--jsonl"});
    // Whole objects are compared, not just uids, so the local copy must match the server field for
    // field.
    QCOMPARE(jsonLines(local.out), remote);
    const Run list = qarecords({"--local", "list"});
    const QStringList lines = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
    // The listing has a header line and one line per record. The header's last column is SERVER,
    // and each record shows "sent" there.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith("SERVER"));
    QVERIFY(lines[1].endsWith("sent"));
    QVERIFY(lines[2].endsWith("sent"));

    const QStringList serverColumns = columnsOf("QPSQL", QString(), server());
    // Column order matters, since QCOMPARE on lists compares position by position.
    QCOMPARE(serverColumns, (QStringList{"uid", "recorded_at", "kind", "serial_number", "printer_type", "station",
                                         "station_version", "software_version", "record", "checklist", "offsets",
                                         "operator_badge", "operator_name", "label_scan", "first_ship"}));
    // The station's SQLite table must have the same columns in the same order as the server's
    // table.
    QCOMPARE(columnsOf("QSQLITE", stationDir("a") + "/qarecords.sqlite", QString()), serverColumns);
}

void TestRecordServer::unreachableServerKeepsRecordsPending()
{
    qputenv("QL_RECORDS_SERVER", m_unreachable.toUtf8());
    QARecorder recorder;
    // record() returns false, yet lastRecordId is still set, so the unsent record can be followed
    // later.
    QVERIFY(!recorder.record("military ship", verdicts()));
    const QString first = recorder.lastRecordId();
    QVERIFY2(recorder.error().startsWith("The QA record of this unit could not be sent to the records server: "),
             qPrintable(recorder.error()));
    QVERIFY2(recorder.error().endsWith("It is kept on this station and sent with the next record.\n"
                                       "The military ship was still sent to the printer."),
             qPrintable(recorder.error()));
    const Run list = qarecords({"--local", "list"}, {{"QL_RECORDS_SERVER", m_unreachable}});
    // The local listing marks the record as pending, so the station's copy holds it for a later
    // send.
    QVERIFY(list.out.trimmed().endsWith("pending"));
    // Reading from the server that is not there says so.
    const Run unreachable = qarecords({"list"}, {{"QL_RECORDS_SERVER", m_unreachable}});
    // Without --local, list reads from the server and exits with code 1 when it cannot connect.
    QCOMPARE(unreachable.exitCode, 1);
    QVERIFY(unreachable.err.startsWith("qarecords: cannot read the records from the records server: "));

    // The server is back: the held record goes first, then the new one.
    qputenv("QL_RECORDS_SERVER", server().toUtf8());
    // The same recorder object sends the held record before the new one, so the server order is
    // first, then the new record.
    QVERIFY2(recorder.record("unship", {}), qPrintable(recorder.error()));
    QCOMPARE(uids(onServer()), (QStringList{first, recorder.lastRecordId()}));
    // Starts at -1 so that an out-parameter left untouched fails the comparison with 0.
    int pending = -1;
    QString error;
    // A fresh RecordStore reads station "a"'s database; a count of 0 shows the held record was
    // cleared after it was sent.
    QVERIFY(RecordStore().pendingCount(&pending, &error));
    QCOMPARE(pending, 0);
}

void TestRecordServer::syncSendsWhatTheStationHolds()
{
    // Written while the station had no server.
    qunsetenv("QL_RECORDS_SERVER");
    QARecorder recorder;
    QVERIFY(recorder.record("ship", verdicts()));
    const QString first = recorder.lastRecordId();
    QVERIFY(recorder.record("unship", verdicts()));
    QCOMPARE(onServer().size(), 0);

    const Run sync = qarecords({"sync"}, {{"QL_RECORDS_SERVER", server()}});
    QCOMPARE(sync.exitCode, 0);
    // Both held records are sent in the order they were recorded.
    QCOMPARE(sync.out, QByteArray("Sent 2 record(s) to the records server.\n"));
    QCOMPARE(uids(onServer()), (QStringList{first, recorder.lastRecordId()}));
    const Run again = qarecords({"sync"}, {{"QL_RECORDS_SERVER", server()}});
    // A second sync finds nothing pending, and the server still holds 2 records, so nothing was
    // sent twice.
    QCOMPARE(again.out, QByteArray("Sent 0 record(s) to the records server.\n"));
    QCOMPARE(onServer().size(), 2);

    const Run failed = qarecords({"sync"}, {{"QL_RECORDS_SERVER", m_unreachable}});
    // The sync does not fail against the unreachable server while nothing is pending.
    QCOMPARE(failed.exitCode, 0); // nothing pending, nothing to send
    // The variable is still unset, so this record is pending locally, and the next sync must reach
    // a server and fail.
    QVERIFY(recorder.record("ship", {}));
    const Run failing = qarecords({"sync"}, {{"QL_RECORDS_SERVER", m_unreachable}});
    QCOMPARE(failing.exitCode, 1);
    QVERIFY(failing.err.startsWith("qarecords: "));
}

void TestRecordServer::stationsShareOneServer()
{
    QARecorder stationA;
    QVERIFY(stationA.record("ship", verdicts()));
    // Switched before stationB is created and records, so its local copy goes to directory "b"
    // while both share one server.
    qputenv("QL_RECORDS_DIR", QFile::encodeName(stationDir("b")));
    QARecorder stationB;
    QVERIFY(stationB.record("unship", {}));

    // The server holds both stations' records in recording order.
    QCOMPARE(uids(onServer()), (QStringList{stationA.lastRecordId(), stationB.lastRecordId()}));
    const Run localA = qarecords({"--local", "export", "--jsonl"}, {{"QL_RECORDS_DIR", stationDir("a")}});
    QCOMPARE(uids(jsonLines(localA.out)), QStringList{stationA.lastRecordId()});
    const Run localB = qarecords({"--local", "export", "--jsonl"}, {{"QL_RECORDS_DIR", stationDir("b")}});
    // Each station's own database holds only its own record.
    QCOMPARE(uids(jsonLines(localB.out)), QStringList{stationB.lastRecordId()});
}

void TestRecordServer::brokenStationDatabaseStillReachesTheServer()
{
    QVERIFY(QDir().mkpath(stationDir("a")));
    QFile garbage(stationDir("a") + "/qarecords.sqlite");
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' sit where the SQLite file is expected, so the local save fails while the
    // server is still reachable.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();

    QARecorder recorder;
    // record() reports failure even though the server got the record; the error text names both
    // outcomes.
    QVERIFY(!recorder.record("ship", verdicts()));
    QVERIFY2(recorder.error().contains("could not be saved on this station"), qPrintable(recorder.error()));
    QVERIFY2(recorder.error().contains("\nIt was sent to the records server.\n"), qPrintable(recorder.error()));
    QCOMPARE(uids(onServer()), QStringList{recorder.lastRecordId()});
    const QString first = recorder.lastRecordId();

    // Neither the station nor the server: held while the station runs.
    qputenv("QL_RECORDS_SERVER", m_unreachable.toUtf8());
    // Both the station and the server now fail, so this recorder object keeps the record in
    // memory.
    QVERIFY(!recorder.record("unship", {}));
    const QString held = recorder.lastRecordId();
    QVERIFY2(recorder.error().contains("\nIt could not be sent to the records server either: "),
             qPrintable(recorder.error()));
    QVERIFY2(recorder.error().contains("\nThe record is held in memory and tried again with the next one; "
                                       "it is lost if the station is closed first.\n"),
             qPrintable(recorder.error()));
    QVERIFY(recorder.error().endsWith("The unship was still sent to the printer."));

    // Both back: the held record lands first.
    QVERIFY(QFile::remove(stationDir("a") + "/qarecords.sqlite"));
    qputenv("QL_RECORDS_SERVER", server().toUtf8());
    QVERIFY2(recorder.record("ship", {}), qPrintable(recorder.error()));
    // The in-memory record is sent before the new one, so the server order is the first record,
    // the held one, then the new one.
    QCOMPARE(uids(onServer()), (QStringList{first, held, recorder.lastRecordId()}));
}

void TestRecordServer::importAndReportOnTheServer()
{
    QFile file(stationDir("fixture.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One compact JSON object per line, the format import reads.
    for (const QJsonObject &record : ReportFixture::records())
        file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    file.close();

    // The server's own chatter ("relation ... already exists, skipping") never
    // reaches the user: the schema is made again on every connection.
    const Run first = qarecords({"import", file.fileName()});
    QCOMPARE(first.exitCode, 0);
    // The first import adds every fixture record; the second adds none and counts them all as
    // already present.
    QCOMPARE(first.out, QByteArray("Added 45 record(s), skipped 0 already in the records server, refused 0.\n"));
    // The server's notices about existing relations must not leak to stderr.
    QCOMPARE(first.err, QByteArray());
    const Run again = qarecords({"import", file.fileName()});
    QCOMPARE(again.out, QByteArray("Added 0 record(s), skipped 45 already in the records server, refused 0.\n"));
    QCOMPARE(again.err, QByteArray());
    // The import went only to the server; no station database was created as a side effect.
    QVERIFY(!QFile::exists(stationDir("a") + "/qarecords.sqlite"));

    // Each pair is a set of report arguments and the figures ReportFixture computes for the same
    // filters. The first pair has no filter; the second has dates and a printer type.
    const QList<QPair<QStringList, QJsonObject>> reports = {
        {{}, ReportFixture::figures(ReportFixture::records(), {}, {}, {})},
        {{"--since", "2026-11-02", "--until", "2026-11-03", "--type", "ZepraMax"},
         ReportFixture::figures(ReportFixture::records(), QDate(2026, 11, 2), QDate(2026, 11, 3), "ZepraMax")},
    };
    for (const auto &report : reports) {
        const Run run = qarecords(QStringList{"report"} + report.first + QStringList{"--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.err, QByteArray());
        QJsonObject figures = QJsonDocument::fromJson(run.out).object();
        // These three sections are left out here and compared store against store in
        // bothStoresGiveTheSameFigures.
        figures.remove("signals"); // compared with the station's own below
        figures.remove("watch");
        figures.remove("detection");
        QString where;
        // On a mismatch, "where" names the differing path, and the raw output is printed with it.
        QVERIFY2(ReportFixture::same(figures, report.second, "figures", &where), qPrintable(where + "\n" + run.out));
    }
    const Run page = qarecords({"report", "--html", stationDir("report.html")});
    QCOMPARE(page.exitCode, 0);
    QCOMPARE(page.err, QByteArray());
    QFile html(stationDir("report.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    // The chart is embedded as a base64 PNG data URI, so the page needs no separate image files.
    QVERIFY(html.readAll().contains("<img alt=\"Checklist Pareto chart\" src=\"data:image/png;base64,"));
    const Run list = qarecords({"list"});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.err, QByteArray());
}

void TestRecordServer::bothStoresGiveTheSameFigures()
{
    // The planted store and the fixture on the server and in a station's own
    // database, the same baseline frozen and the same tolerance in both (forced:
    // the fixture's stations have too few units to freeze).
    QFile file(stationDir("both.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The fixture's stray unit shipped again, beyond the limits again: listed once.
    const QJsonObject strayAgain = ReportFixture::record("again-27", "2026-11-09T10:00:00.000Z", "ship", "VKQM24110027",
                                                         "QuillonMax", "line-1", QJsonObject{{"headOffsetsBox", "passed"}},
                                                         QJsonObject{{"backstop", "3420"}});
    for (const QJsonObject &record : ReportFixture::plantedRecords() + ReportFixture::records() + QList<QJsonObject>{strayAgain})
        file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    file.close();
    QFile spec(stationDir("spec.csv"));
    QVERIFY(spec.open(QIODevice::WriteOnly));
    // Per type and offset, a lower and an upper spec limit. The second row leaves the upper limit
    // empty, so only a lower bound applies.
    spec.write("type,offset,lsl,usl\nQuillonMax,backstop,3290,3315\nZepraMax,gapOffset,-25,\n");
    spec.close();
    // An empty list targets the server and "--local" targets the station, so both stores get
    // identical imports, specs and baselines.
    for (const QStringList &store : {QStringList(), QStringList{"--local"}}) {
        QCOMPARE(qarecords(store + QStringList{"import", file.fileName()}).exitCode, 0);
        QCOMPARE(qarecords(store + QStringList{"limits", "spec", spec.fileName()}).exitCode, 0);
        // Without --force, freezing fails with exit code 1 because the stations have too few
        // units; the forced freeze then succeeds.
        QCOMPARE(qarecords(store + QStringList{"limits", "freeze", "--until", "2026-11-05"}).exitCode, 1);
        QCOMPARE(qarecords(store + QStringList{"limits", "freeze", "--until", "2026-11-05", "--force"}).exitCode, 0);
    }
    // Only the byte sizes of the two limit listings are compared, not their content.
    QCOMPARE(qarecords({"limits", "list", "--json"}).out.size(), qarecords({"--local", "limits", "list", "--json"}).out.size());
    const QList<QStringList> ranges = {{}, {"--since", "2026-11-03", "--until", "2026-11-10"}, {"--type", "ZepraMax"}};
    for (const QStringList &range : ranges) {
        const Run onServer = qarecords(QStringList{"report", "--json"} + range);
        const Run local = qarecords(QStringList{"--local", "report", "--json"} + range);
        QCOMPARE(onServer.exitCode, 0);
        QCOMPARE(local.exitCode, 0);
        const QJsonObject figures = QJsonDocument::fromJson(onServer.out).object();
        // Signals are required in every range except the one filtered to the second printer type.
        QVERIFY(!figures["signals"].toArray().isEmpty() || range.contains("ZepraMax"));
        const QJsonArray beyond = figures["offsets"]["QuillonMax"]["backstop"]["outOfControl"].toArray();
        if (range.isEmpty())
            QCOMPARE(std::count(beyond.begin(), beyond.end(), QJsonValue("VKQM24110027")), 1);
        // Set because the baselines were frozen with --force.
        QCOMPARE(figures["detection"]["forcedLimits"].toBool(), true);
        QString where;
        // This compares the full figures, including signals, watch and detection, between the
        // server and the station.
        QVERIFY2(ReportFixture::same(figures, QJsonDocument::fromJson(local.out).object(), "figures", &where),
                 qPrintable(where));
    }
}

void TestRecordServer::earlierServerStoreIsBroughtUpToDate()
{
    // The earlier release's table on the server, holding the records of the
    // earlier station database kept with the tests.
    QFile earlier(QStringLiteral(QA_RECORDS_TEST_DATA "/records-before-columns.jsonl"));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("earlier"));
        db.setConnectOptions(server());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        // The earlier nine-column table, without the columns the current schema adds.
        QVERIFY2(query.exec("CREATE TABLE qa_records (uid TEXT PRIMARY KEY, recorded_at TEXT NOT NULL,"
                            " kind TEXT NOT NULL, serial_number TEXT NOT NULL, printer_type TEXT NOT NULL,"
                            " station TEXT NOT NULL, station_version TEXT NOT NULL, software_version TEXT NOT NULL,"
                            " record TEXT NOT NULL)"), qPrintable(query.lastError().text()));
        QVERIFY(query.prepare("INSERT INTO qa_records VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        while (!earlier.atEnd()) {
            const QByteArray line = earlier.readLine().trimmed();
            const QJsonObject r = QJsonDocument::fromJson(line).object();
            // Values are bound in the column order of the CREATE TABLE. The record column holds
            // the whole line as compact JSON.
            for (const QString &value : {r["uid"].toString(), r["recordedAt"].toString(), r["kind"].toString(),
                                         r["printer"]["serialNumber"].toString(), r["printer"]["printerType"].toString(),
                                         r["station"]["host"].toString(), r["station"]["version"].toString(),
                                         r["printer"]["softwareVersion"].toString(),
                                         QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact))})
                query.addBindValue(value);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    // The same records in the earlier station database, brought up to date too.
    QVERIFY(QDir().mkpath(stationDir("a")));
    // QFile::copy carries over the source file's permissions, so owner read and write are set
    // afterwards to let qarecords alter the copy in place.
    QVERIFY(QFile::copy(QStringLiteral(QA_RECORDS_TEST_DATA "/store-before-columns.sqlite"),
                        stationDir("a") + "/qarecords.sqlite"));
    QFile(stationDir("a") + "/qarecords.sqlite").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Reading both stores brings each up to date. Their reports must then be byte-identical, both
    // unfiltered and filtered.
    for (const QStringList &range : {QStringList(), QStringList{"--since", "2026-11-02", "--type", "ZepraMax"}}) {
        const Run onServer = qarecords(QStringList{"report", "--json"} + range);
        const Run local = qarecords(QStringList{"--local", "report", "--json"} + range);
        QCOMPARE(onServer.exitCode, 0);
        QCOMPARE(local.exitCode, 0);
        QCOMPARE(onServer.out, local.out);
    }
    const Run list = qarecords({"list"});
    QFile listed(QStringLiteral(QA_RECORDS_TEST_DATA "/list-before-columns.txt"));
    QVERIFY(listed.open(QIODevice::ReadOnly));
    // The server listing must match the stored expected listing exactly, byte for byte.
    QCOMPARE(list.out, listed.readAll());
}

QTEST_GUILESS_MAIN(TestRecordServer)
#include "tst_recordserver.moc"
