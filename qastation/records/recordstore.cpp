// The record store through Qt SQL. Connections are opened for each operation and
// closed after it: records are written a few times an hour, and a store that
// failed (a drive full, a server away) is simply tried again next time.
#include "recordstore.h"

#include "outputfile.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <functional>
#include <unistd.h>

namespace {

// createSchema runs these in this order inside one transaction, and IF NOT EXISTS lets every open
// repeat them harmlessly. An existing qa_records table that lacks the extracted columns is left as
// it is until upgrade adds them, so these column definitions and addedColumns must stay identical.
const char *const schema[] = {
    "CREATE TABLE IF NOT EXISTS qa_records ("
    " uid TEXT PRIMARY KEY,"
    " recorded_at TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " serial_number TEXT NOT NULL,"
    " printer_type TEXT NOT NULL,"
    " station TEXT NOT NULL,"
    " station_version TEXT NOT NULL,"
    " software_version TEXT NOT NULL,"
    " record TEXT NOT NULL,"
    // What the report reads, taken out of the record when it is stored (see RecordColumns).
    " checklist TEXT NOT NULL DEFAULT '',"
    " offsets TEXT NOT NULL DEFAULT '',"
    " operator_badge TEXT,"
    " operator_name TEXT,"
    " label_scan INTEGER,"
    // A ship that no ship of the same serial number comes before (by time, then uid).
    " first_ship INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS qa_records_serial ON qa_records (serial_number, recorded_at)",
    "CREATE INDEX IF NOT EXISTS qa_records_time ON qa_records (recorded_at)",
    // Records not on a server yet; only the station's own database fills it.
    "CREATE TABLE IF NOT EXISTS qa_pending (uid TEXT PRIMARY KEY)",
    // The QA office's baselines (station '' pooled over the stations) and tolerances.
    "CREATE TABLE IF NOT EXISTS qa_limits ("
    " printer_type TEXT NOT NULL,"
    " offset_name TEXT NOT NULL,"
    " station TEXT NOT NULL,"
    " centre DOUBLE PRECISION NOT NULL,"
    " sigma DOUBLE PRECISION NOT NULL,"
    " n BIGINT NOT NULL,"
    " since_day TEXT NOT NULL,"
    " until_day TEXT NOT NULL,"
    " frozen_at TEXT NOT NULL,"
    " PRIMARY KEY (printer_type, offset_name, station))",
    "CREATE TABLE IF NOT EXISTS qa_tolerances ("
    " printer_type TEXT NOT NULL,"
    " offset_name TEXT NOT NULL,"
    " lsl DOUBLE PRECISION,"
    " usl DOUBLE PRECISION,"
    " PRIMARY KEY (printer_type, offset_name))",
};

// The columns an earlier release did not have, as ALTER TABLE adds them.
const char *const addedColumns[] = {
    "checklist TEXT NOT NULL DEFAULT ''",
    "offsets TEXT NOT NULL DEFAULT ''",
    "operator_badge TEXT",
    "operator_name TEXT",
    "label_scan INTEGER",
    "first_ship INTEGER NOT NULL DEFAULT 0",
};

// Texts compare by their bytes, as SQLite compares them (PostgreSQL would use the locale).
QString binary(bool postgres)
{
    // Appended to each text comparison and ORDER BY key on recorded_at and uid, so both back ends
    // order the same rows the same way. SQLite already compares bytes and gets nothing.
    return postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
}

// Only the QPSQL driver counts as PostgreSQL; any other driver gets the SQLite forms of the
// statements.
bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// A ship is its unit's first when no ship of the serial number comes before it.
QString noEarlierShip(const QString &serial, const QString &at, const QString &uid, bool postgres)
{
    // The arguments are SQL fragments, not values: "?" placeholders when inserting, the outer
    // row's column names when upgrading. %2 appears twice, so with placeholders the statement
    // takes serial, time, time, uid in that order. Ties on recorded_at are broken by uid: of two
    // ships of one unit at the same time, only the one with the smaller uid is first. Records of
    // other kinds never make a ship lose the mark.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM qa_records e WHERE e.serial_number = %1"
                          " AND e.kind IN ('ship', 'military ship') AND (e.recorded_at < %2%4"
                          " OR (e.recorded_at = %2 AND e.uid < %3%4)))").arg(serial, at, uid, binary(postgres));
}

QString insertRecord(bool postgres)
{
    // Fourteen plain values come first, then five for the CASE: the kind and the four of
    // noEarlierShip. The database therefore decides first_ship in the same statement that stores
    // the row. ON CONFLICT (uid) DO NOTHING leaves a known uid's stored record untouched and
    // affects no row, which bindAndInsert reads as not added.
    return QStringLiteral("INSERT INTO qa_records (uid, recorded_at, kind, serial_number, printer_type, station,"
                          " station_version, software_version, record, checklist, offsets, operator_badge,"
                          " operator_name, label_scan, first_ship)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                          " CASE WHEN ? IN ('ship', 'military ship') AND %1 THEN 1 ELSE 0 END)"
                          " ON CONFLICT (uid) DO NOTHING").arg(noEarlierShip("?", "?", "?", postgres));
}

