#include "recordreport.h"

#include "recordcolumns.h"
#include "recordfields.h"
#include "reportrows.h"
#include "spooledarray.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {

// The few places where SQLite and PostgreSQL spell things differently.
struct Dialect {
    // Set from the driver name QPSQL; any other driver is treated as SQLite.
    bool postgres = false;

    // Statements mark bytewise text comparisons with " BINARY". On PostgreSQL "recorded_at < ?
    // BINARY" becomes "recorded_at < ? COLLATE "C""; on SQLite the mark is removed, leaving its
    // default comparison by bytes.
    QString sql(QString statement) const
    {
        // Texts sort by their bytes, as SQLite sorts them (and faster than a locale).
        statement.replace(QLatin1String(" BINARY"), postgres ? QLatin1String(" COLLATE \"C\"") : QLatin1String(""));
        return statement;
    }
};

// The two kinds that count as ships, as a SQL condition; run() tests the same two texts row by
// row.
const char shipKinds[] = "kind IN ('ship', 'military ship')";

// Runs one statement with its values bound in order to the ? marks and calls `row` for each result
// row. On failure the driver's text goes to *error.
bool execute(QSqlDatabase &db, const QString &statement, const QVariantList &values, QString *error,
             const std::function<void(const QSqlQuery &)> &row = nullptr)
{
    QSqlQuery query(db);
    // Rows are read once, front to back, so the driver need not keep them.
    query.setForwardOnly(true);
    // PostgreSQL prepares only queries, not CREATE or ANALYZE: those take no values.
    bool ok = values.isEmpty() ? query.exec(statement) : query.prepare(statement);
    if (ok && !values.isEmpty()) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        *error = query.lastError().text();
        return false;
    }
    if (row) {
        while (query.next())
            row(query);
    }
    return true;
}

// The exclusive end of a day range: the next day at midnight, as text comparable with the stored
// times, so every time on the `until` day sorts before it.
QString dayAfter(const QDate &day)
{
    return day.addDays(1).toString(Qt::ISODate) + QStringLiteral("T00:00:00");
}

// The range and type as SQL conditions on qa_records, with their values.
QString whereOf(const RecordReport::Filter &filter, QVariantList *values)
{
    // Starts with a true condition so each part, and anything a caller appends, begins with AND.
    // Values go in the order of their ? marks: since, until, type. The since bound, a bare
    // midnight text, sorts before a stored time at that midnight, so it is inclusive.
    QString where = QStringLiteral(" WHERE 1 = 1");
    if (filter.since.isValid()) {
        where += QStringLiteral(" AND recorded_at >= ?");
        *values << filter.since.toString(Qt::ISODate) + QStringLiteral("T00:00:00");
    }
    if (filter.until.isValid()) {
        where += QStringLiteral(" AND recorded_at < ?");
        *values << dayAfter(filter.until);
    }
    if (!filter.type.isEmpty()) {
        where += QStringLiteral(" AND printer_type = ?");
        *values << filter.type;
    }
    return where;
}

// A stored time ("2026-12-12T19:30:00.000Z") in ms since the epoch, read by hand:
// QDateTime's parser would cost more than the rest of a row.
qint64 msecsOf(const char *time, int size, qint64 *dayStart)
{
    // Reads the fixed places of the stored form: year 0–3, month 5–6, day 8–9, hour 11–12, minute
    // 14–15, second 17–18 and milliseconds 20–22. Nothing is checked, and places past `size` add
    // nothing.
    auto digits = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count && i < size; ++i)
            value = value * 10 + (time[i] - '0');
        return value;
    };
    // The start of the day in ms, handed back as the day's key for the daily sums in addPoint().
    const qint64 day = (QDate(digits(0, 4), digits(5, 2), digits(8, 2)).toJulianDay() - 2440588) * 86400000LL;
    *dayStart = day;
    // Hours, minutes and seconds to ms, plus the milliseconds: 01:02:03.004 adds 3,723,004.
    return day + ((digits(11, 2) * 60 + digits(14, 2)) * 60 + digits(17, 2)) * 1000LL + digits(20, 3);
}

// Texts met again and again (stations, types, days, box ids, badges), each
// numbered the first time: a row's text is found by its bytes, without a copy.
class Names
{
public:
    // Returns the text's number, given from 0 in order of first sight. The number found last time
    // is checked first, then each name in turn while there are at most eight, and only then the
    // hash.
    int of(const char *data, int size)
    {
        if (m_last >= 0 && is(m_last, data, size))
            return m_last;
        // A few (stations, types): compared in turn, without hashing.
        if (m_bytes.size() <= 8) {
            for (int i = 0; i < m_bytes.size(); ++i) {
                if (is(i, data, size))
                    return m_last = i;
            }
        }
        // A key over the caller's bytes, without a copy, serves for the look-up; only a new text
        // is copied, so each stored key owns its bytes.
        const QByteArray key = QByteArray::fromRawData(data, size);
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            const QByteArray copy(data, size);
            found = m_index.insert(copy, m_names.size());
            m_bytes.append(copy);
            // Decoded from UTF-8 once, here, not at each use.
            m_names.append(QString::fromUtf8(copy));
        }
        m_last = found.value();
        return m_last;
    }
    const QString &name(int i) const { return m_names[i]; }
    // Whether name i holds exactly these bytes.
    bool is(int i, const char *data, int size) const
    {
        return m_bytes[i].size() == size && std::memcmp(m_bytes[i].constData(), data, size_t(size)) == 0;
    }
    int count() const { return m_names.size(); }

private:
    QHash<QByteArray, int> m_index;
    QVector<QByteArray> m_bytes;
    QVector<QString> m_names;
    // -1 until the first text is numbered.
    int m_last = -1;
};

// Ends the time of a freeze that overrode its checks.
const QLatin1String forcedMark(" forced");

// The key of frozen limits: type, offset and station joined by line feeds. An empty station is the
// entry for the whole series.
QString limitsKey(const QString &type, const QString &offset, const QString &station)
{
    return type + QLatin1Char('\n') + offset + QLatin1Char('\n') + station;
}

// A sigma counts only when the frozen limits came from more than one value.
OffsetLimits::Limits frozenLimits(const RecordStore::FrozenLimits &frozen)
{
    OffsetLimits::Limits limits;
    limits.centre = frozen.centre;
    limits.sigma = frozen.sigma;
    limits.hasSigma = frozen.n > 1;
    limits.source = QStringLiteral("frozen");
    limits.since = frozen.since;
    limits.until = frozen.until;
    return limits;
}


// The offsets of the ships, kept on disk between the passes: each ship's
// station (by number), unit, time, whether it is its unit's first ship in range
// (else its uid), and its series and values, in a plain form of its own written
// and read a megabyte at a time.
class Spool
{
public:
    // A ship as next() hands it back. serial, recordedAt and uid point into the spool's buffer,
    // and uid is empty for a first ship.
    struct Ship {
        int station = 0;
        QByteArray serial, recordedAt, uid; // valid until the next ship is read
        bool first = true;
        int count = 0;
        const char *values = nullptr; // read in turn by value()
        // The next value is a head varint, the series index times two plus one when the value is
        // whole, followed by a zigzag varint for a whole value or eight raw double bytes. Series 3
        // with -2 is the bytes 07 03.
        QPair<int, double> value()
        {
            const quint64 head = varint(&values);
            QPair<int, double> v;
            v.first = int(head >> 1);
            if (head & 1) {
                const quint64 zigzag = varint(&values);
                // Zigzag back to signed: 3 gives 1 ^ -1, that is -2; 4 gives 2.
                v.second = double(qint64(zigzag >> 1) ^ -qint64(zigzag & 1));
            } else {
                std::memcpy(&v.second, values, 8);
                values += 8;
            }
            return v;
        }
    };

