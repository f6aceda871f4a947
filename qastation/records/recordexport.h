// Records as CSV (RFC 4180: a header row, fields quoted where they hold a comma,
// a quote or a line break, rows ended by CR LF) or as JSON lines.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace RecordExport {

QString csvField(const QString &value);
QByteArray csv(const QList<QJsonObject> &records);
QByteArray jsonLines(const QList<QJsonObject> &records);

// The same a record at a time, so an export is written as it is read.
QByteArray csvRow(const QStringList &fields);
QByteArray csvRow(const QJsonObject &record, const QStringList &columns);
QByteArray jsonLine(const QJsonObject &record);

// The flat view's columns (RecordFields::columns) gathered a record at a time:
// the known fields, then every other field seen, sorted.
class ColumnSet
{
public:
    ColumnSet();
    void add(const QJsonObject &record);
    QStringList columns() const;

private:
    QStringList m_known;
    QSet<QString> m_knownSet;
    QSet<QString> m_extra;
};

} // namespace RecordExport
