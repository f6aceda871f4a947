// Records as CSV (RFC 4180: a header row, fields quoted where they hold a comma,
// a quote or a line break, rows ended by CR LF) or as JSON lines.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace RecordExport {

QString csvField(const QString &value);
QByteArray csv(const QList<QJsonObject> &records);
QByteArray jsonLines(const QList<QJsonObject> &records);

} // namespace RecordExport