    // The temporary file is made in the system's temp folder from this name pattern.
    Spool()
        : m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("qarecords-report-XXXXXX")))
    {
        // Kept between the megabytes: no page asked of the system again for each.
        m_buffer.reserve(chunk + 64 * 1024);
    }
    // Creates the file; QTemporaryFile removes it when the spool is destroyed.
    bool open()
    {
        if (m_file.open())
            return true;
        m_error = QStringLiteral("cannot make a temporary file: %1").arg(m_file.errorString());
        return false;
    }
    // Appends one ship to the buffer: a 4-byte size of the rest, the station, the serial as length
    // and bytes, the time likewise, a first-ship byte, the uid only when not first, the value
    // count, then the values. Integers are copied in the machine's byte order, since next() is the
    // only reader.
    void put(int station, const ReportRows::Row &q, int serial, int recordedAt, bool first, int uid,
             const QVector<QPair<int, double>> &values)
    {
        // At most: each value's series and value as numbers of 10 bytes, or a double.
        const int most = 4 + 4 + q.size(serial) + 4 + q.size(recordedAt) + 1 + (first ? 0 : 4 + q.size(uid)) + 4
                       + 20 * values.size();
        const int at = m_buffer.size();
        // Grown by the most the ship can take, then cut back below to what was written.
        m_buffer.resize(at + 4 + most);
        char *out = m_buffer.data() + at;
        char *const start = out;
        auto number = [&](qint32 n) {
            std::memcpy(out, &n, 4);
            out += 4;
        };
        auto text = [&](int column) {
            number(q.size(column));
            std::memcpy(out, q.data(column), size_t(q.size(column)));
            out += q.size(column);
        };
        auto varint = [&](quint64 n) {
            while (n >= 0x80) {
                *out++ = char(n | 0x80);
                n >>= 7;
            }
            *out++ = char(n);
        };
        number(0); // the size, once known
        number(station);
        text(serial);
        text(recordedAt);
        *out++ = first ? 1 : 0;
        if (!first)
            text(uid);
        number(values.size());
        for (const auto &v : values) {
            // Offsets are mostly whole numbers: a few bytes each.
            const double d = v.second;
            // A value is stored as a varint only when it comes back unchanged: integral, below
            // 9e15 so a qint64 holds it exactly, and not -0, which would come back as +0.
            const bool whole = d == std::trunc(d) && std::fabs(d) < 9.0e15 && !(d == 0 && std::signbit(d));
            varint(quint64(v.first) << 1 | (whole ? 1 : 0));
            if (whole) {
                const qint64 n = qint64(d);
                // Zigzag: 0, -1, 1, -2 become 0, 1, 2, 3, so small negative values stay short.
                varint(quint64(n) << 1 ^ quint64(n >> 63));
            } else {
                std::memcpy(out, &d, 8);
                out += 8;
            }
        }
        // The size does not count its own four bytes.
        const qint32 size = qint32(out - start - 4);
        std::memcpy(start, &size, 4);
        m_buffer.resize(int(out - m_buffer.constData()));
        // Written to the file once a megabyte is waiting.
        if (m_buffer.size() > chunk)
            flush();
    }
    // Writes what is waiting and flushes the file; the first write error is the one kept.
    bool finish()
    {
        flush();
        if (m_error.isEmpty() && !m_file.flush())
            m_error = QStringLiteral("cannot write a temporary file: %1").arg(m_file.errorString());
        return m_error.isEmpty();
    }
    // Drops the buffer and starts reading again from the first ship; it can be called again for
    // another read.
    bool rewind()
    {
        m_buffer.resize(0);
        m_at = 0;
        if (!m_file.seek(0))
            m_error = QStringLiteral("cannot read a temporary file: %1").arg(m_file.errorString());
        return m_error.isEmpty();
    }
    // False at the end, or when the file cannot be read (error()).
    bool next(Ship *ship)
    {
        // A ship is taken only when all of it is in the buffer. The pointers handed out stay valid
        // until the next call moves the buffer.
        qint32 size = 0;
        if (!have(4))
            return false;
        std::memcpy(&size, m_buffer.constData() + m_at, 4);
        // A negative size, or a file that ends inside a ship, is an error; ending at the border
        // between ships is the normal end.
        if (size < 0 || !have(4 + size)) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("cannot read a temporary file: it ends inside a record");
            return false;
        }
        const char *in = m_buffer.constData() + m_at + 4;
        m_at += 4 + size;
        auto number = [&] {
            qint32 n;
            std::memcpy(&n, in, 4);
            in += 4;
            return n;
        };
        auto text = [&] {
            const int n = number();
            const QByteArray t = QByteArray::fromRawData(in, n);
            in += n;
            return t;
        };
        ship->station = number();
        ship->serial = text();
        ship->recordedAt = text();
        ship->first = *in++ != 0;
        ship->uid = ship->first ? QByteArray() : text();
        ship->count = number();
        ship->values = in;
        return true;
    }
    QString error() const { return m_error; }

private:
    static const int chunk = 1 << 20;

    // Seven bits per byte, lowest first; a set high bit means another byte follows.
    static quint64 varint(const char **in)
    {
        quint64 n = 0;
        for (int shift = 0;; shift += 7) {
            const uchar byte = uchar(*(*in)++);
            n |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return n;
        }
    }
    // After an error nothing more is written, but the buffer is still emptied so it does not keep
    // growing.
    void flush()
    {
        if (!m_buffer.isEmpty() && m_error.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            m_error = QStringLiteral("cannot write a temporary file: %1").arg(m_file.errorString());
        m_buffer.resize(0);
    }
    // At least n bytes unread in the buffer.
    bool have(int n)
    {
        if (m_buffer.size() - m_at >= n)
            return true;
        const int left = m_buffer.size() - m_at;
        // The unread tail moves to the front before more is read, so the buffer does not grow with
        // the file.
        std::memmove(m_buffer.data(), m_buffer.constData() + m_at, size_t(left));
        m_buffer.resize(left);
        m_at = 0;
        while (m_buffer.size() < n) {
            const int had = m_buffer.size();
            // Reads a megabyte, or more when a ship is longer, until n bytes are there; 0 from the
            // file is its end.
            m_buffer.resize(had + std::max(chunk, n - had));
            const qint64 got = m_file.read(m_buffer.data() + had, m_buffer.size() - had);
            m_buffer.resize(had + int(std::max<qint64>(got, 0)));
            if (got <= 0) {
                if (got < 0)
                    m_error = QStringLiteral("cannot read a temporary file: %1").arg(m_file.errorString());
                return false;
            }
        }
        return true;
    }

    QTemporaryFile m_file;
    // While ships are put, the buffer holds bytes waiting to be written; while they are read,
    // bytes read but not yet handed out. m_at is where the next ship starts in it.
    QByteArray m_buffer;
    int m_at = 0;
    QString m_error;
};

// An offset as the column holds it: whole numbers read by hand, others by strtod.
double offsetNumber(const char *text, int size)
{
    const int from = size > 0 && text[0] == '-' ? 1 : 0;
    if (size > from && size - from <= 15) {
        qint64 whole = 0;
        int i = from;
        for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i)
            whole = whole * 10 + (text[i] - '0');
        if (i == size)
            return from ? -double(whole) : double(whole);
    }
    return QByteArray(text, size).toDouble();
}

} // namespace

// Figures for the records matching `filter`. Everything is reset first, so a failed compute leaves
// no figures.
bool RecordReport::compute(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                           const Progress &progress, QString *error)
{
    // Clears everything a run leaves behind, so a second run starts from nothing: compute() may
    // run twice.
    auto reset = [&] {
        m_figures = QJsonObject();
        m_lists.clear();
        m_series.clear();
        m_seriesIndex.clear();
        m_typeSeries.clear();
        m_lastTypeSeries = nullptr;
        m_stationKeys.clear();
        m_signals.clear();
        m_watch.clear();
        m_units.clear();
        m_judged = 0;
        m_earlierShips.reset();
        m_listError.clear();
        m_outOfOrder = false;
    };
    reset();
    // A value no record can hold: records are read after it is drawn.
    m_standIn = QStringLiteral("\x01spooled %1 ").arg(QRandomGenerator::system()->generate64(), 0, 36);
    QList<RecordStore::FrozenLimits> frozen;
    QList<RecordStore::Tolerance> specs;
    // The limits come from the store before any record is read.
    if (!store.readLimits(source, &frozen, &specs, error))
        return false;
    limitsOf(frozen, specs);
    return store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
        // Records are mostly stored in time order: a whole store is first read as
        // stored, without a look-up per row, and read again by time if it is not.
        const bool wholeStore = !filter.since.isValid() && !filter.until.isValid()
                                && db.driverName() != QLatin1String("QPSQL");
        // A read in stored order stops at the first row out of time order and sets m_outOfOrder;
        // then everything is cleared and read again sorted by time.
        if (!run(db, filter, progress, wholeStore, workError))
            return false;
        if (!m_outOfOrder)
            return true;
        reset();
        return run(db, filter, progress, false, workError);
    }, error);
}

