// What the report reads from a record, taken out once when the record is stored:
// the checklist verdicts and the offsets that are numbers, each as a short text
// the report walks without a JSON parser, the operator and the label scan.
#pragma once

#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstring>

namespace RecordColumns {

// Entries "key\x1fvalue" joined by "\x1e", sorted by key as a QJsonObject keeps
// them. A verdict is one letter: p(assed), f(ailed), u(ntouched), o(ther).
const char entrySeparator = '\x1e';
const char valueSeparator = '\x1f';

char verdictLetter(const QString &verdict);
QString checklist(QVector<QPair<QString, char>> boxes);
// Only the offsets that are numbers, or texts holding one; others are left out.
QString offsets(QVector<QPair<QString, double>> values);
// An offset's value as the report takes it: a JSON number, or a string that
// holds one (offsets are texts on the printer); false for anything else.
bool offsetValue(const QJsonValue &value, double *number);

struct Columns {
    QString checklist, offsets;
    QString operatorBadge, operatorName;
    bool hasBadge = false, hasName = false; // else NULL: nobody, or no name
    int labelScan = -1; // -1: no scan, 0: the label did not match, 1: it did
};
Columns of(const QJsonObject &record);

// Walks a column's entries: f(key, keySize, value, valueSize) for each.
template<typename F>
void forEach(const char *text, int size, F f)
{
    const char *end = text + size;
    while (text < end) {
        const char *entryEnd = static_cast<const char *>(memchr(text, entrySeparator, size_t(end - text)));
        if (!entryEnd)
            entryEnd = end;
        const char *split = static_cast<const char *>(memchr(text, valueSeparator, size_t(entryEnd - text)));
        if (split)
            f(text, int(split - text), split + 1, int(entryEnd - split - 1));
        text = entryEnd + 1;
    }
}

} // namespace RecordColumns