// A ship stored now is earlier than any ship of its unit marked first after it.
QString unmarkLaterShips(bool postgres)
{
    // Run after a ship is stored: any ship of the same unit that is still marked first and is
    // later (by time, then uid) loses the mark. Example: a ship at 10:00 is first, and a ship at
    // 09:00 arrives late. The insert marks the 09:00 ship first, and this statement clears the
    // 10:00 one. The strict comparisons exclude the new row itself.
    return QStringLiteral("UPDATE qa_records SET first_ship = 0 WHERE serial_number = ? AND first_ship = 1"
                          " AND (recorded_at > ?%1 OR (recorded_at = ? AND uid > ?%1))").arg(binary(postgres));
}

bool isShip(const QString &kind)
{
    // The same two kinds as the SQL's IN ('ship', 'military ship'). If the lists differed, the C++
    // side and the stored marks would disagree.
    return kind == QLatin1String("ship") || kind == QLatin1String("military ship");
}

// Qt SQL connections are named; each operation gets its own.
QString connectionName()
{
    // Atomic, so connections made on different threads still get distinct names. addDatabase
    // replaces an existing connection of the same name.
    static QAtomicInt counter;
    return QStringLiteral("qarecords-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Removes the named connection once every handle to it is gone.
class Connection
{
public:
    explicit Connection(const QString &driver)
        : m_name(connectionName())
    {
        // Only registers the driver under the name; openLocal, openServer or the caller opens it.
        QSqlDatabase::addDatabase(driver, m_name);
    }
    ~Connection()
    {
        {
            // Taken in its own block so this handle is gone before removeDatabase, which warns
            // while any copy of the connection lives. Callers declare their db copy after the
            // Connection, so that copy is destroyed first.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // false: the handle is returned without being opened.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

QString sqlError(const QSqlError &error)
{
    // Prefers the database's own message, then the driver's, and never returns an empty text.
    // readRows relies on this when it tests its error text for emptiness.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

bool exec(QSqlDatabase &db, const QString &statement, QString *error)
{
    // For statements without bound values; the query is dropped on return, so any result rows are
    // discarded.
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        *error = sqlError(query.lastError());
        return false;
    }
    return true;
}

// Runs work in one transaction: committed when it succeeds, rolled back otherwise.
// work sets *error when it fails.
bool inTransaction(QSqlDatabase &db, QString *error, const std::function<bool()> &work)
{
    // If begin fails, *error is set here and work never runs.
    if (!db.transaction()) {
        *error = sqlError(db.lastError());
        return false;
    }
    bool ok = work();
    // A failed commit is rolled back as well, so on false the rollback runs whether work or the
    // commit failed.
    if (ok && !db.commit()) {
        *error = sqlError(db.lastError());
        ok = false;
    }
    if (!ok)
        db.rollback();
    return ok;
}

bool createSchema(QSqlDatabase &db, QString *error)
{
    return inTransaction(db, error, [&] {
        // The first statement that fails stops the rest, and the whole schema step is rolled back.
        for (const char *statement : schema) {
            if (!exec(db, QString::fromLatin1(statement), error))
                return false;
        }
        return true;
    });
}

// A new file or folder is durable only once the folder that names it is synced.
void syncDirectory(const QString &path)
{
    // O_DIRECTORY makes the open fail on anything but a folder. A folder that cannot be opened is
    // not synced and nothing is reported.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A field a record lacks is stored as an empty text, never as NULL.
QString text(const QString &string)
{
    // Qt SQL binds a null QString as NULL, which the NOT NULL columns refuse; a non-null empty one
    // binds as an empty text.
    return string.isNull() ? QStringLiteral("") : string;
}

QString text(const QJsonValue &value)
{
    // A missing key or a non-string value gives a null string, which is then stored as empty text.
    return text(value.toString());
}

QVariant nullable(bool present, const QString &value)
{
    // A null variant of string type: the column gets NULL, which keeps an absent badge or name
    // apart from a present but empty one.
    return present ? QVariant(text(value)) : QVariant(QVariant::String);
}

bool prepareInsert(QSqlDatabase &db, QSqlQuery &insert, QSqlQuery &unmark, QString *error)
{
    // Both statements are prepared once and rebound for each row by bindAndInsert, which lets
    // addRecords insert many rows without preparing again.
    const bool postgres = isPostgres(db);
    if (!insert.prepare(insertRecord(postgres))) {
        *error = sqlError(insert.lastError());
        return false;
    }
    if (!unmark.prepare(unmarkLaterShips(postgres))) {
        *error = sqlError(unmark.lastError());
        return false;
    }
    return true;
}

bool bindAndInsert(QSqlQuery &insert, QSqlQuery &unmark, const RecordStore::Row &row, QString *error,
                   int *added = nullptr)
{
    // Bound in insertRecord's column order: eleven texts, then the two nullable operator fields
    // and the label scan.
    for (const QString *value : {&row.uid, &row.recordedAt, &row.kind, &row.serialNumber, &row.printerType,
                                 &row.station, &row.stationVersion, &row.softwareVersion, &row.text,
                                 &row.columns.checklist, &row.columns.offsets})
        insert.addBindValue(text(*value));
    insert.addBindValue(nullable(row.columns.hasBadge, row.columns.operatorBadge));
    insert.addBindValue(nullable(row.columns.hasName, row.columns.operatorName));
    // A negative labelScan means none and binds an integer NULL; zero and above are stored as they
    // are.
    insert.addBindValue(row.columns.labelScan < 0 ? QVariant(QVariant::Int) : QVariant(row.columns.labelScan));
    // The CASE's values: the kind, then serial, time, time and uid for noEarlierShip.
    for (const QString *value : {&row.kind, &row.serialNumber, &row.recordedAt, &row.recordedAt, &row.uid})
        insert.addBindValue(text(*value));
    if (!insert.exec()) {
        *error = sqlError(insert.lastError());
        return false;
    }
    // No row affected means the uid was already stored and ON CONFLICT skipped it. Such a row is
    // not counted and cannot unmark other ships.
    if (insert.numRowsAffected() <= 0)
        return true;
    if (added)
        ++*added;
    // Only a ship can take the first mark from another, so other kinds skip the update.
    if (!isShip(row.kind))
        return true;
    // Serial, then the time twice and the uid, in the order of unmarkLaterShips' placeholders.
    for (const QString *value : {&row.serialNumber, &row.recordedAt, &row.recordedAt, &row.uid})
        unmark.addBindValue(text(*value));
    if (!unmark.exec()) {
        *error = sqlError(unmark.lastError());
        return false;
    }
    return true;
}

bool bindAndInsert(QSqlDatabase &db, const QJsonObject &record, QString *error)
{
    QSqlQuery insert(db);
    QSqlQuery unmark(db);
    // Prepares fresh statements for a single record.
    return prepareInsert(db, insert, unmark, error) && bindAndInsert(insert, unmark, RecordStore::rowOf(record), error);
}

QString noServerError()
{
    return QStringLiteral("no records server is configured (QL_RECORDS_SERVER)");
}

} // namespace

// Maps the record's JSON onto the stored columns. Serial number, type and software version come
// from "printer"; the station's name comes from "station"'s host and its version from that
// object's version. The whole record is kept as compact JSON, and RecordColumns::of supplies the
// fields the report reads.
RecordStore::Row RecordStore::rowOf(const QJsonObject &record)
{
    const QJsonObject printer = record.value(QStringLiteral("printer")).toObject();
    const QJsonObject station = record.value(QStringLiteral("station")).toObject();
    return {text(record.value(QStringLiteral("uid"))), text(record.value(QStringLiteral("recordedAt"))),
            text(record.value(QStringLiteral("kind"))), text(printer.value(QStringLiteral("serialNumber"))),
            text(printer.value(QStringLiteral("printerType"))), text(station.value(QStringLiteral("host"))),
            text(station.value(QStringLiteral("version"))), text(printer.value(QStringLiteral("softwareVersion"))),
            QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)), RecordColumns::of(record)};
}

// The environment chooses the folder and the server. An unset folder falls back to
// defaultDirectory() through the other constructor.
RecordStore::RecordStore()
    : RecordStore(qEnvironmentVariable("QL_RECORDS_DIR"), qEnvironmentVariable("QL_RECORDS_SERVER"))
{
}

// The server text is trimmed, so surrounding spaces never reach the connection options.
RecordStore::RecordStore(const QString &directory, const QString &server)
    : m_directory(directory.isEmpty() ? defaultDirectory() : directory)
    , m_server(server.trimmed())
{
}

QString RecordStore::defaultDirectory()
{
    // Not the application data folder: the station empties that at every start.
    return QStringLiteral("/var/lib/qlmachineqa");
}

QString RecordStore::fileName()
{
    return QStringLiteral("qarecords.sqlite");
}

QString RecordStore::databasePath() const
{
    return QDir(m_directory).filePath(fileName());
}

bool RecordStore::openLocal(QSqlDatabase &db, bool create, QString *error) const
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        *error = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return false;
    }
    // Taken before opening, because the open creates the file. It decides whether the folder is
    // synced at the end and whether the read-only check runs.
    const bool existed = QFileInfo::exists(databasePath());
    // Callers that pass false have already checked that the file exists.
    if (!existed && create) {
        const QFileInfo folder(m_directory);
        if (!folder.isDir()) {
            if (!QDir().mkpath(m_directory)) {
                *error = QStringLiteral("cannot create the folder %1").arg(m_directory);
                return false;
            }
            // The new folder's parent is synced so the folder's own entry is durable. Any higher
            // folders that mkpath created are not synced here.
            syncDirectory(QFileInfo(folder.absoluteFilePath()).path());
        }
    }
    // A FIFO or a device in the database's place would hang or feed SQLite: only regular files.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        QString why;
        // The main file and each of SQLite's companion files are checked before the open. A bad
        // entry under any of those names stops here, and the error names its path.
        if (!OutputFile::checkTarget(databasePath() + QLatin1String(suffix), &why)) {
            *error = QStringLiteral("%1: %2").arg(databasePath() + QLatin1String(suffix), why);
            return false;
        }
    }
    db.setDatabaseName(databasePath());
    // A reader (qarecords) may hold the database for a moment; wait rather than fail.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        *error = sqlError(db.lastError());
        return false;
    }
    // Runs only for a file that already existed. errno from access is turned into text at once,
    // before the probe's calls can change it.
    if (existed && ::access(QFile::encodeName(databasePath()).constData(), W_OK) != 0) {
        // A store of an earlier release on a read-only disk: say why it cannot be read.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QSqlQuery probe(db);
        // A count above zero means qa_records exists; a zero sum means it lacks first_ship, so
        // upgrade would have to write. A read-only store that already has the column goes on to
        // the steps below.
        if (probe.exec(QStringLiteral("SELECT count(*), sum(name = 'first_ship') FROM pragma_table_info('qa_records')"))
            && probe.next() && probe.value(0).toInt() > 0 && probe.value(1).toInt() == 0) {
            *error = QStringLiteral("the store was written by an earlier release and must be brought up to date,"
                                    " which needs it writable once: %1: %2").arg(databasePath(), why);
            return false;
        }
    }
    // Write-ahead log with synchronous=FULL: a commit returns only once the log
    // is on disk, so a record reported written survives a power cut, and a write
    // cut short leaves the earlier records untouched (the log's torn tail is
    // ignored on the next open). Readers do not block the writer.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        *error = sqlError(pragma.lastError());
        return false;
    }
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
        *error = sqlError(pragma.lastError());
        return false;
    }
    // The schema step comes first so upgrade always finds qa_records; then upgrade adds any
    // missing columns. Both run on every open.
    if (!createSchema(db, error) || !upgrade(db, error))
        return false;
    // Only a file this open created needs its folder synced for its name to be durable.
    if (!existed)
        syncDirectory(m_directory);
    return true;
}