// A SELECT of the given columns from qa_records, aliased r, within the filter and of ships only
// when `ships`. Rows come in stored order, or by time then uid compared by bytes, and the values
// of the ? marks go to *values.
QString RecordReport::rangeQuery(QSqlDatabase &db, const Filter &filter, const QString &columns, bool ships,
                                 QVariantList *values, bool asStored)
{
    const Dialect dialect{db.driverName() == QLatin1String("QPSQL")};
    QString where = whereOf(filter, values);
    if (ships)
        where += QStringLiteral(" AND %1").arg(QLatin1String(shipKinds));
    // The columns taken out of each record when it was stored: no record is parsed.
    return dialect.sql(QStringLiteral("SELECT %1 FROM qa_records r%2 ORDER BY %3")
                           .arg(columns, where,
                                asStored ? QStringLiteral("r.rowid") : QStringLiteral("recorded_at BINARY, uid BINARY")));
}

// One full computation. When stored order turns out not to be time order it returns true with
// m_outOfOrder set, leaving the figures to a second run.
bool RecordReport::run(QSqlDatabase &db, const Filter &filter, const Progress &progress, bool asStored,
                       QString *error)
{
    const Dialect dialect{db.driverName() == QLatin1String("QPSQL")};
    // Progress is optional.
    auto step = [&](const char *text) {
        if (progress)
            progress(QString::fromLatin1(text));
    };
    // PostgreSQL only: more sort and hash memory for this session's large ordered reads.
    if (dialect.postgres && !execute(db, QStringLiteral("SET work_mem = '256MB'"), {}, error))
        return false;

    QJsonObject figures;
    // The filter echoed in the figures, null where it is not set.
    figures.insert(QStringLiteral("since"), filter.since.isValid() ? QJsonValue(filter.since.toString(Qt::ISODate)) : QJsonValue());
    figures.insert(QStringLiteral("until"), filter.until.isValid() ? QJsonValue(filter.until.toString(Qt::ISODate)) : QJsonValue());
    figures.insert(QStringLiteral("type"), filter.type.isEmpty() ? QJsonValue() : QJsonValue(filter.type));

    // Every record in range once, in time order: the counts, the checklists and
    // the offsets' first pass, from the columns taken out of each record when it
    // was stored. A ship is its unit's first in range when it is the unit's first
    // in the store, or else when no ship of the unit in range comes before it
    // (the serial index answers, for the few units shipped again).
    step("selecting the records in range");
    QVariantList values;
    QVariantList earlierValues;
    // With neither since nor type, a ship first in the store is also first in range and no other
    // can be, so the stored first_ship column answers. Otherwise a ship also counts as first when
    // no ship of the same serial within the range comes before it by time, then uid.
    QString first = QStringLiteral("first_ship");
    if (filter.since.isValid() || !filter.type.isEmpty()) {
        // The filter's conditions without their leading " WHERE 1 = 1", such as " AND recorded_at
        // >= ? AND printer_type = ?"; inside the subquery these bare columns are e's.
        const QString earlier = whereOf(filter, &earlierValues).mid(int(qstrlen(" WHERE 1 = 1")));
        first = QStringLiteral("CASE WHEN first_ship = 1 THEN 1 WHEN %1 AND NOT EXISTS (SELECT 1 FROM qa_records e"
                               " WHERE e.serial_number = r.serial_number AND e.%1%2"
                               " AND (e.recorded_at < r.recorded_at BINARY"
                               " OR (e.recorded_at = r.recorded_at AND e.uid < r.uid BINARY))) THEN 1 ELSE 0 END")
                    .arg(QLatin1String(shipKinds), earlier);
    }
    QString statement = rangeQuery(db, filter, QStringLiteral("recorded_at, kind, serial_number, printer_type, station,"
                                                              " checklist, offsets, operator_badge, operator_name, %1,"
                                                              " uid")
                                                   .arg(first), false, &values, asStored);
    // The subquery's values come first: it stands in the column list.
    values = earlierValues + values;

    int records = 0;
    // Stations, types, days, boxes and badges are few and met again row after
    // row: each gets a number once, and rows are counted by number.
    Names stations, types, days, boxIds, badges;
    QVector<int> byStation, byType;
    QVector<QVector<int>> byDay; // by day, then station
    // units counts ships first in range; firstPass counts those of them whose checklist passed.
    struct Yield {
        int units = 0;
        int firstPass = 0;
    };
    QVector<Yield> yieldByDay;
    QVector<int> shipsByOperator;
    QVector<Yield> yieldByOperator;
    QVector<QByteArray> operatorNames; // from the badge's latest ship
    // Whether the badge's latest ship carried a name. Rows come in time order, so the last row
    // read is the latest.
    QVector<bool> operatorNamed;
    struct Box {
        QString id;
        int failed = 0;
        int untouched = 0;
        int holding = 0;
        int ships = 0;
    };
    QVector<Box> boxTotals;
    QVector<QVector<int>> boxesByPlace; // by type: the box at each place of its last checklist
    // Makes `index` valid, with new elements zero or empty, and returns a pointer to it.
    auto grow = [](auto &vector, int index) {
        if (vector.size() <= index)
            vector.resize(index + 1);
        return &vector[index];
    };
    // Both lists are made here, so they appear in the figures even when empty.
    SpooledArray &withBoxes = m_lists[QStringLiteral("unitsWithFailedOrUntouchedBox")];
    SpooledArray &withoutChecklist = m_lists[QStringLiteral("unitsWithoutChecklist")];
    QStringList failed, untouched;
    // The offsets of the ships, kept on disk for a second pass: memory stays flat.
    Spool spool;
    if (!spool.open()) {
        *error = spool.error();
        return false;
    }
    QVector<QPair<int, double>> judged; // series and value
    // The units unshipped or shipped again in range: those with an unship, or a
    // ship that is not their first in range.
    ReportRows::TextSet unitsToLookAt;
    // Places of the SELECT's columns, in the order named above.
    enum { At, Kind, Serial, Type, Station, Checklist, Offsets, Badge, Name, First, Uid, Columns };
    QByteArray lastAt, lastUid; // read as stored: the row before, to check the order
    if (!ReportRows::select(db, statement, values, Columns, [&](const ReportRows::Row &q) {
            // Each row must come after the one before it by time, then by uid; an equal pair also
            // counts as out of order. The read stops at the first one.
            if (asStored) {
                const QByteArray at = q.bytes(At);
                const QByteArray uid = q.bytes(Uid);
                if (records > 0 && (at < lastAt || (at == lastAt && !(lastUid < uid)))) {
                    m_outOfOrder = true;
                    q.stop();
                    return;
                }
                // Copied into buffers kept across rows, for the comparison at the next row.
                lastAt.resize(at.size());
                std::memcpy(lastAt.data(), at.constData(), size_t(at.size()));
                lastUid.resize(uid.size());
                std::memcpy(lastUid.data(), uid.constData(), size_t(uid.size()));
            }
            ++records;
            // Every record counts in `records`, but only ships go on; an unship only marks its
            // unit for the look-up below.
            const bool military = q.equals(Kind, "military ship");
            if (!military && !q.equals(Kind, "ship")) {
                if (q.equals(Kind, "unship"))
                    unitsToLookAt.insert(q.data(Serial), q.size(Serial));
                return;
            }
            const QString kind = military ? QStringLiteral("military ship") : QStringLiteral("ship");
            const int typeId = types.of(q.data(Type), q.size(Type));
            const int stationId = stations.of(q.data(Station), q.size(Station));
            // The day is the time's first ten characters, its date.
            const int dayId = days.of(q.data(At), qMin(10, q.size(At)));
            const QString &type = types.name(typeId);
            const QString &station = stations.name(stationId);
            ++*grow(byStation, stationId);
            ++*grow(*grow(byDay, dayId), stationId);
            ++*grow(byType, typeId);

            // The checklist: every box passed, boxes failed or untouched, none at all.
            int boxes = 0;
            bool allPassed = true;
            failed.clear();
            untouched.clear();
            // A type's checklists mostly hold the same boxes: found by their place first.
            QVector<int> &boxPlaces = *grow(boxesByPlace, typeId);
            // Each box of the stored checklist column with its verdict, in stored order.
            RecordColumns::forEach(q.data(Checklist), q.size(Checklist),
                                   [&](const char *key, int keySize, const char *verdict, int verdictSize) {
                const int place = boxes++;
                // When the box at this place is the one last seen there for the type, no hash
                // look-up is needed; otherwise it is found by name and remembered for the place.
                int boxId = place < boxPlaces.size() ? boxPlaces[place] : -1;
                if (boxId < 0 || !boxIds.is(boxId, key, keySize)) {
                    boxId = boxIds.of(key, keySize);
                    *grow(boxPlaces, place) = boxId;
                }
                Box &total = *grow(boxTotals, boxId);
                // holding counts the ships whose checklist has this box at all.
                ++total.holding;
                // Verdicts are stored as one letter: p passed, f failed, u untouched. A longer
                // text reads as 'o', which is not passed and goes in neither list.
                const char letter = verdictSize == 1 ? verdict[0] : 'o';
                if (letter == 'p')
                    return;
                allPassed = false;
                if (letter == 'f') {
                    ++total.failed;
                    failed << boxIds.name(boxId);
                } else if (letter == 'u') {
                    ++total.untouched;
                    untouched << boxIds.name(boxId);
                }
            });
            // A ship without a checklist does not pass.
            const bool passed = boxes > 0 && allPassed;
            if (boxes == 0)
                withoutChecklist.append(QJsonObject{{QStringLiteral("serialNumber"), q.text(Serial)},
                                                    {QStringLiteral("printerType"), type},
                                                    {QStringLiteral("recordedAt"), q.text(At)},
                                                    {QStringLiteral("station"), station},
                                                    {QStringLiteral("kind"), kind}});
            if (!failed.isEmpty() || !untouched.isEmpty())
                withBoxes.append(QJsonObject{{QStringLiteral("serialNumber"), q.text(Serial)},
                                             {QStringLiteral("printerType"), type},
                                             {QStringLiteral("recordedAt"), q.text(At)},
                                             {QStringLiteral("station"), station},
                                             {QStringLiteral("kind"), kind},
                                             {QStringLiteral("failed"), QJsonArray::fromStringList(failed)},
                                             {QStringLiteral("untouched"), QJsonArray::fromStringList(untouched)}});

            // The First column is 1 or 0. A ship not first in range puts its unit on the list to
            // look at.
            const bool first = q.number(First) != 0;
            if (!first)
                unitsToLookAt.insert(q.data(Serial), q.size(Serial));
            if (first) {
                Yield &y = *grow(yieldByDay, dayId);
                ++y.units;
                y.firstPass += passed ? 1 : 0;
            }
            // A ship without a badge counts for no operator.
            if (!q.isNull(Badge)) {
                const int b = badges.of(q.data(Badge), q.size(Badge));
                ++*grow(shipsByOperator, b);
                Yield &y = *grow(yieldByOperator, b);
                if (first) {
                    ++y.units;
                    y.firstPass += passed ? 1 : 0;
                }
                QByteArray &name = *grow(operatorNames, b);
                bool &named = *grow(operatorNamed, b);
                named = !q.isNull(Name);
                // Copied only when the name changed, sparing an allocation per row.
                if (name != q.bytes(Name))
                    name = QByteArray(q.data(Name), q.size(Name));
            }
            judged.clear();
            // The first pass: the moments, plus this ship's (series, value) pairs, which go to the
            // spool with its station, serial, time and first flag, and its uid when it is not
            // first.
            addOffsets(type, station, stationId, q.data(At), q.size(At), q.bytes(Offsets), true, &judged);
            spool.put(stationId, q, Serial, At, first, Uid, judged);
        }, error))
        return false;
    // The caller reads again in time order.
    if (m_outOfOrder)
        return true;
    if (!spool.finish()) {
        *error = spool.error();
        return false;
    }

    // Back to names, in their order.
    QMap<QString, int> byTypeName;
    for (int i = 0; i < byType.size(); ++i)
        byTypeName.insert(types.name(i), byType[i]);
    QMap<QString, QMap<QString, int>> byDayName;
    QMap<QString, Yield> yieldByDayName;
    for (int d = 0; d < days.count(); ++d) {
        QMap<QString, int> &ships = byDayName[days.name(d)];
        const QVector<int> ofDay = d < byDay.size() ? byDay[d] : QVector<int>();
        for (int i = 0; i < ofDay.size(); ++i) {
            if (ofDay[i] > 0)
                ships.insert(stations.name(i), ofDay[i]);
        }
        // A day with no first ship has no yield entry.
        if (d < yieldByDay.size() && yieldByDay[d].units > 0)
            yieldByDayName.insert(days.name(d), yieldByDay[d]);
    }
    QMap<QString, Box> boxTotalsByName;
    for (int i = 0; i < boxTotals.size(); ++i)
        boxTotalsByName.insert(boxIds.name(i), boxTotals[i]);

    // Every record in range, of every kind.
    figures.insert(QStringLiteral("records"), records);
    QJsonObject shipsByStation;
    for (int i = 0; i < byStation.size(); ++i)
        shipsByStation.insert(stations.name(i), byStation[i]);
    figures.insert(QStringLiteral("shipsByStation"), shipsByStation);
    QJsonArray shipsByDay;
    for (auto it = byDayName.cbegin(); it != byDayName.cend(); ++it) {
        QJsonObject ships;
        for (auto s = it.value().cbegin(); s != it.value().cend(); ++s)
            ships.insert(s.key(), s.value());
        shipsByDay.append(QJsonObject{{QStringLiteral("day"), it.key()}, {QStringLiteral("ships"), ships}});
    }
    figures.insert(QStringLiteral("shipsByDay"), shipsByDay);
    QJsonObject shipsByType;
    for (auto it = byTypeName.cbegin(); it != byTypeName.cend(); ++it)
        shipsByType.insert(it.key(), it.value());
    figures.insert(QStringLiteral("shipsByType"), shipsByType);

    int units = 0;
    int firstPass = 0;
    QJsonArray yieldDays;
    for (auto it = yieldByDayName.cbegin(); it != yieldByDayName.cend(); ++it) {
        units += it->units;
        firstPass += it->firstPass;
        yieldDays.append(QJsonObject{{QStringLiteral("day"), it.key()}, {QStringLiteral("units"), it->units},
                                     {QStringLiteral("firstPass"), it->firstPass}});
    }
    figures.insert(QStringLiteral("units"), units);
    // Over all days: 38 of 40 first ships passing gives 0.95; null with no units.
    figures.insert(QStringLiteral("firstPassYield"), units > 0 ? QJsonValue(double(firstPass) / units) : QJsonValue());
    figures.insert(QStringLiteral("firstPassYieldByDay"), yieldDays);

    // By the badge on each ship; records from before badges count for nobody.
    QJsonObject operatorShips;
    QJsonObject operatorYield;
    for (int b = 0; b < shipsByOperator.size(); ++b) {
        const QString &badge = badges.name(b);
        operatorShips.insert(badge, shipsByOperator[b]);
        const Yield y = yieldByOperator.value(b);
        // The name on the badge's latest ship, null when that ship had none.
        const QJsonValue name = operatorNamed.value(b) ? QJsonValue(QString::fromUtf8(operatorNames.value(b)))
                                                       : QJsonValue();
        operatorYield.insert(badge, QJsonObject{{QStringLiteral("name"), name},
                                                   {QStringLiteral("units"), y.units},
                                                   {QStringLiteral("firstPass"), y.firstPass},
                                                   {QStringLiteral("yield"), y.units > 0 ? QJsonValue(double(y.firstPass) / y.units)
                                                                                         : QJsonValue()}});
    }
    figures.insert(QStringLiteral("shipsByOperator"), operatorShips);
    figures.insert(QStringLiteral("firstPassYieldByOperator"), operatorYield);

    // Rates per ship of the types whose page has the box (a box no page has: of
    // the ships that hold it).
    QList<Box> boxes;
    for (auto it = boxTotalsByName.begin(); it != boxTotalsByName.end(); ++it) {
        Box box = it.value();
        box.id = it.key();
        // ships is the sum over the types whose QA page has the box, so a box on one type's page
        // only is rated against that type's ships.
        for (auto type = byTypeName.cbegin(); type != byTypeName.cend(); ++type) {
            if (!RecordFields::checklistName(box.id, type.key()).isEmpty())
                box.ships += type.value();
        }
        if (box.ships == 0)
            box.ships = box.holding;
        boxes << box;
    }
    // Most failed first, then most untouched, then by id.
    std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
        if (a.failed != b.failed)
            return a.failed > b.failed;
        if (a.untouched != b.untouched)
            return a.untouched > b.untouched;
        return a.id < b.id;
    });
    QJsonArray checklist;
    for (const Box &box : boxes)
        checklist.append(QJsonObject{{QStringLiteral("box"), box.id}, {QStringLiteral("failed"), box.failed},
                                     {QStringLiteral("untouched"), box.untouched},
                                     {QStringLiteral("ships"), box.ships}});
    figures.insert(QStringLiteral("checklist"), checklist);

    // Units unshipped and shipped again: their records found by the serial index.
    step("listing the units to look at");
    // Both lists appear in the figures, even when empty.
    SpooledArray &unshipped = m_lists[QStringLiteral("unitsUnshipped")];
    SpooledArray &shippedAgain = m_lists[QStringLiteral("unitsShippedMoreThanOnce")];
    values.clear();
    const QString where = whereOf(filter, &values);
    // Prepared once and run per unit: the unit's records within the range, found by serial.
    ReportRows::Statement ofUnit(db, QStringLiteral("SELECT kind, printer_type, recorded_at FROM qa_records%1"
                                                    " AND serial_number = ?").arg(where), 3);
    QString unitError;
    // As SQL's max() and min() on texts: by their bytes.
    auto later = [](QByteArray *kept, const ReportRows::Row &q, int i, bool latest) {
        const QByteArray value = q.bytes(i);
        if (kept->isNull() || (latest ? value > *kept : value < *kept))
            *kept = QByteArray(value.constData(), value.size());
    };
    if (!unitsToLookAt.forEach([&](const QByteArray &serial) {
            // After one failed query the remaining units are passed over.
            if (!unitError.isEmpty())
                return;
            int unships = 0, ships = 0;
            QByteArray unshipType, lastUnship, shipType, firstShip, lastShip;
            // The range's values, then the serial for the last ? mark.
            const QVariantList unitValues = values + QVariantList{QString::fromUtf8(serial)};
            if (!ofUnit.run(unitValues, [&](const ReportRows::Row &q) {
                    if (q.equals(0, "unship")) {
                        ++unships;
                        later(&unshipType, q, 1, true);
                        later(&lastUnship, q, 2, true);
                    } else if (q.equals(0, "ship") || q.equals(0, "military ship")) {
                        ++ships;
                        // shipType keeps the byte-wise greatest type among the unit's ships; the
                        // times keep the first and the last.
                        later(&shipType, q, 1, true);
                        later(&firstShip, q, 2, false);
                        later(&lastShip, q, 2, true);
                    }
                }, &unitError))
                return;
            const QString serialNumber = QString::fromUtf8(serial);
            // A unit is listed as unshipped when it has an unship in range, and as shipped again
            // when it has more than one ship there.
            if (unships > 0)
                unshipped.append(QJsonObject{{QStringLiteral("serialNumber"), serialNumber},
                                             {QStringLiteral("printerType"), QString::fromUtf8(unshipType)},
                                             {QStringLiteral("unships"), unships},
                                             {QStringLiteral("last"), QString::fromUtf8(lastUnship)}});
            if (ships > 1)
                shippedAgain.append(QJsonObject{{QStringLiteral("serialNumber"), serialNumber},
                                                {QStringLiteral("printerType"), QString::fromUtf8(shipType)},
                                                {QStringLiteral("ships"), ships},
                                                {QStringLiteral("first"), QString::fromUtf8(firstShip)},
                                                {QStringLiteral("last"), QString::fromUtf8(lastShip)}});
        })) {
        *error = unitsToLookAt.error();
        return false;
    }
    if (!unitError.isEmpty()) {
        *error = unitError;
        return false;
    }

    // Every value judged in a second pass, read back from the temporary file,
    // against the frozen limits or those of the range, with a threshold set by
    // how many values there are.
    settleLimits();
    // A unit beyond the limits is listed once: only one that ships again in
    // range can have been listed already, and the store says whether.
    {
        // The earlier-ships statement runs from `since` on, with no end and the series' type as
        // its only type condition. m_since is empty without a since, and listedBefore() then binds
        // no since value.
        QVariantList since;
        Filter fromSince;
        fromSince.since = filter.since;
        const QString where = whereOf(fromSince, &since);
        m_since = since.isEmpty() ? QString() : since.first().toString();
        m_earlierShips.reset(new ReportRows::Statement(
            db, dialect.sql(QStringLiteral("SELECT offsets FROM qa_records%1 AND serial_number = ? AND printer_type = ?"
                                           " AND %2 AND (recorded_at < ? BINARY OR (recorded_at = ? AND uid < ? BINARY))")
                                .arg(where, QLatin1String(shipKinds))),
            1));
    }
    {
        step("judging the offsets against their limits");
        Spool::Ship ship;
        if (!spool.rewind()) {
            *error = spool.error();
            return false;
        }
        // m_record numbers the ships from 0 in the order of the first pass; needUnits() and
        // signalFigures() look records up by that number.
        for (m_record = 0; spool.next(&ship); ++m_record) {
            const QString &station = stations.name(ship.station);
            // The current ship, as addPoint() and listedBefore() read it.
            m_recordFirst = ship.first;
            m_recordUid = ship.uid;
            m_unitSerial = ship.serial;
            m_unitAt = ship.recordedAt;
            for (int i = 0; i < ship.count; ++i) {
                const QPair<int, double> point = ship.value();
                // The time and day are not used when judging, hence 0.
                addPoint(point.first, station, ship.station, point.second, 0, 0, false);
            }
            // listedBefore() keeps its first query error here.
            if (!m_listError.isEmpty()) {
                *error = m_listError;
                return false;
            }
        }
        if (!spool.error().isEmpty()) {
            *error = spool.error();
            return false;
        }
        // No earlier-ship queries are made after judging.
        m_earlierShips.reset();
        // The units where the signals began and were found, read back once.
        if (needUnits()) {
            if (!spool.rewind()) {
                *error = spool.error();
                return false;
            }
            for (qint64 record = 0; spool.next(&ship); ++record) {
                const auto unit = m_units.find(record);
                if (unit != m_units.end())
                    *unit = qMakePair(QString::fromUtf8(ship.serial), QString::fromUtf8(ship.recordedAt));
            }
            if (!spool.error().isEmpty()) {
                *error = spool.error();
                return false;
            }
        }
    }
    step("ranking the signals");
    signalFigures();
    // Lists kept on disk hold their write errors, which are looked at only here.
    for (const auto &list : m_lists) {
        if (!list.second.error().isEmpty()) {
            *error = list.second.error();
            return false;
        }
    }
    for (const ControlSeries &series : qAsConst(m_series)) {
        if (!series.unitsBeyond->error().isEmpty()) {
            *error = series.unitsBeyond->error();
            return false;
        }
    }
    // Types in order, offsets by name within a type.
    std::sort(m_series.begin(), m_series.end(), [](const ControlSeries &a, const ControlSeries &b) {
        return a.printerType != b.printerType ? a.printerType < b.printerType : a.offset < b.offset;
    });
    m_seriesIndex.clear();
    m_typeSeries.clear();
    m_lastTypeSeries = nullptr;
    figures.insert(QStringLiteral("offsets"), offsetFigures());
    figures.insert(QStringLiteral("detection"),
                   QJsonObject{{QStringLiteral("valuesJudged"), double(m_judged)},
                               {QStringLiteral("threshold"), m_threshold},
                               {QStringLiteral("watchThreshold"), m_watchHeight},
                               {QStringLiteral("forcedLimits"), forced()}});
    // The figures are set only on success; a failure leaves them empty from reset().
    m_figures = figures;
    return true;
}

