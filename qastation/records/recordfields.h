// The fields of a QA record: which printer values it keeps, the checklist
// names, and the flat "group.field" view that `qarecords` shows and exports.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace RecordFields {

// Record kinds, as QML passes them.
extern const QStringList kinds;
// Checklist verdicts.
extern const QStringList verdicts;

// The printer's identity: record field and the printer link property it comes from
// (printerType is not a property: it follows from the serial number's prefix).
QList<QPair<QString, QString>> identity();
// The offsets, named like the link's properties.
QStringList offsets();
// The checklist boxes of both QA pages, by id, in page order.
QStringList checklist();
// A checklist box as the operator sees it on the printer type's QA page
// ("Head Offsets"); empty for a box that page does not have.
QString checklistName(const QString &boxId, const QString &printerType);

// What the run journal reports, in a readable order.
QStringList tests();

// "QuillonMax", "ZepraMax", "MardelMax" from the serial number's first four letters, else "".
QString printerTypeFromSerial(const QString &serialNumber);

// Every column of the flat view, in order, for the given records: the known
// fields first, then any field a record has beyond them, sorted.
QStringList columns(const QList<QJsonObject> &records);
// One record as "group.field" -> text; arrays and objects become compact JSON.
QString flatValue(const QJsonObject &record, const QString &column);

// Text from a record made safe for a terminal: control characters and the
// characters that turn text around (U+202E and its kind) as escapes ("\n",
// "\x1b", "\u202e"), so a record can neither forge lines nor take over the screen.
QString printable(const QString &text);

} // namespace RecordFields
