// Reads an import's record by hand, without QJsonDocument: the common case of
// an import, kept as the text it came in.
#pragma once

#include "recordstore.h"

#include <QByteArray>

namespace QuickRecord {

// True, and *row with the text as it came, for strict JSON (blanks between tokens allowed),
// each key once, the fields the store indexes plain texts, the time already in
// the station's form, and every check of an import passed. False for anything
// else: that goes the long way, which says what is wrong or brings the record
// to the station's form.
bool read(const QByteArray &json, RecordStore::Row *row);

} // namespace QuickRecord