// An unknown key gives an empty list.
const SpooledArray &RecordReport::list(const QString &key) const
{
    static const SpooledArray none;
    const auto it = m_lists.find(key);
    return it == m_lists.end() ? none : it->second;
}

bool RecordReport::writeJson(const std::function<bool(const QByteArray &)> &out, QString *error) const
{
    // The figures as QJsonDocument writes them, each long list written where its
    // stand-in stands: the top-level lists by their key, the units beyond an
    // offset's limits by the series' place.
    QJsonObject figures = m_figures;
    QVector<const SpooledArray *> lists;
    for (const auto &list : m_lists) {
        figures.insert(list.first, m_standIn + QLatin1Char('L') + QString::number(lists.size()));
        lists << &list.second;
    }
    const QByteArray text = QJsonDocument(figures).toJson(QJsonDocument::Indented);
    // As QJsonDocument writes the stand-in's first character.
    const QByteArray mark = "\"\\u0001" + m_standIn.mid(1).toUtf8();
    int from = 0;
    for (;;) {
        const int at = text.indexOf(mark, from);
        if (at < 0)
            break;
        const int end = text.indexOf('"', at + mark.size());
        QByteArray place = text.mid(at + mark.size(), end - at - mark.size());
        const SpooledArray *list = nullptr;
        if (place.startsWith('L')) {
            list = lists.value(place.mid(1).toInt());
        } else {
            const int series = place.toInt();
            if (series >= 0 && series < m_series.size())
                list = m_series[series].unitsBeyond.get();
        }
        if (!list || end < 0) {
            *error = QStringLiteral("a list of the figures is missing");
            return false;
        }
        // The text up to the opening quote, then the list in its place; `from` resumes after the
        // closing quote.
        if (!out(text.mid(from, at - from)) || !list->write(out, error))
            return false;
        from = end + 1;
    }
    return out(text.mid(from));
}

