/*
 * Builds the report's per-operator figures from the ship records chosen by the caller's filter.
 * One base query pulls each record's badge and name and counts its checklist entries and those not
 * "passed", using PostgreSQL's jsonb functions or SQLite's json functions. That query, with the
 * caller's WHERE and a kind filter, becomes the subquery s that three queries read in turn: ships
 * per badge, first ships per unit with their first-pass counts, and each badge's latest name. The
 * last two fill one shared object, so the order of the queries and of the gap-filling loop between
 * them matters.
 */
#include "operatorfigures.h"

#include <QJsonValue>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace OperatorFigures {

namespace {

// Binds `values` positionally, runs the statement forward-only and calls `row` once per result
// row. A failed prepare or exec puts the driver's text in *error and returns false before any row
// is seen.
bool select(QSqlDatabase &db, const QString &statement, const QVariantList &values, QString *error,
            const std::function<void(const QSqlQuery &)> &row)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        row(query);
    return true;
}

} // namespace

bool add(QSqlDatabase &db, bool postgres, const QString &where, const QVariantList &values,
         QJsonObject *figures, QString *error)
{
    // The ship records in range with their operator and checklist verdicts.
    const QString ships = postgres
        ? QStringLiteral("SELECT uid, recorded_at, serial_number, record::jsonb -> 'operator' ->> 'badge' AS badge,"
                         " record::jsonb -> 'operator' ->> 'name' AS name,"
                         " (SELECT count(*) FROM jsonb_each_text(CASE WHEN jsonb_typeof(record::jsonb -> 'checklist')"
                         "  = 'object' THEN record::jsonb -> 'checklist' END)) AS boxes,"
                         " (SELECT count(*) FROM jsonb_each_text(CASE WHEN jsonb_typeof(record::jsonb -> 'checklist')"
                         "  = 'object' THEN record::jsonb -> 'checklist' END) WHERE value <> 'passed') AS bad"
                         " FROM qa_records")
        : QStringLiteral("SELECT uid, recorded_at, serial_number, json_extract(record, '$.operator.badge') AS badge,"
                         " json_extract(record, '$.operator.name') AS name,"
                         " (SELECT count(*) FROM json_each(CASE WHEN json_type(record, '$.checklist') = 'object'"
                         "  THEN json_extract(record, '$.checklist') END)) AS boxes,"
                         " (SELECT count(*) FROM json_each(CASE WHEN json_type(record, '$.checklist') = 'object'"
                         "  THEN json_extract(record, '$.checklist') END) WHERE value <> 'passed') AS bad"
                         " FROM qa_records");
    // `where` must open a WHERE clause, since " AND kind ..." is appended straight after it. Each
    // query below uses inRange exactly once, so the same `values` list binds correctly every time.
    const QString inRange = QStringLiteral("(") + ships + where
                          + QStringLiteral(" AND kind IN ('ship', 'military ship')) s");
    // Makes PostgreSQL compare recorded_at and uid as bytes, as SQLite's default collation does,
    // so both backends pick the same first and latest record.
    const QString order = postgres ? QStringLiteral(" COLLATE \"C\"") : QString();

    QJsonObject shipsByOperator;
    if (!select(db, QStringLiteral("SELECT badge, count(*) FROM ") + inRange
                        + QStringLiteral(" WHERE badge IS NOT NULL GROUP BY badge"),
                values, error, [&](const QSqlQuery &q) { shipsByOperator.insert(q.value(0).toString(), q.value(1).toInt()); }))
        return false;

    // Each unit's first ship in range, as the first-pass yield counts it, by who shipped it.
    QJsonObject yieldByOperator;
    // row_number() per serial number marks each unit's earliest ship in range (nth = 1). That ship
    // counts as first pass only when its checklist has at least one entry and none failed, so a
    // record with no checklist object never counts. For example, 4 first ships with 3 clean gives
    // yield 0.75; units is at least 1 in any grouped row, so the division is always defined.
    if (!select(db, QStringLiteral("SELECT badge, count(*), sum(CASE WHEN boxes > 0 AND bad = 0 THEN 1 ELSE 0 END) FROM"
                                   " (SELECT badge, boxes, bad, row_number() OVER (PARTITION BY serial_number"
                                   " ORDER BY recorded_at%1, uid%1) AS nth FROM ").arg(order)
                        + inRange + QStringLiteral(") f WHERE nth = 1 AND badge IS NOT NULL GROUP BY badge"),
                values, error, [&](const QSqlQuery &q) {
                    const int units = q.value(1).toInt();
                    const int firstPass = q.value(2).toInt();
                    yieldByOperator.insert(q.value(0).toString(),
                                           QJsonObject{{QStringLiteral("name"), QJsonValue()},
                                                       {QStringLiteral("units"), units},
                                                       {QStringLiteral("firstPass"), firstPass},
                                                       {QStringLiteral("yield"), double(firstPass) / units}});
                }))
        return false;
    // An operator who shipped only units shipped before by others has ships but no first ships.
    for (auto it = shipsByOperator.constBegin(); it != shipsByOperator.constEnd(); ++it) {
        // Such operators get units 0 and a null yield rather than 0/0. This loop must run before
        // the name query, which reads these entries back.
        if (!yieldByOperator.contains(it.key()))
            yieldByOperator.insert(it.key(), QJsonObject{{QStringLiteral("name"), QJsonValue()},
                                                         {QStringLiteral("units"), 0},
                                                         {QStringLiteral("firstPass"), 0},
                                                         {QStringLiteral("yield"), QJsonValue()}});
    }
    // The newest record per badge (latest recorded_at, then highest uid) supplies the name. Every
    // badge here is already in yieldByOperator, so each entry keeps its counts and gains only the
    // name.
    if (!select(db, QStringLiteral("SELECT badge, name FROM (SELECT badge, name, row_number() OVER (PARTITION BY badge"
                                   " ORDER BY recorded_at%1 DESC, uid%1 DESC) AS nth FROM ").arg(order)
                        + inRange + QStringLiteral(" WHERE badge IS NOT NULL) n WHERE nth = 1"),
                values, error, [&](const QSqlQuery &q) {
                    QJsonObject entry = yieldByOperator.value(q.value(0).toString()).toObject();
                    entry.insert(QStringLiteral("name"),
                                 q.value(1).isNull() ? QJsonValue() : QJsonValue(q.value(1).toString()));
                    yieldByOperator.insert(q.value(0).toString(), entry);
                }))
        return false;
    // `figures` is touched only after all three queries succeeded, so a failure leaves it as it
    // was.
    figures->insert(QStringLiteral("shipsByOperator"), shipsByOperator);
    figures->insert(QStringLiteral("firstPassYieldByOperator"), yieldByOperator);
    return true;
}

} // namespace OperatorFigures
