#include "recordreport.h"

#include "operatorfigures.h"
#include "recordfields.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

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

// The range and type as SQL conditions on qa_records, with their values.
QString whereOf(const RecordReport::Filter &filter, QVariantList *values)
{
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
qint64 msecsOf(const QString &time, qint64 *dayStart)
{
    auto digits = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count && i < time.size(); ++i)
            value = value * 10 + (time[i].unicode() - '0');
        return value;
    };
    const qint64 day = (QDate(digits(0, 4), digits(5, 2), digits(8, 2)).toJulianDay() - 2440588) * 86400000LL;
    *dayStart = day;
    return day + ((digits(11, 2) * 60 + digits(14, 2)) * 60 + digits(17, 2)) * 1000LL + digits(20, 3);
}

QString limitsKey(const QString &type, const QString &offset, const QString &station)
{
    return type + QLatin1Char('\n') + offset + QLatin1Char('\n') + station;
}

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

} // namespace

bool RecordReport::compute(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                           const Progress &progress, QString *error)
{
    m_figures = QJsonObject();
    m_series.clear();
    m_seriesIndex.clear();
    m_signals.clear();
    m_pending.clear();
    QList<RecordStore::FrozenLimits> frozen;
    QList<RecordStore::Specification> specs;
    if (!store.readLimits(source, &frozen, &specs, error))
        return false;
    limitsOf(frozen, specs);
    return store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
        return run(db, filter, progress, workError);
    }, error);
}