// Rows a page of a list keeps: QARECORDS_PAGE_ROWS when it is a positive number, up to
// SpooledArray::kept, else kept; read once per process.
int RecordReport::pageRows()
{
    static const int rows = [] {
        bool ok = false;
        const int asked = qEnvironmentVariableIntValue("QARECORDS_PAGE_ROWS", &ok);
        return ok && asked > 0 ? std::min(asked, int(SpooledArray::kept)) : int(SpooledArray::kept);
    }();
    return rows;
}

// Whether an earlier ship of the same unit and type, from `since` on, had this series' offset
// beyond the limits; if so the unit is on the list already. Values follow the statement's ? marks:
// since if there is one, serial, type, the time twice, uid.
bool RecordReport::listedBefore(const ControlSeries &series)
{
    QVariantList values;
    if (!m_since.isEmpty())
        values << m_since;
    const QString recordedAt = QString::fromUtf8(m_unitAt);
    values << QString::fromUtf8(m_unitSerial) << series.printerType << recordedAt << recordedAt
           << QString::fromUtf8(m_recordUid);
    const QByteArray offset = series.offset.toUtf8();
    bool listed = false;
    QString error;
    if (!m_earlierShips->run(values, [&](const ReportRows::Row &q) {
            RecordColumns::forEach(q.data(0), q.size(0), [&](const char *key, int keySize, const char *number,
                                                             int numberSize) {
                // Only the value of this series' offset in each earlier record counts.
                if (keySize != offset.size() || std::memcmp(key, offset.constData(), size_t(keySize)) != 0)
                    return;
                const double value = offsetNumber(number, numberSize);
                // Values that are not finite are not judged, as in addOffsets().
                listed = listed || (std::isfinite(value) && series.limits.outOfControl(value));
            });
        }, &error)
        && m_listError.isEmpty())
        m_listError = error;
    // A failed query gives false, its error kept in m_listError when it is the first.
    return listed;
}

