/*
 * Builds the report's short column texts from a record. of() walks a QJsonObject, turns each
 * checklist verdict into a letter, keeps only the offsets that read as finite numbers, and takes
 * the operator and the label scan. checklist() and offsets() join entries, sorted by key, into
 * separator-delimited text, and any caller that already holds the entries uses the same joins, so
 * every row's column text takes one form.
 */
#include "recordcolumns.h"

#include <algorithm>
#include <cmath>

namespace RecordColumns {

namespace {

// Keys are sorted and separators cannot appear in them (a key holding one keeps
// its other characters): one entry per key, always split the same way.
QString cleanKey(QString key)
{
    key.remove(QLatin1Char(entrySeparator));
    key.remove(QLatin1Char(valueSeparator));
    return key;
}

template<typename T, typename Value>
QString join(QVector<QPair<QString, T>> &entries, Value value)
{
    // The sort works on the caller's by-value copy, so the order the entries arrive in never
    // matters.
    std::sort(entries.begin(), entries.end(), [](const QPair<QString, T> &a, const QPair<QString, T> &b) {
        return a.first < b.first;
    });
    QString text;
    for (const auto &entry : entries) {
        if (!text.isEmpty())
            text += QLatin1Char(entrySeparator);
        text += cleanKey(entry.first);
        text += QLatin1Char(valueSeparator);
        text += value(entry.second);
    }
    // A text built from no entries is null, so "" is returned to make an empty column an empty
    // text.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

char verdictLetter(const QString &verdict)
{
    if (verdict == QLatin1String("passed"))
        return 'p';
    if (verdict == QLatin1String("failed"))
        return 'f';
    if (verdict == QLatin1String("untouched"))
        return 'u';
    // Any other verdict, including another case such as "Passed", is 'o'.
    return 'o';
}

QString checklist(QVector<QPair<QString, char>> boxes)
{
    return join(boxes, [](char letter) { return QString(QLatin1Char(letter)); });
}

QString offsets(QVector<QPair<QString, double>> values)
{
    // Seventeen significant digits read back as the same double: 12 gives "12", 0.1 gives
    // "0.10000000000000001".
    return join(values, [](double value) { return QString::number(value, 'g', 17); });
}

bool offsetValue(const QJsonValue &value, double *number)
{
    bool ok = value.isDouble();
    *number = ok ? value.toDouble() : value.isString() ? value.toString().trimmed().toDouble(&ok) : 0;
    return ok && std::isfinite(*number);
}

Columns of(const QJsonObject &record)
{
    Columns columns;
    QVector<QPair<QString, char>> boxes;
    const QJsonObject checklistObject = record.value(QStringLiteral("checklist")).toObject();
    for (auto box = checklistObject.constBegin(); box != checklistObject.constEnd(); ++box)
        boxes.append({box.key(), box.value().isString() ? verdictLetter(box.value().toString()) : 'o'});
    columns.checklist = checklist(boxes);
    QVector<QPair<QString, double>> values;
    const QJsonObject offsetObject = record.value(QStringLiteral("offsets")).toObject();
    for (auto offset = offsetObject.constBegin(); offset != offsetObject.constEnd(); ++offset) {
        double number = 0;
        if (offsetValue(offset.value(), &number))
            values.append({offset.key(), number});
    }
    columns.offsets = offsets(values);
    const QJsonObject person = record.value(QStringLiteral("operator")).toObject();
    const QJsonValue badge = person.value(QStringLiteral("badge"));
    const QJsonValue name = person.value(QStringLiteral("name"));
    columns.hasBadge = badge.isString();
    columns.operatorBadge = badge.toString();
    columns.hasName = name.isString();
    columns.operatorName = name.toString();
    const QJsonValue scan = record.value(QStringLiteral("labelScan"));
    if (scan.isObject())
        columns.labelScan = scan.toObject().value(QStringLiteral("matches")).toBool() ? 1 : 0;
    return columns;
}

} // namespace RecordColumns