bool RecordStore::openServer(QSqlDatabase &db, QString *error) const
{
    // Checked before the driver, so a missing configuration is reported as such.
    if (!hasServer()) {
        *error = noServerError();
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *error = QStringLiteral("the PostgreSQL driver of Qt SQL is not installed");
        return false;
    }
    // The whole libpq connection string goes through as options. A bounded wait:
    // a server that does not answer must not hold the station for long.
    QString options = m_server;
    // A caller's own connect_timeout is kept; otherwise 5 seconds are added.
    if (!options.contains(QLatin1String("connect_timeout")))
        options += QStringLiteral(" connect_timeout=5");
    db.setConnectOptions(options);
    if (!db.open()) {
        *error = sqlError(db.lastError());
        return false;
    }
    // "relation ... already exists, skipping" and the like are for a database
    // administrator, not for the station's operator or qarecords' user.
    if (!exec(db, QStringLiteral("SET client_min_messages TO warning"), error))
        return false;
    QString schemaError;
    // The first attempt's error is dropped; only the second attempt's error reaches the caller.
    if (!createSchema(db, &schemaError)) {
        // Two stations creating the schema at once: one of them loses the race
        // with a duplicate-name error; by the second try the schema is there.
        if (!createSchema(db, error))
            return false;
    }
    return upgrade(db, error);
}