// The place of a station in the series' sorted list, found through stationAt, which maps the
// caller's key to place plus one, 0 meaning not yet known. A new station shifts the places after
// it, so the whole map is cleared then: with [B] known at key 5, adding A moves B to place 1 and
// key 5 is looked up again. A negative key is never kept.
int RecordReport::ControlSeries::station(const QString &name, int key)
{
    if (key >= 0 && key < stationAt.size() && stationAt[key] > 0)
        return stationAt[key] - 1;
    const int count = stations.size();
    const int at = placeOf(name);
    if (stations.size() != count)
        stationAt.fill(0); // the places after it moved
    if (key >= 0) {
        if (key >= stationAt.size())
            stationAt.resize(key + 1);
        stationAt[key] = at + 1;
    }
    return at;
}

// Binary search by name; a missing station is inserted where it keeps the list sorted.
int RecordReport::ControlSeries::placeOf(const QString &name)
{
    auto at = std::lower_bound(stations.begin(), stations.end(), name,
                               [](const StationSeries &s, const QString &n) { return s.station < n; });
    if (at == stations.end() || at->station != name) {
        StationSeries added;
        added.station = name;
        at = stations.insert(at, added);
    }
    return int(at - stations.begin());
}

// Frozen limits by type, offset and station (empty for the whole series); tolerances by type and
// offset.
void RecordReport::limitsOf(const QList<RecordStore::FrozenLimits> &frozen,
                            const QList<RecordStore::Tolerance> &specs)
{
    m_frozen.clear();
    for (const RecordStore::FrozenLimits &limits : frozen)
        m_frozen.insert(limitsKey(limits.printerType, limits.offset, limits.station), limits);
    m_tolerances.clear();
    for (const RecordStore::Tolerance &spec : specs)
        m_tolerances.insert(qMakePair(spec.printerType, spec.offset), OffsetLimits::Tolerance{spec.lsl, spec.usl});
}

// The record numbers whose serial and time the signals need: each signalling station's first
// record, and each signal's first record and its alarm record when there is one. True when there
// is any.
bool RecordReport::needUnits()
{
    m_units.clear();
    for (const ControlSeries &series : qAsConst(m_series)) {
        for (const StationSeries &station : series.stations) {
            if (!station.signalRecords.isEmpty())
                m_units.insert(station.firstRecord, {});
            for (const StationSeries::Records &records : station.signalRecords) {
                m_units.insert(records.first, {});
                if (records.alarm >= 0)
                    m_units.insert(records.alarm, {});
            }
        }
    }
    return !m_units.isEmpty();
}

// One read of the ships in range by time, for baseline(). First gathers the moments, Judging
// judges each value, and Units fills m_units with serial and time by record number. Stations are
// numbered in order of first sight in m_stationKeys.
bool RecordReport::readOffsets(QSqlDatabase &db, const Filter &filter, Pass pass, QString *error)
{
    const bool firstPass = pass == Pass::First;
    QVariantList values;
    const QString statement = rangeQuery(db, filter, QStringLiteral("printer_type, station, serial_number, recorded_at,"
                                                                    " offsets"), true, &values);
    m_record = 0;
    return ReportRows::select(db, statement, values, 5, [&](const ReportRows::Row &q) {
        if (pass == Pass::Units) {
            // Record numbers follow the same order as in the other passes, so they match.
            const auto unit = m_units.find(m_record++);
            if (unit != m_units.end())
                *unit = qMakePair(q.text(2), q.text(3));
            return;
        }
        // Serial and time of the current ship, for the out-of-control list.
        m_unitSerial = q.bytes(2);
        m_unitAt = q.bytes(3);
        const QString station = q.text(1);
        auto key = m_stationKeys.constFind(station);
        if (key == m_stationKeys.constEnd())
            key = m_stationKeys.insert(station, m_stationKeys.size());
        addOffsets(q.text(0), station, *key, q.data(3), q.size(3), q.bytes(4), firstPass, nullptr);
        // Counted after addOffsets(), so during it m_record is this ship's number.
        ++m_record;
    }, error);
}