bool RecordReport::selectRange(QSqlDatabase &db, const Filter &filter, QString *error)
{
    const Dialect dialect{db.driverName() == QLatin1String("QPSQL")};
    QVariantList values;
    const QString where = whereOf(filter, &values);
    // The offsets come back sorted, a few tens of MB for a large store: sort in memory.
    if (dialect.postgres && !execute(db, QStringLiteral("SET work_mem = '256MB'"), {}, error))
        return false;
    // seq: the time order, so the offsets are read in it without a sort.
    if (!execute(db, dialect.sql(QStringLiteral(
            "CREATE TEMP TABLE report_rows (seq %1, uid TEXT, recorded_at TEXT, day TEXT, kind TEXT,"
            " serial_number TEXT, printer_type TEXT, station TEXT, checklist JSONTYPE, offsets JSONTYPE)")
            .arg(dialect.postgres ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER PRIMARY KEY"))),
                 {}, error))
        return false;
    const QString order = dialect.sql(QStringLiteral("row_number() OVER (ORDER BY recorded_at BINARY, uid BINARY)"));
    const QString fill = dialect.postgres
        ? QStringLiteral("INSERT INTO report_rows SELECT %1, uid, recorded_at, substr(recorded_at, 1, 10), kind,"
                         " serial_number, printer_type, station, j -> 'checklist', j -> 'offsets'"
                         " FROM (SELECT *, record::jsonb AS j FROM qa_records%2) s").arg(order, where)
        : QStringLiteral("INSERT INTO report_rows SELECT %1, uid, recorded_at, substr(recorded_at, 1, 10), kind,"
                         " serial_number, printer_type, station, record -> '$.checklist', record -> '$.offsets'"
                         " FROM qa_records%2").arg(order, where);
    return execute(db, fill, values, error);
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
    if (!selectRange(db, filter, error))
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
            "SELECT f.day, count(*), sum(f.passed) FROM ("
            " SELECT r.day,"
            "  (SELECT CASE WHEN count(*) > 0 AND min(CASE WHEN value = 'passed' THEN 1 ELSE 0 END) = 1"
            "   THEN 1 ELSE 0 END FROM EACH(r.checklist)) AS passed,"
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
    QVariantList rangeValues;
    const QString rangeWhere = whereOf(filter, &rangeValues);
    if (!OperatorFigures::add(db, dialect.postgres, rangeWhere, rangeValues, &figures, error))
        return false;

    step("counting the checklist boxes");
    // Rates per ship of the types whose page has the box (a box no page has: of
    // the ships that hold it).
    struct Box {
        QString id;
        int failed = 0;
        int untouched = 0;
        int holding = 0;
        int ships = 0;
    };
    QList<Box> boxes;
    if (!execute(db, dialect.sql(QStringLiteral(
            "SELECT c.key, r.printer_type, sum(CASE WHEN c.value = 'failed' THEN 1 ELSE 0 END),"
            " sum(CASE WHEN c.value = 'untouched' THEN 1 ELSE 0 END), count(*)"
            " FROM report_rows r, EACH(r.checklist) c WHERE r.%1 GROUP BY c.key, r.printer_type"
            " ORDER BY c.key BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     const QString id = q.value(0).toString();
                     if (boxes.isEmpty() || boxes.last().id != id)
                         boxes.append({id});
                     Box &box = boxes.last();
                     box.failed += q.value(2).toInt();
                     box.untouched += q.value(3).toInt();
                     box.holding += q.value(4).toInt();
                 }))
        return false;
    for (Box &box : boxes) {
        for (auto type = shipsByType.constBegin(); type != shipsByType.constEnd(); ++type) {
            if (!RecordFields::checklistName(box.id, type.key()).isEmpty())
                box.ships += type.value().toInt();
        }
        if (box.ships == 0)
            box.ships = box.holding;
    }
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

    QJsonArray withoutChecklist;
    if (!execute(db, dialect.sql(QStringLiteral(
            "SELECT r.serial_number, r.printer_type, r.recorded_at, r.station, r.kind FROM report_rows r"
            " WHERE r.%1 AND NOT EXISTS (SELECT 1 FROM EACH(r.checklist))"
            " ORDER BY r.recorded_at BINARY, r.uid BINARY").arg(shipKinds)), {}, error,
                 [&](const QSqlQuery &q) {
                     withoutChecklist.append(QJsonObject{{QStringLiteral("serialNumber"), q.value(0).toString()},
                                                         {QStringLiteral("printerType"), q.value(1).toString()},
                                                         {QStringLiteral("recordedAt"), q.value(2).toString()},
                                                         {QStringLiteral("station"), q.value(3).toString()},
                                                         {QStringLiteral("kind"), q.value(4).toString()}});
                 }))
        return false;
    figures.insert(QStringLiteral("unitsWithoutChecklist"), withoutChecklist);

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

    // Offsets are texts on the printer; only the ones that are numbers count.
    // Limits frozen in the store judge at once; the others come from the range,
    // whose points are then read a second time.
    step("reading the offsets in time order");
    if (!readOffsets(db, true, error))
        return false;
    bool secondPass = false;
    for (ControlSeries &series : m_series) {
        if (series.limits.source.isEmpty())
            series.limits = series.moments.limits();
        for (StationSeries &station : series.stations) {
            if (!station.detector) {
                station.limits = series.limits;
                secondPass = true;
            }
        }
    }
    if (secondPass) {
        step("judging the offsets against the limits of the range");
        if (!readOffsets(db, false, error))
            return false;
    }
    if (!execute(db, QStringLiteral("DROP TABLE report_rows"), {}, error))
        return false;
    step("ranking the signals");
    figures.insert(QStringLiteral("signals"), signalFigures());
    // Types in order, offsets by name within a type.
    std::sort(m_series.begin(), m_series.end(), [](const ControlSeries &a, const ControlSeries &b) {
        return a.printerType != b.printerType ? a.printerType < b.printerType : a.offset < b.offset;
    });
    m_seriesIndex.clear();
    figures.insert(QStringLiteral("offsets"), offsetFigures());
    m_figures = figures;
    return true;
}

int RecordReport::ControlSeries::station(const QString &name)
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

void RecordReport::limitsOf(const QList<RecordStore::FrozenLimits> &frozen,
                            const QList<RecordStore::Specification> &specs)
{
    m_frozen.clear();
    for (const RecordStore::FrozenLimits &limits : frozen)
        m_frozen.insert(limitsKey(limits.printerType, limits.offset, limits.station), limits);
    m_specifications.clear();
    for (const RecordStore::Specification &spec : specs)
        m_specifications.insert(qMakePair(spec.printerType, spec.offset), OffsetLimits::Specification{spec.lsl, spec.usl});
}

bool RecordReport::readOffsets(QSqlDatabase &db, bool firstPass, QString *error)
{
    const QString statement = QStringLiteral("SELECT printer_type, station, serial_number, recorded_at, offsets"
                                             " FROM report_rows WHERE %1 ORDER BY seq").arg(QLatin1String(shipKinds));
    return execute(db, statement, {}, error, [&](const QSqlQuery &q) {
        const QString type = q.value(0).toString();
        const QString stationName = q.value(1).toString();
        const QString serial = q.value(2).toString();
        const QString recordedAt = q.value(3).toString();
        const QJsonObject offsets = QJsonDocument::fromJson(q.value(4).toByteArray()).object();
        qint64 day = 0;
        const qint64 at = msecsOf(recordedAt, &day);
        for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
            bool ok = it.value().isDouble();
            const double value = ok ? it.value().toDouble() : it.value().toString().trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value))
                continue;
            const auto key = qMakePair(type, it.key());
            auto index = m_seriesIndex.find(key);
            if (index == m_seriesIndex.end()) {
                if (!firstPass)
                    continue;
                ControlSeries added;
                added.printerType = type;
                added.offset = it.key();
                const auto frozen = m_frozen.find(limitsKey(type, it.key(), QString()));
                if (frozen != m_frozen.end()) {
                    added.limits = frozenLimits(*frozen);
                    added.frozen = true;
                }
                added.specification = m_specifications.value(key);
                index = m_seriesIndex.insert(key, m_series.size());
                m_series.append(added);
            }
            ControlSeries &series = m_series[*index];
            const int stationIndex = series.station(stationName);
            StationSeries &station = series.stations[stationIndex];
            const bool judgedFirst = series.frozen;
            if (firstPass) {
                series.moments.add(value);
                if (series.specification.isSet() && series.specification.within(value))
                    ++series.withinSpec;
                if (station.moments.count() == 0) {
                    const auto frozen = m_frozen.find(limitsKey(type, it.key(), stationName));
                    if (frozen != m_frozen.end())
                        station.limits = frozenLimits(*frozen);
                    else if (judgedFirst)
                        station.limits = series.limits;
                    station.judgedFirst = !station.limits.source.isEmpty();
                }
                const bool hasLast = station.moments.count() > 0;
                const double range = std::fabs(value - station.moments.last());
                station.moments.add(value);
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
            } else if (judgedFirst && station.judgedFirst) {
                continue;
            }
            // Judged in this pass: against frozen limits in the first, the range's in the second.
            if (firstPass == judgedFirst && series.limits.outOfControl(value))
                series.outOfControl.append({serial, recordedAt, stationName, value});
            const bool detectNow = firstPass == station.judgedFirst;
            if (!detectNow)
                continue;
            if (!station.detector)
                station.detector = std::make_shared<OffsetSignals::Detector>(station.limits);
            OffsetSignals::Detector &detector = *station.detector;
            if (detector.count() > 0 && station.limits.hasSigma
                && std::fabs(value - station.last) > station.limits.movingRangeUpper())
                ++station.beyondMovingRange;
            station.last = value;
            const int known = detector.signalsFound().size();
            detector.add(value);
            // Where a station's signals began: the units at the open starts of its sums.
            auto &open = station.starts;
            const qint64 point = detector.count() - 1;
            if (detector.startsAt(point))
                open.insert(point, qMakePair(serial, recordedAt));
            const QList<OffsetSignals::Signal> &found = detector.signalsFound();
            for (int i = known; i < found.size(); ++i) {
                const auto unit = open.value(found[i].first);
                m_pending.append({*index, stationIndex, i, unit.first, unit.second});
            }
            if (open.size() > 3) {
                const QVector<qint64> kept = detector.openStarts();
                for (auto o = open.begin(); o != open.end();)
                    o = kept.contains(o.key()) ? o + 1 : open.erase(o);
            }
        }
    });
}