bool RecordStore::upgrade(QSqlDatabase &db, QString *error) const
{
    const bool postgres = isPostgres(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The cheap check on every open: once first_ship exists, nothing else runs. PostgreSQL looks
    // only in the current schema, so a qa_records in another schema is not mistaken for this one.
    if (!query.exec(postgres ? QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_name = 'qa_records'"
                                              " AND table_schema = current_schema() AND column_name = 'first_ship'")
                             : QStringLiteral("SELECT 1 FROM pragma_table_info('qa_records') WHERE name = 'first_ship'"))) {
        *error = sqlError(query.lastError());
        return false;
    }
    if (query.next())
        return true;
    // Releases the result before the transaction begins.
    query.finish();
    // m_progress may be unset; the steps are then dropped.
    auto tell = [&](const QString &step) {
        if (m_progress)
            m_progress(step);
    };
    // Each record read once, a batch at a time by uid, and its columns filled in;
    // then the first ships marked by one statement over the serial index. All of it
    // or nothing: a store cut off halfway is brought up to date again on the next open.
    QString failure;
    const bool ok = inTransaction(db, &failure, [&] {
        // PostgreSQL: other stations may open the store at the same time; one upgrades it.
        if (postgres && !exec(db, QStringLiteral("LOCK TABLE qa_records IN EXCLUSIVE MODE"), &failure))
            return false;
        // Once the lock is granted, another station may already have upgraded the table while this
        // one waited. Finding first_ship now ends the work with an empty commit.
        if (postgres) {
            QSqlQuery again(db);
            if (!again.exec(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_name = 'qa_records'"
                                           " AND table_schema = current_schema() AND column_name = 'first_ship'"))) {
                failure = sqlError(again.lastError());
                return false;
            }
            if (again.next())
                return true;
        }
        // Each ALTER gives every existing row the column's default: empty texts, NULLs and
        // first_ship 0. The loop below fills them in.
        for (const char *column : addedColumns) {
            if (!exec(db, QStringLiteral("ALTER TABLE qa_records ADD COLUMN %1").arg(QLatin1String(column)), &failure))
                return false;
        }
        qint64 total = 0;
        QSqlQuery count(db);
        // The total only feeds the progress messages.
        if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM qa_records")) || !count.next()) {
            failure = sqlError(count.lastError());
            return false;
        }
        total = count.value(0).toLongLong();
        count.finish();
        QSqlQuery batch(db);
        batch.setForwardOnly(true);
        QSqlQuery update(db);
        // Keyset paging by uid: each batch starts after the previous batch's last uid, so no rows
        // are rescanned. The updates leave uid unchanged and cannot shift the pages. At most 2000
        // rows are held in memory at a time.
        if (!batch.prepare(QStringLiteral("SELECT uid, record FROM qa_records WHERE uid > ? ORDER BY uid LIMIT 2000"))
            || !update.prepare(QStringLiteral("UPDATE qa_records SET checklist = ?, offsets = ?, operator_badge = ?,"
                                              " operator_name = ?, label_scan = ? WHERE uid = ?"))) {
            // The message comes from whichever of the two prepares failed.
            failure = sqlError(batch.lastError().isValid() ? batch.lastError() : update.lastError());
            return false;
        }
        // A non-null text, so the first bind is a text. Bound as NULL, uid > ? would match no row.
        QString after = QStringLiteral("");
        qint64 done = 0;
        for (;;) {
            batch.addBindValue(after);
            if (!batch.exec()) {
                failure = sqlError(batch.lastError());
                return false;
            }
            QList<QPair<QString, RecordColumns::Columns>> rows;
            while (batch.next()) {
                // A record that does not parse as an object yields an empty object here instead of
                // stopping the upgrade.
                const QJsonObject record = QJsonDocument::fromJson(batch.value(1).toString().toUtf8()).object();
                rows.append({batch.value(0).toString(), RecordColumns::of(record)});
            }
            // The batch's result is released before any update runs, so the read of qa_records is
            // finished before the table is written.
            batch.finish();
            // An empty batch means every uid has been passed.
            if (rows.isEmpty())
                break;
            for (const auto &row : qAsConst(rows)) {
                const RecordColumns::Columns &c = row.second;
                update.addBindValue(c.checklist);
                update.addBindValue(c.offsets);
                update.addBindValue(nullable(c.hasBadge, c.operatorBadge));
                update.addBindValue(nullable(c.hasName, c.operatorName));
                // The same NULL rules as bindAndInsert, so upgraded rows match rows stored later.
                update.addBindValue(c.labelScan < 0 ? QVariant(QVariant::Int) : QVariant(c.labelScan));
                update.addBindValue(row.first);
                if (!update.exec()) {
                    failure = sqlError(update.lastError());
                    return false;
                }
            }
            done += rows.size();
            // Rows come ordered by uid, so the last one is the greatest and the next batch starts
            // past it.
            after = rows.last().first;
            tell(QStringLiteral("bringing the store up to date: %1 of %2 records").arg(done).arg(total));
        }
        tell(QStringLiteral("bringing the store up to date: marking each unit's first ship"));
        // Column names replace the placeholders, so each ship is tested against the other ships of
        // its own serial number in a single statement.
        return exec(db, QStringLiteral("UPDATE qa_records SET first_ship = 1 WHERE kind IN ('ship', 'military ship')"
                                       " AND %1").arg(noEarlierShip(QStringLiteral("qa_records.serial_number"),
                                                                    QStringLiteral("qa_records.recorded_at"),
                                                                    QStringLiteral("qa_records.uid"), postgres)),
                    &failure);
    });
    // An empty step tells the listener the upgrade's messages are over. It is sent whether the
    // work succeeded or failed.
    tell(QString());
    // The failure is wrapped in the same wording openLocal uses for a read-only store.
    if (!ok)
        *error = QStringLiteral("the store was written by an earlier release and must be brought up to date,"
                                " which needs it writable once: %1").arg(failure);
    return ok;
}

