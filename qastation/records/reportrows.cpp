/*
 * Reads query rows one at a time through two backends behind one Row interface. When the Qt
 * connection's driver hands out a raw SQLite handle, Statement prepares and steps the SQL with the
 * SQLite C API, and the row reads column text straight from SQLite; otherwise it runs a
 * forward-only QSqlQuery and copies each row into reused UTF-8 buffers. Either way each() sees one
 * Row object per run, valid only until the next step, and can call stop() to end the run early
 * without an error. TextSet is a separate sorted, deduplicated set of byte strings kept in a
 * private temporary SQLite database.
 */
#include "reportrows.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <sqlite3.h>

namespace ReportRows {

// A NULL never matches, not even an empty literal; "ok" matches "ok" because both sizes are 2 and
// the bytes agree.
bool Row::equals(int i, const char *literal) const
{
    const int n = int(std::strlen(literal));
    return !isNull(i) && size(i) == n && std::memcmp(data(i), literal, size_t(n)) == 0;
}

qint64 Row::number(int i) const
{
    // QByteArray::toLongLong gives 0 when the text is not a whole number, so "42" reads as 42 but
    // "4.5" reads as 0.
    return isNull(i) ? 0 : bytes(i).toLongLong();
}

namespace {

class SqliteRow : public Row
{
public:
    explicit SqliteRow(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }
    const char *data(int i) const override
    {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i));
        // A NULL column comes back as an empty text rather than a null pointer, so isNull() is the
        // only way to tell them apart.
        return text ? text : "";
    }
    // After data(): SQLite converts first, then counts.
    int size(int i) const override { return sqlite3_column_bytes(m_statement, i); }
    bool isNull(int i) const override { return sqlite3_column_type(m_statement, i) == SQLITE_NULL; }

private:
    sqlite3_stmt *m_statement;
};

class QtRow : public Row
{
public:
    explicit QtRow(int columns)
        : m_values(columns)
        , m_null(columns)
    {
    }
    // The two vectors are sized once in the constructor and overwritten for every row, so one
    // QtRow serves a whole run.
    void take(const QSqlQuery &query)
    {
        for (int i = 0; i < m_values.size(); ++i) {
            const QVariant value = query.value(i);
            m_null[i] = value.isNull();
            m_values[i] = m_null[i] ? QByteArray() : value.toString().toUtf8();
        }
    }
    const char *data(int i) const override { return m_values[i].constData(); }
    int size(int i) const override { return m_values[i].size(); }
    bool isNull(int i) const override { return m_null[i]; }

private:
    QVector<QByteArray> m_values;
    QVector<bool> m_null;
};

sqlite3 *sqliteHandle(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // Only Qt's SQLite driver reports a handle of this type name; any other driver, PostgreSQL
    // included, gets nullptr and therefore the Qt SQL path.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

} // namespace

struct Statement::Private {
    sqlite3 *handle = nullptr;
    sqlite3_stmt *prepared = nullptr;
    QString prepareError;
    std::unique_ptr<QSqlQuery> query; // PostgreSQL
    int columns = 0;
};

Statement::Statement(QSqlDatabase &db, const QString &statement, int columns)
    : d(new Private)
{
    d->columns = columns;
    d->handle = sqliteHandle(db);
    // A non-null handle selects the SQLite path; query then stays empty for the object's whole
    // life.
    if (d->handle) {
        const QByteArray sql = statement.toUtf8();
        // A failed prepare is not reported here: the message is kept and returned by every later
        // run().
        if (sqlite3_prepare_v2(d->handle, sql.constData(), sql.size(), &d->prepared, nullptr) != SQLITE_OK) {
            d->prepareError = QString::fromUtf8(sqlite3_errmsg(d->handle));
            sqlite3_finalize(d->prepared);
            d->prepared = nullptr;
        }
        return;
    }
    d->query.reset(new QSqlQuery(db));
    // Forward-only keeps QSqlQuery from caching the rows already read, so memory does not grow
    // with the result.
    d->query->setForwardOnly(true);
    if (!d->query->prepare(statement))
        d->prepareError = d->query->lastError().text();
}

Statement::~Statement()
{
    sqlite3_finalize(d->prepared);
}