QJsonArray RecordReport::signalFigures()
{
    for (const PendingSignal &p : qAsConst(m_pending)) {
        const ControlSeries &series = m_series[p.series];
        const StationSeries &station = series.stations[p.station];
        m_signals.append({series.printerType, series.offset, station.station,
                          station.detector->signalsFound()[p.index], p.firstSerialNumber, p.firstRecordedAt});
    }
    m_pending.clear();
    std::stable_sort(m_signals.begin(), m_signals.end(), [](const Signal &a, const Signal &b) {
        return a.found.strength() > b.found.strength();
    });
    QJsonArray list;
    for (const Signal &signal : qAsConst(m_signals))
        list.append(QJsonObject{{QStringLiteral("type"), signal.printerType},
                                {QStringLiteral("offset"), signal.offset},
                                {QStringLiteral("station"), signal.station},
                                {QStringLiteral("rule"), signal.found.rule},
                                {QStringLiteral("firstSerialNumber"), signal.firstSerialNumber},
                                {QStringLiteral("firstRecordedAt"), signal.firstRecordedAt},
                                {QStringLiteral("points"), double(signal.found.points)},
                                {QStringLiteral("size"), signal.found.size},
                                {QStringLiteral("strength"), signal.found.strength()}});
    return list;
}

QJsonObject RecordReport::offsetFigures() const
{
    QJsonObject offsets;
    for (const ControlSeries &series : m_series) {
        QJsonArray outOfControl;
        QSet<QString> listed;
        for (const OutPoint &point : series.outOfControl) {
            if (!listed.contains(point.serialNumber)) {
                listed.insert(point.serialNumber);
                outOfControl.append(point.serialNumber);
            }
        }
        qint64 beyond = 0;
        for (const StationSeries &station : series.stations)
            beyond += station.beyondMovingRange;
        const bool two = series.moments.count() > 1;
        QJsonObject ofType = offsets.value(series.printerType).toObject();
        ofType.insert(series.offset,
                      QJsonObject{{QStringLiteral("n"), double(series.moments.count())},
                                  {QStringLiteral("mean"), series.moments.mean()},
                                  {QStringLiteral("sigma"), two ? QJsonValue(series.moments.averageMovingRange() / OffsetLimits::d2)
                                                                : QJsonValue()},
                                  {QStringLiteral("outOfControl"), outOfControl},
                                  {QStringLiteral("limits"), series.limits.toJson()},
                                  {QStringLiteral("movingRange"),
                                   QJsonObject{{QStringLiteral("upper"), series.limits.hasSigma
                                                    ? QJsonValue(series.limits.movingRangeUpper()) : QJsonValue()},
                                               {QStringLiteral("beyond"), double(beyond)}}},
                                  {QStringLiteral("capability"),
                                   series.specification.isSet()
                                       ? QJsonValue(OffsetLimits::capability(series.specification, series.moments,
                                                                             series.withinSpec))
                                       : QJsonValue()}});
        offsets.insert(series.printerType, ofType);
    }
    return offsets;
}

