/*
 * Writes records as CSV or JSON lines, whole or a row at a time. csv() needs every record at once,
 * because its header comes from RecordFields::columns over all of them. ColumnSet gathers the same
 * column list one record at a time, so rows can be written as the records are read.
 */
#include "recordexport.h"

#include "recordfields.h"

#include <QJsonDocument>

namespace RecordExport {

QString csvField(const QString &value)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (const QChar c : value) {
        // Quoted only when a comma, a quote, CR or LF appears; inner quotes double, so a"b becomes
        // "a""b".
        if (special.contains(c)) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvRow(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &field : fields)
        out << csvField(field);
    return out.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray csv(const QList<QJsonObject> &records)
{
    const QStringList columns = RecordFields::columns(records);
    QByteArray out = csvRow(columns);
    for (const QJsonObject &record : records)
        out += csvRow(record, columns);
    return out;
}

QByteArray csvRow(const QJsonObject &record, const QStringList &columns)
{
    QStringList fields;
    fields.reserve(columns.size());
    for (const QString &column : columns)
        fields << RecordFields::flatValue(record, column);
    return csvRow(fields);
}

QByteArray jsonLines(const QList<QJsonObject> &records)
{
    QByteArray out;
    for (const QJsonObject &record : records)
        out += jsonLine(record);
    return out;
}

QByteArray jsonLine(const QJsonObject &record)
{
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

ColumnSet::ColumnSet()
    : m_known(RecordFields::columns({}))
    , m_knownSet(m_known.cbegin(), m_known.cend())
{
}

void ColumnSet::add(const QJsonObject &record)
{
    auto note = [&](const QString &name) {
        if (!m_knownSet.contains(name))
            m_extra.insert(name);
    };
    // Same rule as RecordFields::columns: nulls skipped, an object gives group.field names, any
    // other value its own key, so columns() returns what that function would for the same records.
    for (auto top = record.constBegin(); top != record.constEnd(); ++top) {
        // No operator or no label scan: the group's columns stay empty.
        if (top.value().isNull())
            continue;
        if (top.value().isObject()) {
            const QJsonObject group = top.value().toObject();
            for (auto field = group.constBegin(); field != group.constEnd(); ++field)
                note(top.key() + QLatin1Char('.') + field.key());
        } else {
            note(top.key());
        }
    }
}

QStringList ColumnSet::columns() const
{
    QStringList extra(m_extra.cbegin(), m_extra.cend());
    extra.sort();
    return m_known + extra;
}

} // namespace RecordExport