// Feeds each finite offset of one record to addPoint(). Its series is found by the offset's place,
// then by its name within the type, then by type and offset; a new series is made only in the
// first pass and takes the series' frozen limits and tolerance when there are any. With `judged`,
// each (series, value) pair is appended to it too.
void RecordReport::addOffsets(const QString &type, const QString &stationName, int stationKey,
                              const char *recordedAt, int recordedAtSize, const QByteArray &offsets, bool firstPass,
                              QVector<QPair<int, double>> *judged)
{
    qint64 day = 0;
    const qint64 at = msecsOf(recordedAt, recordedAtSize, &day);
    // Consecutive records mostly share a type, so the type's look-ups are kept while it stays the
    // same.
    if (!m_lastTypeSeries || type != m_lastType) {
        m_lastType = type;
        m_lastTypeSeries = &m_typeSeries[type];
    }
    TypeSeries &typeSeries = *m_lastTypeSeries;
    int place = -1;
    RecordColumns::forEach(offsets.constData(), offsets.size(),
                           [&](const char *key, int keySize, const char *number, int numberSize) {
        ++place;
        const double value = offsetNumber(number, numberSize);
        // A value that reads as infinite or NaN is left out.
        if (!std::isfinite(value))
            return;
        // A type's records mostly hold the same offsets: found by their place first.
        if (place < typeSeries.byPlace.size()) {
            const QPair<QByteArray, int> &known = typeSeries.byPlace[place];
            if (known.first.size() == keySize && std::memcmp(known.first.constData(), key, size_t(keySize)) == 0) {
                addPoint(known.second, stationName, stationKey, value, at, day, firstPass);
                if (judged)
                    judged->append(qMakePair(known.second, value));
                return;
            }
        }
        auto index = typeSeries.byName.constFind(QByteArray::fromRawData(key, keySize));
        if (index == typeSeries.byName.constEnd()) {
            const QString offsetName = QString::fromUtf8(key, keySize);
            const auto seriesKey = qMakePair(type, offsetName);
            auto known = m_seriesIndex.find(seriesKey);
            if (known == m_seriesIndex.end()) {
                // Later passes leave out an offset that had no series in the first.
                if (!firstPass)
                    return;
                ControlSeries added;
                added.printerType = type;
                added.offset = offsetName;
                const auto frozen = m_frozen.find(limitsKey(type, offsetName, QString()));
                if (frozen != m_frozen.end()) {
                    added.limits = frozenLimits(*frozen);
                    added.frozen = true;
                    // A frozenAt ending in " forced" marks limits frozen over their checks.
                    added.forced = frozen->frozenAt.endsWith(forcedMark);
                }
                added.tolerance = m_tolerances.value(seriesKey);
                // Its list stands four levels in: offsets, type, offset, "outOfControl".
                added.unitsBeyond = std::make_shared<SpooledArray>(4);
                known = m_seriesIndex.insert(seriesKey, m_series.size());
                m_series.append(added);
            }
            index = typeSeries.byName.insert(QByteArray(key, keySize), *known);
        }
        if (place >= typeSeries.byPlace.size())
            typeSeries.byPlace.resize(place + 1);
        // The place now points at this offset, for the next record of the type.
        typeSeries.byPlace[place] = qMakePair(index.key(), *index);
        addPoint(*index, stationName, stationKey, value, at, day, firstPass);
        if (judged)
            judged->append(qMakePair(*index, value));
    });
}

// In the first pass, adds a value to its series' and station's moments, the daily sums and the
// chart points. In the judging pass, checks it against the series' limits and feeds the station's
// signal detector.
void RecordReport::addPoint(int index, const QString &stationName, int stationKey, double value, qint64 at, qint64 day,
                            bool firstPass)
{
    ControlSeries &series = m_series[index];
    const int stationIndex = series.station(stationName, stationKey);
    StationSeries &station = series.stations[stationIndex];
    if (firstPass) {
        series.moments.add(value);
        // withinSpec counts the values inside the tolerance, when one is set.
        if (series.tolerance.isSet() && series.tolerance.within(value))
            ++series.withinSpec;
        // At a station's first value, its own frozen limits are taken, if there are any.
        if (station.moments.count() == 0) {
            const auto frozen = m_frozen.find(limitsKey(series.printerType, series.offset, stationName));
            if (frozen != m_frozen.end())
                station.limits = frozenLimits(*frozen);
        }
        const bool hasLast = station.moments.count() > 0;
        // The moving range to the station's last value is used only from the second value on: 3,
        // 5, 4 give ranges 2 and 1.
        const double range = std::fabs(value - station.moments.last());
        station.moments.add(value);
        // Values come in time order, so the day changes rarely; the day's entry is kept until it
        // does.
        if (station.todayKey != day) {
            station.todayKey = day;
            station.today = &station.days[day];
        }
        StationSeries::Day &d = *station.today;
        d.sum += value;
        ++d.n;
        if (hasLast) {
            d.movingRanges += range;
            ++d.ranges;
        }
        // Chart points are kept up to maxPoints. At that many, the station's points and ranges are
        // dropped for good, while its daily sums go on.
        if (!station.thinned) {
            if (station.points.size() >= maxPoints) {
                station.thinned = true;
                station.points = {};
                station.movingRanges = {};
            } else {
                station.points.append({at, value});
                if (hasLast)
                    station.movingRanges.append({at, range});
            }
        }
        return;
    }
    // The judging pass.
    if (series.limits.outOfControl(value)) {
        ++series.beyondLimits;
        // Only the first pageRows() values beyond the limits keep their details; beyondLimits
        // counts all of them.
        if (series.outOfControl.size() < pageRows())
            series.outOfControl.append({QString::fromUtf8(m_unitSerial), QString::fromUtf8(m_unitAt), stationName, value});
        // A unit goes on the units-beyond list when this is its first ship in range, or when no
        // earlier ship of it was listed for this series. Without the earlier-ships statement, as
        // in baseline(), no unit is listed.
        if (m_earlierShips && (m_recordFirst || !listedBefore(series)))
            series.unitsBeyond->append(QString::fromUtf8(m_unitSerial));
    }
    if (!station.detector) {
        // Made at the first judged value, after settleLimits(), so it gets the settled limits and
        // thresholds.
        station.detector = std::make_shared<OffsetSignals::Detector>(station.limits, m_threshold, m_watchHeight);
        // recentRecords is a ring holding the record number of each of the last `window` detector
        // points.
        station.recentRecords.resize(OffsetSignals::window);
    }
    OffsetSignals::Detector &detector = *station.detector;
    // A jump from the station's last value beyond the upper moving-range limit, counted once a
    // sigma is known.
    if (detector.count() > 0 && station.limits.hasSigma
        && std::fabs(value - station.last) > station.limits.movingRangeUpper())
        ++station.beyondMovingRange;
    station.last = value;
    const qint64 point = detector.count();
    station.recentRecords[int(point % OffsetSignals::window)] = m_record;
    if (point == 0)
        station.firstRecord = m_record;
    detector.add(value);
    // The records where a signal began and where it was raised, while the ring still holds them.
    for (int i : detector.touched()) {
        const OffsetSignals::Signal &found = detector.signalsFound()[i];
        StationSeries::Records &records = station.signalRecords[i];
        // A signal's first point may be older than the ring holds; then the oldest point still
        // held, p - window + 1 at point p, stands for it.
        const qint64 first = std::max(found.first, point - OffsetSignals::window + 1);
        records.first = station.recentRecords[int(first % OffsetSignals::window)];
        // The alarm record is set only at the point where the signal was raised.
        if (found.alarm == point)
            records.alarm = m_record;
    }
}

// Sets every series' limits and the detection thresholds after the first pass. A series without
// frozen limits takes the limits of its moments, centred on the median of its station means, with
// the within-station sigma; a station without frozen limits of its own takes the series'. Means 1,
// 2 and 10 centre on 2; means 1, 2, 3 and 10 centre on 2.5.
void RecordReport::settleLimits()
{
    m_judged = 0;
    for (ControlSeries &series : m_series) {
        series.within = OffsetLimits::Within();
        for (const StationSeries &station : qAsConst(series.stations))
            series.within.add(station.moments);
        if (series.limits.source.isEmpty()) {
            // The centre the median of the stations' means: a station that moved
            // does not pull the others' centre with it.
            QVector<double> means;
            for (const StationSeries &station : qAsConst(series.stations))
                means << station.moments.mean();
            std::sort(means.begin(), means.end());
            series.limits = series.moments.limits();
            if (!means.isEmpty())
                series.limits.centre = means.size() % 2 ? means[means.size() / 2]
                                                        : (means[means.size() / 2 - 1] + means[means.size() / 2]) / 2;
            series.limits.hasSigma = series.within.hasSigma();
            series.limits.sigma = series.within.sigma();
        }
        for (StationSeries &station : series.stations) {
            if (station.limits.source.isEmpty())
                station.limits = series.limits;
        }
        // The thresholds depend on how many values are judged, which is every first-pass value.
        m_judged += series.moments.count();
    }
    m_threshold = OffsetSignals::thresholdFor(double(m_judged));
    m_watchHeight = OffsetSignals::thresholdFor(double(m_judged), OffsetSignals::watchRate);
}