bool RecordStore::saveLocal(const QJsonObject &record, QString *error) const
{
    // The folder, file and schema are created on demand by openLocal.
    Connection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.db();
    if (!openLocal(db, true, error))
        return false;
    // The record and its pending mark commit together, so neither is ever stored without the
    // other.
    return inTransaction(db, error, [&] {
        if (!bindAndInsert(db, record, error))
            return false;
        QSqlQuery pending(db);
        // The mark is added even when the uid was already stored and the insert skipped it. Saving
        // a record again therefore queues it again, and the server skips a uid it already has.
        pending.prepare(QStringLiteral("INSERT INTO qa_pending (uid) VALUES (?) ON CONFLICT (uid) DO NOTHING"));
        pending.addBindValue(record.value(QStringLiteral("uid")).toString());
        if (!pending.exec()) {
            *error = sqlError(pending.lastError());
            return false;
        }
        return true;
    });
}

bool RecordStore::saveOnServer(const QJsonObject &record, QString *error) const
{
    Connection connection(QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (!openServer(db, error))
        return false;
    // A single statement commits on its own: one transaction per record.
    return bindAndInsert(db, record, error);
}

bool RecordStore::markSent(const QStringList &uids, QString *error) const
{
    // Nothing to remove, so the store is not even opened.
    if (uids.isEmpty())
        return true;
    Connection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.db();
    // No local database means nothing is pending, and no file is created.
    if (!QFileInfo::exists(databasePath()))
        return true;
    if (!openLocal(db, false, error))
        return false;
    return inTransaction(db, error, [&] {
        QSqlQuery remove(db);
        // One prepared delete is rebound for each uid, all in one transaction. A uid without a
        // mark deletes nothing and is not an error.
        remove.prepare(QStringLiteral("DELETE FROM qa_pending WHERE uid = ?"));
        for (const QString &uid : uids) {
            remove.addBindValue(uid);
            if (!remove.exec()) {
                *error = sqlError(remove.lastError());
                return false;
            }
        }
        return true;
    });
}

bool RecordStore::sendPending(QString *error, int *sent) const
{
    // *sent stays zero on every early return.
    if (sent)
        *sent = 0;
    // Before the station's database is read: with nothing pending it would look like success.
    if (!hasServer()) {
        *error = noServerError();
        return false;
    }
    QList<QJsonObject> waiting;
    {
        Connection connection(QStringLiteral("QSQLITE"));
        QSqlDatabase db = connection.db();
        if (!QFileInfo::exists(databasePath()))
            return true;
        if (!openLocal(db, false, error))
            return false;
        QSqlQuery query(db);
        // Oldest first, so the server receives records in time order. All pending records are held
        // in memory at once.
        if (!query.exec(QStringLiteral("SELECT r.record FROM qa_records r JOIN qa_pending p ON p.uid = r.uid"
                                       " ORDER BY r.recorded_at, r.uid"))) {
            *error = sqlError(query.lastError());
            return false;
        }
        while (query.next())
            waiting.append(QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object());
    }
    if (waiting.isEmpty())
        return true;

    Connection connection(QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (!openServer(db, error))
        return false;
    QStringList done;
    bool ok = true;
    // Sending stops at the first failure. The records sent before it are still marked sent below;
    // the rest stay pending for the next call.
    for (const QJsonObject &record : waiting) {
        if (!bindAndInsert(db, record, error)) {
            ok = false;
            break;
        }
        // Also counted when the server already had the uid and skipped it.
        done << record.value(QStringLiteral("uid")).toString();
    }
    QString markError;
    // markSent runs even after a failed send. Its error is reported only when sending succeeded,
    // so it never overwrites the send error.
    if (!markSent(done, &markError) && ok) {
        *error = markError;
        ok = false;
    }
    if (sent)
        *sent = done.size();
    return ok;
}

bool RecordStore::read(Source source, const QString &serialNumber, QList<Stored> *records, QString *error) const
{
    // Cleared first; after a failure it holds the records read before it.
    records->clear();
    return readEach(source, serialNumber, [&](const Stored &stored) {
        records->append(stored);
        return true;
    }, error);
}

namespace {

// Runs a forward-only query of qa_records (r) joined to the pending marks on the
// station's database, oldest first; a missing station database has no rows.
bool readRows(const RecordStore &store, RecordStore::Source source, const QString &columns, const QString &serialNumber,
              const std::function<bool(const QSqlQuery &)> &each, QString *error)
{
    // A local read of a missing file returns no rows and creates nothing.
    const bool local = source == RecordStore::Local;
    if (local && !QFileInfo::exists(store.databasePath()))
        return true;
    return store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
        // The last column is the pending flag: true where a qa_pending row joins on the station's
        // database, FALSE for every server row. Its index equals the number of columns in
        // `columns`, which is how readEach and list find it.
        QString statement = local ? QStringLiteral("SELECT %1, p.uid IS NOT NULL FROM qa_records r"
                                                   " LEFT JOIN qa_pending p ON p.uid = r.uid").arg(columns)
                                  : QStringLiteral("SELECT %1, FALSE FROM qa_records r").arg(columns);
        // A null serial reads every record; a non-null one, even an empty one, filters on that
        // exact serial.
        if (!serialNumber.isNull())
            statement += QStringLiteral(" WHERE r.serial_number = ?");
        // Ordered by time, then uid, with the same bytewise collation as the first-ship marks.
        statement += QStringLiteral(" ORDER BY r.recorded_at%1, r.uid%1").arg(binary(isPostgres(db)));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(statement)) {
            *workError = sqlError(query.lastError());
            return false;
        }
        if (!serialNumber.isNull())
            query.addBindValue(serialNumber);
        if (!query.exec()) {
            *workError = sqlError(query.lastError());
            return false;
        }
        while (query.next()) {
            // A false from each ends the read. It counts as a failure only when each has set the
            // error text.
            if (!each(query))
                break;
        }
        // workError is the caller's error, passed through by withDatabase. readEach and list clear
        // it before reading, so any text here came from each.
        if (!workError->isEmpty())
            return false;
        // An error met while stepping through the rows, after exec succeeded.
        if (query.lastError().isValid()) {
            *workError = sqlError(query.lastError());
            return false;
        }
        return true;
    }, error);
}

} // namespace

