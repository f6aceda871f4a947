#include "recordexport.h"

#include "recordfields.h"

#include <QJsonDocument>

namespace RecordExport {

QString csvField(const QString &value)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (const QChar c : value) {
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

static QByteArray row(const QStringList &fields)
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
    QByteArray out = row(columns);
    for (const QJsonObject &record : records) {
        QStringList fields;
        fields.reserve(columns.size());
        for (const QString &column : columns)
            fields << RecordFields::flatValue(record, column);
        out += row(fields);
    }
    return out;
}

QByteArray jsonLines(const QList<QJsonObject> &records)
{
    QByteArray out;
    for (const QJsonObject &record : records)
        out += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return out;
}

} // namespace RecordExport
