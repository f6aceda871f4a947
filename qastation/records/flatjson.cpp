#include "flatjson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace FlatJson {

namespace {

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A string without escapes, from the quote at *at: its text (pointing into json).
bool plainString(const char *data, int size, int *at, QByteArray *text, bool asciiOnly)
{
    int i = *at + 1;
    const int from = i;
    while (i < size && data[i] != '"') {
        const uchar c = uchar(data[i]);
        // A backslash would need decoding, so the fallback takes over. Keys are limited to ASCII
        // so that fromLatin1 yields the same text QJsonObject would give. Values may carry UTF-8
        // bytes.
        if (c == '\\' || c < 0x20 || (asciiOnly && c >= 0x80))
            return false;
        ++i;
    }
    // An unterminated string is rejected here.
    if (i >= size)
        return false;
    *text = QByteArray::fromRawData(data + from, i - from);
    *at = i + 1;
    return true;
}

// The common case, read by hand: scalars only, no escapes, ASCII keys.
bool fast(const QByteArray &json, Members *members)
{
    const char *data = json.constData();
    const int size = json.size();
    int i = 0;
    auto skip = [&] {
        while (i < size && space(data[i]))
            ++i;
    };
    skip();
    if (i >= size || data[i] != '{')
        return false;
    ++i;
    skip();
    // An empty object gives no members and succeeds.
    if (i < size && data[i] == '}') {
        members->clear();
        return true;
    }
    // The previous object's members: their keys are taken again when they match,
    // as they do row after row, without a new QString.
    size_t count = 0;
    for (;;) {
        skip();
        if (i >= size || data[i] != '"')
            return false;
        // Entries grow only when this object has more members than any earlier one. Existing
        // entries are overwritten in place.
        if (count == members->size())
            members->emplace_back();
        Member &member = (*members)[count++];
        QByteArray key;
        if (!plainString(data, size, &i, &key, true))
            return false;
        // Compared before assigning, so the same key row after row costs no allocation.
        if (member.key != QLatin1String(key.constData(), key.size()))
            member.key = QString::fromLatin1(key);
        member.value.clear();
        // true, false and null keep kind Other with an empty value.
        member.kind = Member::Other;
        skip();
        if (i >= size || data[i] != ':')
            return false;
        ++i;
        skip();
        if (i >= size)
            return false;
        const char c = data[i];
        if (c == '"') {
            if (!plainString(data, size, &i, &member.value, false))
                return false;
            member.kind = Member::String;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const int from = i;
            while (i < size && (data[i] == '-' || data[i] == '+' || data[i] == '.' || data[i] == 'e' || data[i] == 'E'
                                || (data[i] >= '0' && data[i] <= '9')))
                ++i;
            member.value = QByteArray::fromRawData(data + from, i - from);
            member.kind = Member::Number;
        } else if (size - i >= 4 && (qstrncmp(data + i, "true", 4) == 0 || qstrncmp(data + i, "null", 4) == 0)) {
            i += 4;
        } else if (size - i >= 5 && qstrncmp(data + i, "false", 5) == 0) {
            i += 5;
        } else {
            // An object or array value makes members() fall back to QJsonDocument.
            return false; // nested: left to QJsonDocument
        }
        skip();
        if (i < size && data[i] == ',') {
            ++i;
            continue;
        }
        if (i < size && data[i] == '}')
            break;
        return false;
    }
    ++i;
    skip();
    // Only whitespace may follow the closing brace.
    if (i != size)
        return false;
    // Drops entries left over from a longer earlier object.
    members->resize(count);
    // Keys once each, in QJsonObject's order (the order SQLite hands them out).
    auto before = [](const Member &a, const Member &b) { return a.key < b.key; };
    if (!std::is_sorted(members->begin(), members->end(), before))
        std::sort(members->begin(), members->end(), before);
    // A repeated key fails here and is left to QJsonObject.
    return std::adjacent_find(members->begin(), members->end(), [](const Member &a, const Member &b) {
        return a.key == b.key;
    }) == members->end();
}

} // namespace

double Member::toDouble(bool *ok) const
{
    *ok = false;
    if (kind == Number)
        return value.toDouble(ok);
    if (kind != String)
        return 0;
    // Whole numbers, the usual offsets, exactly and without a QString.
    const int size = value.size();
    // Up to 15 digits stay below 2^53, so the sum is exact. For example, "-42" gives from 1, whole
    // 42, and the result -42.0.
    const int from = size > 0 && value[0] == '-' ? 1 : 0;
    if (size > from && size - from <= 15) {
        qint64 whole = 0;
        int i = from;
        for (; i < size && value[i] >= '0' && value[i] <= '9'; ++i)
            whole = whole * 10 + (value[i] - '0');
        if (i == size) {
            *ok = true;
            return from ? -double(whole) : double(whole);
        }
    }
    // Fractions, exponents and padded texts such as " 1.5" go through QString.
    return QString::fromUtf8(value).trimmed().toDouble(ok);
}

bool members(const QByteArray &json, Members *members)
{
    if (fast(json, members))
        return true;
    // A partial fast scan may have left entries behind, so they are cleared first.
    members->clear();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        Member member;
        member.key = it.key();
        if (it.value().isString()) {
            member.kind = Member::String;
            member.value = it.value().toString().toUtf8();
        } else if (it.value().isDouble()) {
            member.kind = Member::Number;
            member.value = QByteArray::number(it.value().toDouble(), 'g', 17);
        }
        members->push_back(member);
    }
    return true;
}

} // namespace FlatJson
