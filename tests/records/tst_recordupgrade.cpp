// The columns the report reads, taken out of each record as it is stored: the
// same whatever form an import's records come in; a store written by the release
// before they existed is brought up to date in place and reads as before; an
// upgrade killed halfway leaves it as it was and is done again; a read-only store
// is refused with a clear message.
#include "recordstestsupport.h"
#include "reportfixture.h"

#include "recordstore.h"

#include <QJsonArray>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace RecordsTest;

namespace {

QString data(const QString &name)
{
    return QStringLiteral(QA_RECORDS_TEST_DATA "/") + name;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records the earlier store holds, as the plain computation reads them: it
// takes offsets as text, and that release took numbers too.
QList<QJsonObject> earlierRecords()
{
    QList<QJsonObject> records;
    for (const QByteArray &line : contents(data("records-before-columns.jsonl")).split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonObject record = QJsonDocument::fromJson(line).object();
        QJsonObject offsets = record["offsets"].toObject();
        for (auto it = offsets.begin(); it != offsets.end(); ++it) {
            if (it.value().isDouble())
                it.value() = QString::number(it.value().toDouble(), 'g', 17);
        }
        record["offsets"] = offsets;
        records << record;
    }
    return records;
}

// The figures the report's plain computation checks (the detector's lists are its own tests').
QJsonObject checkedFigures(const QByteArray &json)
{
    QJsonObject figures = QJsonDocument::fromJson(json).object();
    for (const char *key : {"signals", "watch", "detection"})
        figures.remove(key);
    return figures;
}

// Every record's columns, by uid.
QStringList columnsOf(const QString &path)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("columns"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec("SELECT uid, checklist, offsets, quote(operator_badge), quote(operator_name),"
                                    " quote(label_scan), first_ship FROM qa_records ORDER BY uid")) {
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < 7; ++i)
                    fields << query.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("columns"));
    return rows;
}

bool hasColumns(const QString &path)
{
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        found = db.open() && query.exec("SELECT 1 FROM pragma_table_info('qa_records') WHERE name = 'first_ship'")
            && query.next();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return found;
}

} // namespace

class TestRecordUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void columnsAreTheSameInAnyForm_data();
    void columnsAreTheSameInAnyForm();
    void earlierStoreReadsAsBefore_data();
    void earlierStoreReadsAsBefore();
    void upgradeKilledHalfwayIsDoneAgain();
    void readOnlyEarlierStoreIsRefused();

private:
    QString store() const { return m_dir.path() + "/store"; }
    QString copyEarlierStore() const;
    QTemporaryDir m_dir;
};

void TestRecordUpgrade::init()
{
    QDir(store()).removeRecursively();
    QVERIFY(QDir().mkpath(store()));
    qputenv("QL_RECORDS_DIR", QFile::encodeName(store()));
    qunsetenv("QL_RECORDS_SERVER");
}

void TestRecordUpgrade::columnsAreTheSameInAnyForm_data()
{
    QTest::addColumn<QString>("form");
    // Read by hand: the station's form, and blanks and keys in another order.
    QTest::newRow("the station's") << "station";
    QTest::newRow("spaced, keys reversed") << "spaced";
    // Read the long way: an escape in an indexed field.
    QTest::newRow("an escaped uid") << "escaped";
}