bool RecordReport::baseline(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                            QList<RecordStore::FrozenLimits> *limits, QString *error)
{
    limits->clear();
    RecordReport report;
    if (!store.withDatabase(source, [&](QSqlDatabase &db, QString *workError) {
            return report.selectRange(db, filter, workError) && report.readOffsets(db, true, workError)
                && execute(db, QStringLiteral("DROP TABLE report_rows"), {}, workError);
        }, error))
        return false;
    const QString since = filter.since.isValid() ? filter.since.toString(Qt::ISODate) : QString();
    const QString until = filter.until.isValid() ? filter.until.toString(Qt::ISODate) : QString();
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    auto frozen = [&](const ControlSeries &series, const QString &station, const OffsetLimits::Moments &moments) {
        const OffsetLimits::Limits l = moments.limits();
        return RecordStore::FrozenLimits{series.printerType, series.offset, station, l.centre, l.sigma,
                                         moments.count(), since, until, now};
    };
    for (const ControlSeries &series : qAsConst(report.m_series)) {
        limits->append(frozen(series, QString(), series.moments));
        for (const StationSeries &station : series.stations)
            limits->append(frozen(series, station.station, station.moments));
    }
    std::sort(limits->begin(), limits->end(), [](const RecordStore::FrozenLimits &a, const RecordStore::FrozenLimits &b) {
        return std::tie(a.printerType, a.offset, a.station) < std::tie(b.printerType, b.offset, b.station);
    });
    return true;
}
