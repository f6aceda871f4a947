// The rows a report reads, one at a time and without a conversion it does not
// need: through SQLite's own interface for the SQLite store (Qt SQL would turn
// every value into a UTF-16 string in a QVariant first), through Qt SQL for
// PostgreSQL.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace ReportRows {

// One row's values, valid until the next row.
class Row
{
public:
    virtual ~Row() = default;
    // The value of column i as UTF-8 bytes (null for SQL NULL).
    virtual const char *data(int i) const = 0;
    virtual int size(int i) const = 0;
    virtual bool isNull(int i) const = 0;

    QByteArray bytes(int i) const { return QByteArray::fromRawData(data(i), size(i)); }
    QString text(int i) const { return QString::fromUtf8(data(i), size(i)); }
    bool equals(int i, const char *literal) const;
    // A number stored in column i (0 for NULL or text).
    qint64 number(int i) const;
    // No more rows wanted.
    void stop() const { m_stopped = true; }
    bool stopped() const { return m_stopped; }

private:
    mutable bool m_stopped = false;
};

// A statement prepared once and run again with other values (texts), each()
// called for every row.
class Statement
{
public:
    Statement(QSqlDatabase &db, const QString &statement, int columns);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    bool run(const QVariantList &values, const std::function<void(const Row &)> &each, QString *error);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A set of texts kept in a private temporary SQLite database (whatever the
// store): its memory stays flat however many it holds; read back in byte order.
class TextSet
{
public:
    TextSet();
    ~TextSet();
    TextSet(const TextSet &) = delete;
    TextSet &operator=(const TextSet &) = delete;
    bool insert(const char *data, int size);
    bool forEach(const std::function<void(const QByteArray &)> &each);
    QString error() const { return m_error; }

private:
    struct sqlite3 *m_db = nullptr;
    struct sqlite3_stmt *m_insert = nullptr;
    QString m_error;
};

// Runs `statement` with positional values (texts) and calls each() for every row.
bool select(QSqlDatabase &db, const QString &statement, const QVariantList &values, int columns,
            const std::function<void(const Row &)> &each, QString *error);

} // namespace ReportRows