bool Statement::run(const QVariantList &values, const std::function<void(const Row &)> &each, QString *error)
{
    if (!d->prepareError.isEmpty()) {
        *error = d->prepareError;
        return false;
    }
    if (d->prepared) {
        // Reset and cleared bindings drop whatever the previous run left, so the statement can be
        // run again with new values.
        sqlite3_reset(d->prepared);
        sqlite3_clear_bindings(d->prepared);
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray value = values[i].toString().toUtf8();
            // Every value is bound as text, and SQLite's parameters count from 1. SQLITE_TRANSIENT
            // makes SQLite copy the bytes, because `value` is destroyed at the end of this
            // iteration.
            sqlite3_bind_text(d->prepared, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
        }
        // The row is created fresh for each run, so a stop() from an earlier run does not carry
        // over.
        SqliteRow row(d->prepared);
        int status;
        while ((status = sqlite3_step(d->prepared)) == SQLITE_ROW) {
            each(row);
            if (row.stopped()) {
                // A stop asked for by each() counts as a normal end, not as an error.
                status = SQLITE_DONE;
                break;
            }
        }
        const bool ok = status == SQLITE_DONE;
        if (!ok)
            *error = QString::fromUtf8(sqlite3_errmsg(d->handle));
        // Resetting again after the loop leaves the statement idle between runs and ready to be
        // stepped again.
        sqlite3_reset(d->prepared);
        return ok;
    }
    QSqlQuery &query = *d->query;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    QtRow row(d->columns);
    while (query.next()) {
        row.take(query);
        each(row);
        if (row.stopped())
            break;
    }
    // next() returns false both at the end of the rows and on a fetch failure; lastError tells the
    // two apart.
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return false;
    }
    // finish() releases the result set so that the same prepared query can be executed again.
    query.finish();
    return true;
}

TextSet::TextSet()
{
    // "": a temporary database on disk beyond its page cache, removed when closed.
    if (sqlite3_open_v2("", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || sqlite3_exec(m_db, "CREATE TABLE texts (text BLOB PRIMARY KEY) WITHOUT ROWID; BEGIN", nullptr, nullptr,
                        nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "INSERT OR IGNORE INTO texts VALUES (?)", -1, &m_insert, nullptr) != SQLITE_OK)
        m_error = QStringLiteral("cannot make a temporary database: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

TextSet::~TextSet()
{
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

// After any earlier failure, every later call refuses and the first message is kept.
bool TextSet::insert(const char *data, int size)
{
    if (!m_error.isEmpty())
        return false;
    // The bytes are bound as a blob so they are stored and compared exactly as given. They are
    // copied because the caller's buffer may be a Row that is only valid until its next step.
    sqlite3_bind_blob(m_insert, 1, data, size, SQLITE_TRANSIENT);
    // A duplicate text is ignored by INSERT OR IGNORE and still ends in SQLITE_DONE, so it returns
    // true.
    const int status = sqlite3_step(m_insert);
    sqlite3_reset(m_insert);
    if (status != SQLITE_DONE) {
        m_error = QStringLiteral("cannot write a temporary database: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    return true;
}

bool TextSet::forEach(const std::function<void(const QByteArray &)> &each)
{
    if (!m_error.isEmpty())
        return false;
    sqlite3_stmt *read = nullptr;
    // Blobs compare byte by byte, so "B" (0x42) comes before "a" (0x61).
    if (sqlite3_prepare_v2(m_db, "SELECT text FROM texts ORDER BY text", -1, &read, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    int status;
    while ((status = sqlite3_step(read)) == SQLITE_ROW)
        each(QByteArray(static_cast<const char *>(sqlite3_column_blob(read, 0)), sqlite3_column_bytes(read, 0)));
    if (status != SQLITE_DONE)
        m_error = QStringLiteral("cannot read a temporary database: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
    sqlite3_finalize(read);
    return m_error.isEmpty();
}

// A single run: the statement is prepared, run once, and finalized when `prepared` goes out of
// scope.
bool select(QSqlDatabase &db, const QString &statement, const QVariantList &values, int columns,
            const std::function<void(const Row &)> &each, QString *error)
{
    Statement prepared(db, statement, columns);
    return prepared.run(values, each, error);
}

} // namespace ReportRows