void TestRecordUpgrade::columnsAreTheSameInAnyForm()
{
    QFETCH(QString, form);
    QList<QJsonObject> records = ReportFixture::records();
    // Label scans, matching or not, and a badge and a name that hold quotes and blanks.
    for (int i = 0; i < records.size(); i += 4)
        records[i]["labelScan"] = QJsonObject{{"serialNumber", "VKQM1"}, {"matches", i % 8 == 0}};
    records[11]["operator"] = QJsonObject{{"badge", "OP \"7\""}, {"name", "Ana  María"}};
    // Later units first: the first ships are marked whatever the order.
    std::reverse(records.begin(), records.end());
    QByteArray lines;
    for (const QJsonObject &record : records) {
        QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
        if (form == "spaced") {
            QStringList keys = record.keys();
            text = "{ ";
            for (int i = keys.size() - 1; i >= 0; --i)
                text += "\"" + keys[i].toUtf8() + "\" : " + QJsonDocument(QJsonArray{record[keys[i]]}).toJson(QJsonDocument::Compact).mid(1).chopped(1)
                    + (i ? ", " : " }");
        } else if (form == "escaped") {
            text.replace("\"uid\":\"u", "\"uid\":\"\\u0075");
        }
        lines += text + '\n';
    }
    QFile file(m_dir.path() + "/forms.jsonl");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();
    const Run run = qarecords({"import", file.fileName()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());

    // The same records stored one by one the station's way, from their JSON.
    const QString plain = m_dir.path() + "/plain";
    QDir(plain).removeRecursively();
    const RecordStore store(plain, QString());
    QString error;
    for (const QJsonObject &record : qAsConst(records))
        QVERIFY2(store.saveLocal(record, &error), qPrintable(error));
    const QStringList got = columnsOf(this->store() + "/qarecords.sqlite");
    QCOMPARE(got.size(), records.size());
    QCOMPARE(got, columnsOf(plain + "/qarecords.sqlite"));
    QVERIFY(got.join('\n').contains("|'OP \"7\"'|'Ana  María'|"));
    QVERIFY(got.join('\n').contains("|0|") && got.join('\n').contains("|1|"));
}

QString TestRecordUpgrade::copyEarlierStore() const
{
    const QString path = store() + "/qarecords.sqlite";
    QFile::copy(data("store-before-columns.sqlite"), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestRecordUpgrade::earlierStoreReadsAsBefore_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QString>("type");
    QTest::newRow("everything") << QStringList() << QDate() << QString();
    // Units shipped before the range: their first ship in range counts.
    QTest::newRow("one type from a day") << QStringList{"--since", "2026-11-02", "--type", "ZepraMax"}
                                         << QDate(2026, 11, 2) << QString("ZepraMax");
}

void TestRecordUpgrade::earlierStoreReadsAsBefore()
{
    QFETCH(QStringList, options);
    QFETCH(QDate, since);
    QFETCH(QString, type);
    const QString path = copyEarlierStore();
    QVERIFY(!hasColumns(path));
    const Run report = qarecords(QStringList{"report"} + options + QStringList{"--json"});
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.err, QByteArray());
    QVERIFY(hasColumns(path));

    // The same figures as the plain computation over the records...
    const QJsonObject expected = ReportFixture::figures(earlierRecords(), since, {}, type);
    QString where;
    const QJsonObject got = checkedFigures(report.out);
    QVERIFY2(ReportFixture::same(got, expected, "figures", &where),
             qPrintable(where + "\ngot " + QJsonDocument(got).toJson(QJsonDocument::Compact)
                        + "\nwanted " + QJsonDocument(expected).toJson(QJsonDocument::Compact)));
    // ... and the same report, every byte, as a store that took them in with the columns.
    const QString fresh = m_dir.path() + "/fresh";
    QDir(fresh).removeRecursively();
    {
        const RecordStore store(fresh, QString());
        QList<RecordStore::Row> rows;
        for (const QByteArray &line : contents(data("records-before-columns.jsonl")).split('\n')) {
            if (!line.isEmpty())
                rows << RecordStore::rowOf(QJsonDocument::fromJson(line).object());
        }
        int added = 0;
        QList<int> conflicts;
        QString error;
        QVERIFY2(store.addRecords(RecordStore::Local, rows, &added, &conflicts, &error), qPrintable(error));
        QCOMPARE(added, rows.size());
    }
    const Run again = qarecords(QStringList{"report"} + options + QStringList{"--json"}, {{"QL_RECORDS_DIR", fresh}});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(report.out, again.out);

    if (options.isEmpty()) {
        // What the earlier release printed.
        QCOMPARE(qarecords({"list"}).out, contents(data("list-before-columns.txt")));
        QCOMPARE(qarecords({"export", "--jsonl"}).out, contents(data("export-before-columns.jsonl")));
    }
}

void TestRecordUpgrade::upgradeKilledHalfwayIsDoneAgain()
{
    // An earlier release's store of many records, made here with its schema.
    const QString path = store() + "/qarecords.sqlite";
    const int count = 40000;
    QList<QJsonObject> records;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const char *statement :
             {"PRAGMA journal_mode=WAL",
              "CREATE TABLE qa_records (uid TEXT PRIMARY KEY, recorded_at TEXT NOT NULL, kind TEXT NOT NULL,"
              " serial_number TEXT NOT NULL, printer_type TEXT NOT NULL, station TEXT NOT NULL,"
              " station_version TEXT NOT NULL, software_version TEXT NOT NULL, record TEXT NOT NULL)",
              "CREATE INDEX qa_records_serial ON qa_records (serial_number, recorded_at)",
              "CREATE INDEX qa_records_time ON qa_records (recorded_at)",
              "CREATE TABLE qa_pending (uid TEXT PRIMARY KEY)"})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        QVERIFY(db.transaction());
        QVERIFY(query.prepare("INSERT INTO qa_records VALUES (?, ?, ?, ?, 'QuillonMax', ?, '3.0.5.5', '', ?)"));
        const QDateTime start(QDate(2026, 11, 1), QTime(6, 0), Qt::UTC);
        for (int i = 0; i < count; ++i) {
            // Every tenth unit shipped again, later; none in time order.
            const int unit = i % 10 == 9 ? i - 9 : i;
            const QString at = start.addSecs(qint64((i * 7919) % count) * 60).toString(Qt::ISODateWithMs);
            const QString station = QStringLiteral("line-%1").arg(i % 3);
            const QJsonObject record = ReportFixture::record(
                QStringLiteral("uid-%1").arg(i), at, "ship", QStringLiteral("VKQM%1").arg(24000000 + unit),
                "QuillonMax", station, {{"headOffsetsBox", i % 13 ? "passed" : "failed"}},
                {{"backstop", QString::number(3300 + i % 7)}});
            records << record;
            for (const QVariant &value : QVariantList{record["uid"].toString(), at, "ship",
                                                      record["printer"]["serialNumber"].toString(), station,
                                                      QJsonDocument(record).toJson(QJsonDocument::Compact)})
                query.addBindValue(value);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

    // Killed once it says it is under way.
    QProcess upgrading;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QARECORDS_QUIET_MS", "0");
    upgrading.setProcessEnvironment(env);
    upgrading.setReadChannel(QProcess::StandardError);
    upgrading.start(qEnvironmentVariable("QARECORDS"), {"list"});
    QByteArray told;
    while (!told.contains("bringing the store up to date: ") && upgrading.waitForReadyRead(30000))
        told += upgrading.readAllStandardError();
    QVERIFY2(told.contains("bringing the store up to date: "), told.constData());
    upgrading.kill();
    QVERIFY(upgrading.waitForFinished(30000));
    QCOMPARE(upgrading.exitStatus(), QProcess::CrashExit);
    QVERIFY(!hasColumns(path));

    // Opened again: brought up to date, every record there, first ships right.
    const Run list = qarecords({"list"});
    QCOMPARE(list.exitCode, 0);
    QCOMPARE(list.out.count('\n'), count + 1);
    QVERIFY(hasColumns(path));
    const Run report = qarecords({"report", "--json"});
    QCOMPARE(report.exitCode, 0);
    const QJsonObject got = checkedFigures(report.out);
    const QJsonObject expected = ReportFixture::figures(records, {}, {}, {});
    for (const char *key : {"records", "units", "firstPassYield", "shipsByStation", "unitsShippedMoreThanOnce"})
        QCOMPARE(got[key], expected[key]);
}

void TestRecordUpgrade::readOnlyEarlierStoreIsRefused()
{
    const QString path = copyEarlierStore();
    const QByteArray before = contents(path);
    Run run;
    if (::geteuid() == 0) {
        // Root writes through file modes: a read-only mount of the store's folder, in a
        // mount namespace of its own.
        QProcess process;
        process.start("unshare", {"-m", "sh", "-c",
                                  "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" \"$1\" && exec \"$2\" list",
                                  "sh", store(), qEnvironmentVariable("QARECORDS")});
        QVERIFY(process.waitForFinished(30000));
        run.exitCode = process.exitCode();
        run.err = process.readAllStandardError();
        if (run.err.contains("unshare") || run.err.contains("mount"))
            QSKIP("no mount namespace here for a read-only store");
    } else {
        QFile(path).setPermissions(QFile::ReadOwner);
        QFile(store()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        run = qarecords({"list"});
        QFile(store()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("written by an earlier release and must be brought up to date, which needs it"
                              " writable once"), run.err.constData());
    QCOMPARE(contents(path), before);
}

QTEST_GUILESS_MAIN(TestRecordUpgrade)
#include "tst_recordupgrade.moc"