// The alarm fields are null when the alarm's serial or time is empty.
QJsonObject RecordReport::Signal::toJson() const
{
    return QJsonObject{{QStringLiteral("type"), printerType},
                       {QStringLiteral("offset"), offset},
                       {QStringLiteral("station"), station},
                       {QStringLiteral("rule"), found.rule},
                       {QStringLiteral("firstSerialNumber"), firstSerialNumber},
                       {QStringLiteral("firstRecordedAt"), firstRecordedAt},
                       {QStringLiteral("alarmSerialNumber"), alarmSerialNumber.isEmpty() ? QJsonValue() : QJsonValue(alarmSerialNumber)},
                       {QStringLiteral("alarmRecordedAt"), alarmRecordedAt.isEmpty() ? QJsonValue() : QJsonValue(alarmRecordedAt)},
                       {QStringLiteral("drift"), found.drift},
                       {QStringLiteral("points"), double(found.points)},
                       {QStringLiteral("size"), found.size()},
                       {QStringLiteral("strength"), strength},
                       {QStringLiteral("expectedByChance"), expectedByChance}};
}

// True when any series uses limits frozen with " forced".
bool RecordReport::forced() const
{
    return std::any_of(m_series.cbegin(), m_series.cend(), [](const ControlSeries &s) { return s.forced; });
}

// For each station that judged values, splits its signals into changes and watches and folds each
// kind with OffsetSignals::entries. Each entry's first and alarm records are named from m_units,
// and all entries are listed strongest peak first.
void RecordReport::signalFigures()
{
    // One entry per change of a series: repeats folded, no shift inside a spread.
    for (const ControlSeries &series : qAsConst(m_series)) {
        for (const StationSeries &station : series.stations) {
            if (!station.detector)
                continue;
            QList<OffsetSignals::Signal> changes, watches;
            QList<int> changeAt, watchAt;
            const QList<OffsetSignals::Signal> &found = station.detector->signalsFound();
            // changeAt and watchAt keep each signal's place among the detector's signals, which is
            // the key of signalRecords.
            for (int i = 0; i < found.size(); ++i) {
                (found[i].isChange() ? changes : watches) << found[i];
                (found[i].isChange() ? changeAt : watchAt) << i;
            }
            auto add = [&](QList<OffsetSignals::Signal> &list, const QList<int> &at, QList<Signal> *into) {
                // The second argument is true when the station's limits have the source "range".
                for (int kept : OffsetSignals::entries(&list, station.limits.source == QLatin1String("range"))) {
                    const OffsetSignals::Signal &s = list[kept];
                    const qint64 firstRecord = station.signalRecords.value(at[s.firstOf]).first;
                    // Dated from the first value: a change older than the range.
                    const auto first = m_units.value(s.first == 0 ? station.firstRecord : firstRecord);
                    // A record not found gives empty texts, hence nulls in toJson().
                    const auto alarm = m_units.value(station.signalRecords.value(at[s.alarmOf]).alarm);
                    // strength is the peak over the change threshold.
                    into->append({series.printerType, series.offset, station.station, s, first.first,
                                  first.second, alarm.first, alarm.second,
                                  OffsetSignals::expectedByChance(s.peak, double(m_judged)), s.peak / m_threshold});
                }
            };
            add(changes, changeAt, &m_signals);
            add(watches, watchAt, &m_watch);
        }
    }
    auto strongestFirst = [](const Signal &a, const Signal &b) { return a.found.peak > b.found.peak; };
    // Stable, so equal peaks keep their series and station order.
    std::stable_sort(m_signals.begin(), m_signals.end(), strongestFirst);
    std::stable_sort(m_watch.begin(), m_watch.end(), strongestFirst);
    SpooledArray &list = m_lists[QStringLiteral("signals")];
    for (const Signal &signal : qAsConst(m_signals))
        list.append(signal.toJson());
    SpooledArray &watch = m_lists[QStringLiteral("watch")];
    for (const Signal &signal : qAsConst(m_watch))
        watch.append(signal.toJson());
}

QJsonObject RecordReport::offsetFigures() const
{
    QJsonObject offsets;
    for (int i = 0; i < m_series.size(); ++i) {
        const ControlSeries &series = m_series[i];
        // Written out by writeJson(): the series' place after the stand-in's mark.
        const QString outOfControl = m_standIn + QString::number(i);
        qint64 beyond = 0;
        // Jumps beyond the moving-range limit, summed over the series' stations.
        for (const StationSeries &station : series.stations)
            beyond += station.beyondMovingRange;
        // Each type's object is read, extended and written back.
        QJsonObject ofType = offsets.value(series.printerType).toObject();
        ofType.insert(series.offset,
                      QJsonObject{{QStringLiteral("n"), double(series.moments.count())},
                                  {QStringLiteral("mean"), series.moments.mean()},
                                  {QStringLiteral("sigma"), series.within.hasSigma() ? QJsonValue(series.within.sigma())
                                                                                     : QJsonValue()},
                                  {QStringLiteral("outOfControl"), outOfControl},
                                  {QStringLiteral("limits"), series.limits.toJson()},
                                  {QStringLiteral("movingRange"),
                                   QJsonObject{{QStringLiteral("upper"), series.limits.hasSigma
                                                    ? QJsonValue(series.limits.movingRangeUpper()) : QJsonValue()},
                                               {QStringLiteral("beyond"), double(beyond)}}},
                                  {QStringLiteral("capability"),
                                   series.tolerance.isSet()
                                       ? QJsonValue(OffsetLimits::capability(series.tolerance, series.moments,
                                                                             series.within, series.withinSpec))
                                       : QJsonValue()}});
        offsets.insert(series.printerType, ofType);
    }
    return offsets;
}

// Proposes frozen limits from the ships within `filter`: one entry for each series and one for
// each of its stations, all dated with the filter's range and now, together with the faults that
// should stop a freeze. It works on a report of its own.
bool RecordReport::baseline(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                            QList<RecordStore::FrozenLimits> *limits, QList<BaselineFault> *faults, QString *error)
{
    limits->clear();
    faults->clear();
    RecordReport report;
    // Read twice: the moments first, then each station against its own limits,
    // as the frozen ones would judge it.
    if (!store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
            // After the first pass each station gets the limits of its own values, before the
            // series' limits are settled.
            if (!report.readOffsets(db, filter, Pass::First, workError))
                return false;
            for (ControlSeries &series : report.m_series) {
                for (StationSeries &station : series.stations)
                    station.limits = station.moments.limits();
            }
            report.settleLimits();
            // The judging pass, then one more read only when signals need their records named.
            return report.readOffsets(db, filter, Pass::Judging, workError)
                && (!report.needUnits() || report.readOffsets(db, filter, Pass::Units, workError));
        }, error))
        return false;
    // This report has no earlier-ships statement, so judging listed no units beyond limits; only
    // the signals are needed.
    report.signalFigures();
    const QString since = filter.since.isValid() ? filter.since.toString(Qt::ISODate) : QString();
    const QString until = filter.until.isValid() ? filter.until.toString(Qt::ISODate) : QString();
    // Now, in UTC with milliseconds, as the freeze time of every entry.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    auto frozen = [&](const ControlSeries &series, const QString &station, const OffsetLimits::Limits &l, qint64 n) {
        return RecordStore::FrozenLimits{series.printerType, series.offset, station, l.centre, l.sigma,
                                         n, since, until, now};
    };
    for (const ControlSeries &series : qAsConst(report.m_series)) {
        limits->append(frozen(series, QString(), series.limits, series.moments.count()));
        for (const StationSeries &station : series.stations) {
            limits->append(frozen(series, station.station, station.moments.limits(), station.moments.count()));
            // A station with fewer than minimumUnits values is a fault, listed with its count.
            if (station.moments.count() < minimumUnits)
                faults->append({series.printerType, series.offset, station.station, station.moments.count(), {}});
        }
    }
    // A refused freeze costs the office a day: only a change chance gives less
    // than once in 100 baselines refuses one.
    for (const Signal &signal : qAsConst(report.m_signals)) {
        if (signal.expectedByChance <= baselineFalseRate)
            faults->append({signal.printerType, signal.offset, signal.station, 0, signal.toJson()});
    }
    // By type, offset, then station; a series' own entry, with its empty station, sorts before its
    // stations.
    std::sort(limits->begin(), limits->end(), [](const RecordStore::FrozenLimits &a, const RecordStore::FrozenLimits &b) {
        return std::tie(a.printerType, a.offset, a.station) < std::tie(b.printerType, b.offset, b.station);
    });
    return true;
}
