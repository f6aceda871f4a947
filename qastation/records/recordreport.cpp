#include "recordreport.h"

#include "operatorfigures.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The few places where SQLite and PostgreSQL spell things differently.
struct Dialect {
    bool postgres = false;

    QString sql(QString statement) const
    {
        // EACH(column): the fields of a JSON object column; nothing for anything else.
        static const QRegularExpression each(QStringLiteral("EACH\\((\\w+\\.\\w+)\\)"));
        statement.replace(each, postgres
            ? QStringLiteral("jsonb_each_text(CASE WHEN jsonb_typeof(\\1) = 'object' THEN \\1 END)")
            : QStringLiteral("json_each(CASE WHEN json_type(\\1) = 'object' THEN \\1 END)"));
        statement.replace(QLatin1String("JSONTYPE"), postgres ? QLatin1String("jsonb") : QLatin1String("TEXT"));
        // Texts sort by their bytes, as SQLite sorts them (and faster than a locale).
        statement.replace(QLatin1String(" BINARY"), postgres ? QLatin1String(" COLLATE \"C\"") : QLatin1String(""));
        return statement;
    }
};

const char shipKinds[] = "kind IN ('ship', 'military ship')";

bool execute(QSqlDatabase &db, const QString &statement, const QVariantList &values, QString *error,
             const std::function<void(const QSqlQuery &)> &row = nullptr)
{
    QSqlQuery query(db);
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

QString dayAfter(const QDate &day)
{
    return day.addDays(1).toString(Qt::ISODate) + QStringLiteral("T00:00:00");
}

} // namespace

void RecordReport::controlLimits(ControlSeries *series)
{
    const int n = series->values.size();
    if (n == 0)
        return;
    double sum = 0;
    double movingRanges = 0;
    for (int i = 0; i < n; ++i) {
        sum += series->values[i];
        if (i > 0)
            movingRanges += std::fabs(series->values[i] - series->values[i - 1]);
    }
    series->mean = sum / n;
    series->hasSigma = n > 1;
    series->sigma = series->hasSigma ? movingRanges / (n - 1) / 1.128 : 0;
}

bool RecordReport::compute(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                           const Progress &progress, QString *error)
{
    m_figures = QJsonObject();
    m_series.clear();
    return store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
        return run(db, filter, progress, workError);
    }, error);
}