bool RecordStore::readEach(Source source, const QString &serialNumber, const std::function<bool(const Stored &)> &each,
                           QString *error) const
{
    // Cleared because readRows tells a stop by each apart from a failure only by this text.
    error->clear();
    return readRows(*this, source, QStringLiteral("r.record"), serialNumber, [&](const QSqlQuery &query) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(query.value(0).toString().toUtf8(), &parseError);
        // A record that is not a JSON object ends the whole read with an error. The records before
        // it have already gone to each.
        if (!document.isObject()) {
            *error = QStringLiteral("a stored record is not readable: %1").arg(parseError.errorString());
            return false;
        }
        return each({document.object(), query.value(1).toBool()});
    }, error);
}

bool RecordStore::list(Source source, const std::function<bool(const Listed &)> &each, QString *error) const
{
    // Cleared for the same reason as in readEach.
    error->clear();
    return readRows(*this, source,
                    QStringLiteral("r.recorded_at, r.kind, r.serial_number, r.printer_type, r.software_version,"
                                   " r.station, r.operator_badge, r.operator_name"),
                    QString(), [&](const QSqlQuery &q) {
        // The eight columns in the order asked for; a NULL operator field becomes an empty text
        // here. Index 8 is the pending flag.
        return each({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toBool()});
    }, error);
}

