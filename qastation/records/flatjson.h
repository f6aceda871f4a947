// The members of a small, flat JSON object (a record's checklist or offsets, as
// the store's JSON functions hand them out) without building a QJsonObject: the
// report reads two of them from every record.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace FlatJson {

struct Member {
    QString key;
    QByteArray value; // a string's text, a number's digits; empty otherwise
    enum Kind { String, Number, Other } kind = Other;

    bool isString(const QByteArray &text) const { return kind == String && value == text; }
    // A number, or a string that holds one (offsets are texts on the printer).
    double toDouble(bool *ok) const;
};

using Members = std::vector<Member>;

// The members of the object in `json`, sorted by key as QJsonObject keeps them;
// false and none when `json` is not an object. Values of strings point into
// `json`, which must outlive them.
bool members(const QByteArray &json, Members *members);

} // namespace FlatJson