bool RecordReport::run(QSqlDatabase &db, const Filter &filter, const Progress &progress, QString *error)
{
    const Dialect dialect{db.driverName() == QLatin1String("QPSQL")};
    auto step = [&](const char *text) {
        if (progress)
            progress(QString::fromLatin1(text));
    };

    // The records in range, once, with the two JSON parts the counts need.
    step("selecting the records in range");
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    if (filter.since.isValid()) {
        where += QStringLiteral(" AND recorded_at >= ?");
        values << filter.since.toString(Qt::ISODate) + QStringLiteral("T00:00:00");
    }
    if (filter.until.isValid()) {
        where += QStringLiteral(" AND recorded_at < ?");
        values << dayAfter(filter.until);
    }
    if (!filter.type.isEmpty()) {
        where += QStringLiteral(" AND printer_type = ?");
        values << filter.type;
    }
    // The offsets come back sorted, a few tens of MB for a large store: sort in memory.
    if (dialect.postgres && !execute(db, QStringLiteral("SET work_mem = '256MB'"), {}, error))
        return false;
    if (!execute(db, dialect.sql(QStringLiteral(
            "CREATE TEMP TABLE report_rows (uid TEXT, recorded_at TEXT, day TEXT, kind TEXT,"
            " serial_number TEXT, printer_type TEXT, station TEXT, checklist JSONTYPE, offsets JSONTYPE)")),
                 {}, error))
        return false;
    const QString fill = dialect.postgres
        ? QStringLiteral("INSERT INTO report_rows SELECT uid, recorded_at, substr(recorded_at, 1, 10), kind,"
                         " serial_number, printer_type, station, j -> 'checklist', j -> 'offsets'"
                         " FROM (SELECT *, record::jsonb AS j FROM qa_records") + where + QStringLiteral(") s")
        : QStringLiteral("INSERT INTO report_rows SELECT uid, recorded_at, substr(recorded_at, 1, 10), kind,"
                         " serial_number, printer_type, station, record -> '$.checklist', record -> '$.offsets'"
                         " FROM qa_records") + where;
    if (!execute(db, fill, values, error))
        return false;

    QJsonObject figures;
    figures.insert(QStringLiteral("since"), filter.since.isValid() ? QJsonValue(filter.since.toString(Qt::ISODate)) : QJsonValue());
    figures.insert(QStringLiteral("until"), filter.until.isValid() ? QJsonValue(filter.until.toString(Qt::ISODate)) : QJsonValue());
    figures.insert(QStringLiteral("type"), filter.type.isEmpty() ? QJsonValue() : QJsonValue(filter.type));

    step("counting records and ships");
    int records = 0;
    if (!execute(db, QStringLiteral("SELECT count(*) FROM report_rows"), {}, error,
                 [&](const QSqlQuery &q) { records = q.value(0).toInt(); }))
        return false;
    figures.insert(QStringLiteral("records"), records);

    QMap<QString, int> byStation;
    QJsonArray byDay;
    if (!execute(db, dialect.sql(QStringLiteral("SELECT day, station, count(*) FROM report_rows WHERE %1"
                                    " GROUP BY day, station ORDER BY day BINARY, station BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     const QString day = q.value(0).toString();
                     const QString station = q.value(1).toString();
                     const int count = q.value(2).toInt();
                     byStation[station] += count;
                     if (byDay.isEmpty() || byDay.last().toObject().value(QStringLiteral("day")).toString() != day)
                         byDay.append(QJsonObject{{QStringLiteral("day"), day}, {QStringLiteral("ships"), QJsonObject()}});
                     QJsonObject entry = byDay.last().toObject();
                     QJsonObject ships = entry.value(QStringLiteral("ships")).toObject();
                     ships.insert(station, count);
                     entry.insert(QStringLiteral("ships"), ships);
                     byDay.replace(byDay.size() - 1, entry);
                 }))
        return false;
    QJsonObject shipsByStation;
    for (auto it = byStation.cbegin(); it != byStation.cend(); ++it)
        shipsByStation.insert(it.key(), it.value());
    figures.insert(QStringLiteral("shipsByStation"), shipsByStation);
    figures.insert(QStringLiteral("shipsByDay"), byDay);

    QJsonObject shipsByType;
    if (!execute(db, QStringLiteral("SELECT printer_type, count(*) FROM report_rows WHERE %1 GROUP BY printer_type")
                         .arg(shipKinds), {}, error,
                 [&](const QSqlQuery &q) { shipsByType.insert(q.value(0).toString(), q.value(1).toInt()); }))
        return false;
    figures.insert(QStringLiteral("shipsByType"), shipsByType);

    // A unit's first ship in range: did every box of its checklist pass?
    step("computing the first-pass yield");
    int units = 0;
    int firstPass = 0;
    QJsonArray yieldByDay;
    if (!execute(db, dialect.sql(QStringLiteral(
            "SELECT f.day, count(*), sum(CASE WHEN f.boxes > 0 AND f.bad = 0 THEN 1 ELSE 0 END) FROM ("
            " SELECT r.day,"
            "  (SELECT count(*) FROM EACH(r.checklist)) AS boxes,"
            "  (SELECT count(*) FROM EACH(r.checklist) WHERE value <> 'passed') AS bad,"
            "  row_number() OVER (PARTITION BY r.serial_number ORDER BY r.recorded_at BINARY, r.uid BINARY) AS nth"
            " FROM report_rows r WHERE r.%1) f"
            " WHERE f.nth = 1 GROUP BY f.day ORDER BY f.day BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     const int dayUnits = q.value(1).toInt();
                     const int dayPassed = q.value(2).toInt();
                     units += dayUnits;
                     firstPass += dayPassed;
                     yieldByDay.append(QJsonObject{{QStringLiteral("day"), q.value(0).toString()},
                                                   {QStringLiteral("units"), dayUnits},
                                                   {QStringLiteral("firstPass"), dayPassed}});
                 }))
        return false;
    figures.insert(QStringLiteral("units"), units);
    figures.insert(QStringLiteral("firstPassYield"), units > 0 ? QJsonValue(double(firstPass) / units) : QJsonValue());
    figures.insert(QStringLiteral("firstPassYieldByDay"), yieldByDay);

    step("counting ships by operator");
    if (!OperatorFigures::add(db, dialect.postgres, where, values, &figures, error))
        return false;

    step("counting the checklist boxes");
    struct Box {
        QString id;
        int failed = 0;
        int untouched = 0;
    };
    QList<Box> boxes;
    if (!execute(db, dialect.sql(QStringLiteral(
            "SELECT c.key, sum(CASE WHEN c.value = 'failed' THEN 1 ELSE 0 END),"
            " sum(CASE WHEN c.value = 'untouched' THEN 1 ELSE 0 END)"
            " FROM report_rows r, EACH(r.checklist) c WHERE r.%1 GROUP BY c.key").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) { boxes.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()}); }))
        return false;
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
                                     {QStringLiteral("untouched"), box.untouched}});
    figures.insert(QStringLiteral("checklist"), checklist);

    step("listing the units to look at");
    QJsonArray withBoxes;
    QString lastUid;
    if (!execute(db, dialect.sql(QStringLiteral(
            "SELECT r.uid, r.serial_number, r.printer_type, r.recorded_at, r.station, r.kind, c.key, c.value"
            " FROM report_rows r, EACH(r.checklist) c WHERE r.%1 AND c.value IN ('failed', 'untouched')"
            " ORDER BY r.recorded_at BINARY, r.uid BINARY, c.key BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     if (q.value(0).toString() != lastUid) {
                         lastUid = q.value(0).toString();
                         withBoxes.append(QJsonObject{{QStringLiteral("serialNumber"), q.value(1).toString()},
                                                      {QStringLiteral("printerType"), q.value(2).toString()},
                                                      {QStringLiteral("recordedAt"), q.value(3).toString()},
                                                      {QStringLiteral("station"), q.value(4).toString()},
                                                      {QStringLiteral("kind"), q.value(5).toString()},
                                                      {QStringLiteral("failed"), QJsonArray()},
                                                      {QStringLiteral("untouched"), QJsonArray()}});
                     }
                     QJsonObject entry = withBoxes.last().toObject();
                     const QString verdict = q.value(7).toString();
                     QJsonArray ids = entry.value(verdict).toArray();
                     ids.append(q.value(6).toString());
                     entry.insert(verdict, ids);
                     withBoxes.replace(withBoxes.size() - 1, entry);
                 }))
        return false;
    figures.insert(QStringLiteral("unitsWithFailedOrUntouchedBox"), withBoxes);

    QJsonArray unshipped;
    if (!execute(db, dialect.sql(QStringLiteral("SELECT serial_number, max(printer_type), count(*), max(recorded_at) FROM report_rows"
                                    " WHERE kind = 'unship' GROUP BY serial_number ORDER BY serial_number BINARY")), {}, error,
                 [&](const QSqlQuery &q) {
                     unshipped.append(QJsonObject{{QStringLiteral("serialNumber"), q.value(0).toString()},
                                                  {QStringLiteral("printerType"), q.value(1).toString()},
                                                  {QStringLiteral("unships"), q.value(2).toInt()},
                                                  {QStringLiteral("last"), q.value(3).toString()}});
                 }))
        return false;
    figures.insert(QStringLiteral("unitsUnshipped"), unshipped);

    QJsonArray shippedAgain;
    if (!execute(db, dialect.sql(QStringLiteral("SELECT serial_number, max(printer_type), count(*), min(recorded_at),"
                                    " max(recorded_at) FROM report_rows WHERE %1 GROUP BY serial_number HAVING count(*) > 1"
                                    " ORDER BY serial_number BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     shippedAgain.append(QJsonObject{{QStringLiteral("serialNumber"), q.value(0).toString()},
                                                     {QStringLiteral("printerType"), q.value(1).toString()},
                                                     {QStringLiteral("ships"), q.value(2).toInt()},
                                                     {QStringLiteral("first"), q.value(3).toString()},
                                                     {QStringLiteral("last"), q.value(4).toString()}});
                 }))
        return false;
    figures.insert(QStringLiteral("unitsShippedMoreThanOnce"), shippedAgain);

    // Offsets are texts on the printer; only the ones that are numbers count. One
    // object per ship, split here: cheaper than a row per value.
    step("reading the offsets in ship order");
    QString lastType;
    QHash<QString, int> seriesOfType;
    if (!execute(db, dialect.sql(QStringLiteral("SELECT r.printer_type, r.serial_number, r.offsets FROM report_rows r"
                                    " WHERE r.%1 ORDER BY r.printer_type BINARY, r.recorded_at BINARY, r.uid BINARY")
                                    .arg(shipKinds)),
                 {}, error,
                 [&](const QSqlQuery &q) {
                     const QString type = q.value(0).toString();
                     if (type != lastType || m_series.isEmpty()) {
                         lastType = type;
                         seriesOfType.clear();
                     }
                     const QJsonObject offsets = QJsonDocument::fromJson(q.value(2).toByteArray()).object();
                     const QString serial = q.value(1).toString();
                     for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
                         bool ok = false;
                         const double value = it.value().isDouble() ? it.value().toDouble()
                                                                    : it.value().toString().trimmed().toDouble(&ok);
                         if (!(ok || it.value().isDouble()) || !std::isfinite(value))
                             continue;
                         auto index = seriesOfType.find(it.key());
                         if (index == seriesOfType.end()) {
                             index = seriesOfType.insert(it.key(), m_series.size());
                             m_series.append(ControlSeries{type, it.key(), {}, {}});
                         }
                         m_series[*index].values.append(value);
                         m_series[*index].serialNumbers.append(serial);
                     }
                 }))
        return false;
    // Types in order, offsets by name within a type.
    std::stable_sort(m_series.begin(), m_series.end(), [](const ControlSeries &a, const ControlSeries &b) {
        return a.printerType != b.printerType ? a.printerType < b.printerType : a.offset < b.offset;
    });

    step("computing control limits");
    QJsonObject offsets;
    for (ControlSeries &series : m_series) {
        controlLimits(&series);
        QJsonArray outOfControl;
        for (int i = 0; i < series.values.size(); ++i) {
            if (series.outOfControl(i) && !outOfControl.contains(series.serialNumbers[i]))
                outOfControl.append(series.serialNumbers[i]);
        }
        QJsonObject ofType = offsets.value(series.printerType).toObject();
        ofType.insert(series.offset, QJsonObject{{QStringLiteral("n"), series.values.size()},
                                                 {QStringLiteral("mean"), series.mean},
                                                 {QStringLiteral("sigma"), series.hasSigma ? QJsonValue(series.sigma) : QJsonValue()},
                                                 {QStringLiteral("outOfControl"), outOfControl}});
        offsets.insert(series.printerType, ofType);
    }
    figures.insert(QStringLiteral("offsets"), offsets);

    execute(db, QStringLiteral("DROP TABLE report_rows"), {}, error);
    m_figures = figures;
    return true;
}