bool RecordStore::pendingCount(int *count, QString *error) const
{
    *count = 0;
    Connection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.db();
    // No file means zero pending.
    if (!QFileInfo::exists(databasePath()))
        return true;
    if (!openLocal(db, false, error))
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM qa_pending")) || !query.next()) {
        *error = sqlError(query.lastError());
        return false;
    }
    *count = query.value(0).toInt();
    return true;
}

// *added and *conflicts are set only on success; after a failure they stay zero and empty, as set
// here.
bool RecordStore::addRecords(Source target, const QList<Row> &records, int *added, QList<int> *conflicts,
                             QString *error, bool durable) const
{
    *added = 0;
    conflicts->clear();
    if (records.isEmpty())
        return true;
    const bool local = target == Local;
    std::unique_ptr<Connection> connection;
    QSqlDatabase db;
    // A writer from beginWrites is reused only for the same target; otherwise a connection is made
    // that lasts this call only.
    if (!m_writer.isEmpty() && m_writerTarget == target) {
        db = QSqlDatabase::database(m_writer, false);
    } else {
        connection.reset(new Connection(local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL")));
        db = connection->db();
        if (!openForWriting(target, db, error))
            return false;
    }
    // In write-ahead-log mode NORMAL syncs at the checkpoint instead of every commit.
    if (local && !exec(db, durable ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=NORMAL"), error))
        return false;
    int count = 0;
    QList<int> differing;
    // The whole batch commits or none of it does: one failing row rolls back every row before it.
    const bool ok = inTransaction(db, error, [&] {
        QSqlQuery query(db);
        QSqlQuery unmark(db);
        QSqlQuery known(db);
        if (!prepareInsert(db, query, unmark, error)
            || !known.prepare(QStringLiteral("SELECT record FROM qa_records WHERE uid = ?"))) {
            // If prepareInsert failed it has set *error; otherwise the known query's prepare
            // failed.
            if (error->isEmpty())
                *error = sqlError(known.lastError());
            return false;
        }
        for (int i = 0; i < records.size(); ++i) {
            // bindAndInsert counts only the rows it added, so an unchanged count means the uid was
            // already stored.
            const int before = count;
            if (!bindAndInsert(query, unmark, records[i], error, &count))
                return false;
            if (count > before)
                continue;
            // Known uid: the same record again, or another under its name.
            known.addBindValue(records[i].uid);
            // The stored text is compared first as it is and, only when it differs, as parsed
            // JSON. The index of a row whose content differs goes into conflicts; an identical row
            // is a plain duplicate.
            if (!known.exec()) {
                *error = sqlError(known.lastError());
                return false;
            }
            // The same content may be written another way (key order, spacing, numbers).
            if (known.next() && known.value(0).toString() != records[i].text
                && QJsonDocument::fromJson(known.value(0).toString().toUtf8())
                       != QJsonDocument::fromJson(records[i].text.toUtf8()))
                differing << i;
            // Releases the result so the statement can be rebound for the next row.
            known.finish();
        }
        return true;
    });
    if (ok) {
        *added = count;
        *conflicts = differing;
    }
    return ok;
}

bool RecordStore::beginWrites(Source target, QString *error) const
{
    // Any earlier writer is closed first, so at most one is held.
    endWrites();
    const QString name = connectionName();
    {
        // In its own block, so this handle is gone before removeDatabase on failure and before the
        // method returns.
        QSqlDatabase db = QSqlDatabase::addDatabase(target == Local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                    name);
        if (!openForWriting(target, db, error)) {
            // Drops the handle so removeDatabase finds the connection unused.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    // Only a connection that opened is kept. addRecords and syncLocal use it by this name until
    // endWrites.
    m_writer = name;
    m_writerTarget = target;
    return true;
}

void RecordStore::endWrites() const
{
    if (m_writer.isEmpty())
        return;
    // The temporary handle dies at the end of this statement, before removeDatabase.
    QSqlDatabase::database(m_writer, false).close();
    QSqlDatabase::removeDatabase(m_writer);
    m_writer.clear();
}

bool RecordStore::syncLocal(QString *error) const
{
    // With a local writer open, the checkpoint runs on that connection instead of a second one.
    if (!m_writer.isEmpty() && m_writerTarget == Local) {
        QSqlDatabase db = QSqlDatabase::database(m_writer, false);
        return exec(db, QStringLiteral("PRAGMA wal_checkpoint(FULL)"), error);
    }
    Connection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.db();
    // No file means nothing to sync, and none is created.
    if (!QFileInfo::exists(databasePath()))
        return true;
    if (!openLocal(db, false, error))
        return false;
    // The log is synced before the checkpoint and the database after it.
    return exec(db, QStringLiteral("PRAGMA wal_checkpoint(FULL)"), error);
}

namespace {

QVariant openSide(double value)
{
    // A NaN side is stored as a NULL double; readLimits reads NULL back as NaN.
    return std::isnan(value) ? QVariant(QVariant::Double) : QVariant(value);
}

bool run(QSqlQuery &query, QString *error)
{
    if (!query.exec()) {
        *error = sqlError(query.lastError());
        return false;
    }
    return true;
}

} // namespace

bool RecordStore::openForWriting(Source target, QSqlDatabase &db, QString *error) const
{
    // Writing locally creates the folder, file and schema when missing; the server needs only a
    // configured connection.
    return target == Local ? openLocal(db, true, error) : openServer(db, error);
}

bool RecordStore::saveLimits(Source target, const QString &printerType, const QList<FrozenLimits> &limits,
                             QString *error) const
{
    Connection connection(target == Local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (!openForWriting(target, db, error))
        return false;
    // Delete and insert share one transaction, so the type's limits are replaced as a whole and a
    // failure leaves the old ones in place.
    return inTransaction(db, error, [&] {
        QSqlQuery remove(db);
        // An empty type clears the limits of every type before the new ones go in.
        if (printerType.isEmpty()) {
            remove.prepare(QStringLiteral("DELETE FROM qa_limits"));
        } else {
            remove.prepare(QStringLiteral("DELETE FROM qa_limits WHERE printer_type = ?"));
            remove.addBindValue(printerType);
        }
        if (!run(remove, error))
            return false;
        QSqlQuery insert(db);
        // There is no conflict clause. Two entries in `limits` with the same type, offset and
        // station violate the primary key and roll back everything.
        insert.prepare(QStringLiteral("INSERT INTO qa_limits (printer_type, offset_name, station, centre, sigma, n,"
                                      " since_day, until_day, frozen_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const FrozenLimits &l : limits) {
            // Empty texts, never NULL: a pooled baseline has no station, an open one no day.
            for (const QVariant &value : QVariantList{text(l.printerType), text(l.offset), text(l.station), l.centre,
                                                      l.sigma, l.n, text(l.since), text(l.until), text(l.frozenAt)})
                insert.addBindValue(value);
            if (!run(insert, error))
                return false;
        }
        return true;
    });
}

bool RecordStore::saveTolerances(Source target, const QList<Tolerance> &tolerances, QString *error) const
{
    Connection connection(target == Local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (!openForWriting(target, db, error))
        return false;
    return inTransaction(db, error, [&] {
        QSqlQuery insert(db);
        // An upsert: each listed offset's tolerance is replaced or added, and tolerances not in
        // the list stay as they are.
        insert.prepare(QStringLiteral("INSERT INTO qa_tolerances (printer_type, offset_name, lsl, usl)"
                                      " VALUES (?, ?, ?, ?) ON CONFLICT (printer_type, offset_name)"
                                      " DO UPDATE SET lsl = excluded.lsl, usl = excluded.usl"));
        for (const Tolerance &spec : tolerances) {
            insert.addBindValue(spec.printerType);
            insert.addBindValue(spec.offset);
            insert.addBindValue(openSide(spec.lsl));
            insert.addBindValue(openSide(spec.usl));
            if (!run(insert, error))
                return false;
        }
        return true;
    });
}

bool RecordStore::readLimits(Source source, QList<FrozenLimits> *limits, QList<Tolerance> *tolerances,
                             QString *error) const
{
    // Both lists are cleared first; on failure they hold whatever was read before it.
    limits->clear();
    tolerances->clear();
    return withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT printer_type, offset_name, station, centre, sigma, n, since_day,"
                                       " until_day, frozen_at FROM qa_limits"
                                       " ORDER BY printer_type, offset_name, station"))) {
            *workError = sqlError(query.lastError());
            return false;
        }
        // Fields in the order of FrozenLimits' members, as saveLimits writes them.
        while (query.next())
            limits->append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toDouble(), query.value(4).toDouble(), query.value(5).toLongLong(),
                            query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
        if (!query.exec(QStringLiteral("SELECT printer_type, offset_name, lsl, usl FROM qa_tolerances"
                                       " ORDER BY printer_type, offset_name"))) {
            *workError = sqlError(query.lastError());
            return false;
        }
        // A NULL side is read back as NaN, the value openSide stores as NULL.
        const double open = std::numeric_limits<double>::quiet_NaN();
        while (query.next())
            tolerances->append({query.value(0).toString(), query.value(1).toString(),
                                    query.value(2).isNull() ? open : query.value(2).toDouble(),
                                    query.value(3).isNull() ? open : query.value(3).toDouble()});
        return true;
    }, error);
}

bool RecordStore::clearLimits(Source target, bool tolerances, int *removed, QString *error) const
{
    *removed = 0;
    Connection connection(target == Local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (!openForWriting(target, db, error))
        return false;
    QSqlQuery query(db);
    // `tolerances` chooses which table is emptied; the other is left untouched. *removed is the
    // count of rows the driver reports deleted.
    if (!query.exec(tolerances ? QStringLiteral("DELETE FROM qa_tolerances")
                                   : QStringLiteral("DELETE FROM qa_limits"))) {
        *error = sqlError(query.lastError());
        return false;
    }
    *removed = query.numRowsAffected();
    return true;
}

bool RecordStore::withDatabase(Source source, const std::function<bool(QSqlDatabase &, QString *)> &work,
                               QString *error) const
{
    const bool local = source == Local;
    Connection connection(local ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"));
    QSqlDatabase db = connection.db();
    if (local) {
        if (QFileInfo::exists(databasePath())) {
            if (!openLocal(db, false, error))
                return false;
        } else {
            // Nothing recorded yet: an empty store, without creating the file.
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (!db.open()) {
                *error = sqlError(db.lastError());
                return false;
            }
            // The full schema in memory gives work the same tables, all empty. upgrade is not
            // needed because these tables already have every column.
            if (!createSchema(db, error))
                return false;
        }
    } else if (!openServer(db, error)) {
        return false;
    }
    // work gets the same error pointer, so any message it sets reaches the caller directly.
    return work(db, error);
}
