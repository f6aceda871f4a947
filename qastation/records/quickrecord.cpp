/*
 * Checks and reads one JSON record in a single forward pass over its bytes, without building a
 * document. Reader walks the text with one cursor, recursing through value, object, array and
 * member, and keeps pointers into the buffer for the few strings it needs. member chooses what to
 * keep by a context that names the top-level group the current object belongs to. Once the whole
 * text has parsed, Reader::read checks the kept fields and fills the row, with column texts joined
 * by the same RecordColumns functions the long way uses. Any false leaves the record to the long
 * way.
 */
#include "quickrecord.h"

#include "recordfields.h"

#include <QDate>

#include <cstring>

namespace QuickRecord {

namespace {

class Reader
{
public:
    // Only pointers into json's buffer are kept, and every Text points into it too, so json must
    // outlive the Reader. A Reader holds what its one pass gathered, so it serves a single read.
    explicit Reader(const QByteArray &json)
        : m_begin(json.constData())
        , m_p(json.constData())
        , m_end(json.constData() + json.size())
    {
    }

    bool read(RecordStore::Row *row)
    {
        space();
        // The top level must be an object; object() is entered with the cursor on its opening
        // brace, which it steps over.
        if (m_p >= m_end || *m_p != '{' || !object(0, Top))
            return false;
        space();
        // Anything but blanks after the closing brace, such as a second object, refuses the
        // record.
        if (m_p != m_end)
            return false;
        // The record must have had a printer object, a serial and uid each holding a visible ASCII
        // character, a kind listed in RecordFields::kinds, and a time already in the station's
        // form.
        if (!m_printer || !nonBlank(m_serial) || !nonBlank(m_uid) || !m_kind.isString || !m_kind.plain
            || !RecordFields::kinds.contains(text(m_kind)) || !stationTime(m_recordedAt))
            return false;
        // text() copies the raw bytes between the quotes, so an escaped string would be stored
        // with its backslashes; these fields may be absent or non-strings, but a string among them
        // must have no escapes.
        for (const Text *field : {&m_type, &m_software, &m_host, &m_version}) {
            if (field->isString && !field->plain)
                return false;
        }
        for (const Text *field : {&m_badge, &m_name}) {
            if (field->isString && !field->plain)
                return false;
        }
        // Joined by RecordColumns, so a row read here carries column texts in the same form as one
        // built from a QJsonObject.
        RecordColumns::Columns columns;
        columns.checklist = RecordColumns::checklist(m_boxes);
        columns.offsets = RecordColumns::offsets(m_offsets);
        columns.hasBadge = m_badge.isString;
        columns.operatorBadge = text(m_badge);
        columns.hasName = m_name.isString;
        columns.operatorName = text(m_name);
        // Stays -1 when labelScan was absent or not an object.
        columns.labelScan = m_labelScan;
        *row = {text(m_uid), text(m_recordedAt), text(m_kind), text(m_serial), text(m_type), text(m_host),
                text(m_version), text(m_software), QString::fromUtf8(m_begin, int(m_end - m_begin)), columns};
        return true;
    }

private:
    enum Context { Top, Printer, Station, Checklist, Offsets, Operator, LabelScan, Other };
    // A string as it stands in the input: data and size cover the bytes between the quotes,
    // escapes undecoded. isString stays false while the field is absent or held no string.
    struct Text {
        const char *data = nullptr;
        int size = 0;
        bool isString = false;
        bool plain = false; // no escapes
    };

    // An absent or non-string field becomes an empty, non-null string.
    static QString text(const Text &t) { return t.isString ? QString::fromUtf8(t.data, t.size) : QStringLiteral(""); }
    // True only for a plain string with at least one byte from '!' to '~': "  " fails, and so does
    // a string of only non-ASCII letters.
    static bool nonBlank(const Text &t)
    {
        if (!t.isString || !t.plain)
            return false;
        for (int i = 0; i < t.size; ++i) {
            if (uchar(t.data[i]) > 0x20 && uchar(t.data[i]) < 0x7f)
                return true;
        }
        return false;
    }
    // A byte comparison, which holds only because the string must be plain; an escaped spelling of
    // the same word never matches.
    static bool equals(const Text &t, const char *literal)
    {
        return t.isString && t.plain && int(qstrlen(literal)) == t.size && std::memcmp(t.data, literal, size_t(t.size)) == 0;
    }
    // "2026-12-12T19:30:00.000Z", a real day and time.
    static bool stationTime(const Text &t)
    {
        // Each character is checked against the fixed layout: a digit everywhere but the separator
        // positions, each of which needs its own mark.
        if (!t.isString || !t.plain || t.size != 24)
            return false;
        const char *s = t.data;
        for (int i = 0; i < 24; ++i) {
            const bool digit = s[i] >= '0' && s[i] <= '9';
            const char mark = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : i == 19 ? '.' : i == 23 ? 'Z' : 0;
            if (mark ? s[i] != mark : !digit)
                return false;
        }
        auto number = [&](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i)
                value = value * 10 + (s[i] - '0');
            return value;
        };
        // QDate::isValid refuses impossible days, such as the thirty-first of a thirty-day month.
        // The year must be above zero, the hour 00 to 23, minutes and seconds 00 to 59, and the
        // milliseconds may be any three digits.
        return QDate::isValid(number(0, 4), number(5, 2), number(8, 2)) && number(0, 4) > 0 && number(11, 2) < 24
            && number(14, 2) < 60 && number(17, 2) < 60;
    }

    bool string(Text *out)
    {
        // Entered on the opening quote; on success the cursor sits just past the closing quote.
        // out may be null when the string is only skipped.
        const char *from = ++m_p;
        bool plain = true;
        while (m_p < m_end) {
            const uchar c = uchar(*m_p);
            if (c == '"') {
                if (out)
                    *out = {from, int(m_p - from), true, plain};
                ++m_p;
                return true;
            }
            // JSON allows no raw control character inside a string.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                // One escape makes the whole string non-plain, which keeps it out of the indexed
                // fields and out of keys.
                plain = false;
                if (!escape())
                    return false;
            } else if (c >= 0x80) {
                // Bytes from 0x80 up must form one well-formed UTF-8 character, so the raw bytes
                // later given to QString::fromUtf8 decode cleanly.
                if (!utf8())
                    return false;
            } else {
                ++m_p;
            }
        }
        // The input ended before the closing quote.
        return false;
    }
    // The value of four hex digits in either case, or -1 if fewer than four bytes remain or one is
    // not a hex digit: "00e9" gives 233.
    int hex4(const char *at) const
    {
        if (m_end - at < 4)
            return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = at[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        return value;
    }
    bool escape()
    {
        if (m_end - m_p < 2)
            return false;
        const char c = m_p[1];
        // A short escape takes two bytes; the character after the backslash is looked up among
        // JSON's short-escape letters.
        if (c != 'u') {
            m_p += 2;
            return std::strchr("\"\\/bfnrt", c) != nullptr;
        }
        const int code = hex4(m_p + 2);
        // The cursor moves past the six bytes before the code is judged; a failure ends the whole
        // parse, so that position no longer matters.
        m_p += 6;
        if (code < 0 || (code >= 0xdc00 && code <= 0xdfff))
            return false;
        if (code >= 0xd800 && code <= 0xdbff) {
            if (m_end - m_p < 6 || m_p[0] != '\\' || m_p[1] != 'u')
                return false;
            const int low = hex4(m_p + 2);
            m_p += 6;
            return low >= 0xdc00 && low <= 0xdfff;
        }
        return true;
    }
    // One UTF-8 character of two to four bytes: no overlong forms, surrogates or noncharacters.
    bool utf8()
    {
        const uchar *s = reinterpret_cast<const uchar *>(m_p);
        const long left = m_end - m_p;
        // cont(i) is false past the end, so a character cut off by the end of input fails instead
        // of reading beyond it.
        auto cont = [&](int i) { return i < left && (s[i] & 0xc0) == 0x80; };
        uint code = 0;
        int size = 0;
        // Lead bytes 0xc0 and 0xc1 could only start overlong two-byte forms, and those above 0xf4
        // only values past 0x10ffff, so both are refused here.
        if (s[0] >= 0xc2 && s[0] <= 0xdf) {
            size = 2;
            code = s[0] & 0x1f;
        } else if (s[0] >= 0xe0 && s[0] <= 0xef) {
            size = 3;
            code = s[0] & 0x0f;
        } else if (s[0] >= 0xf0 && s[0] <= 0xf4) {
            size = 4;
            code = s[0] & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i < size; ++i) {
            if (!cont(i))
                return false;
            // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xe9.
            code = code << 6 | (s[i] & 0x3f);
        }
        // Refused after decoding: three-byte forms below 0x800 (E0 80 80 decodes to 0), four-byte
        // forms outside 0x10000 to 0x10ffff, surrogates (ED A0 80 gives 0xd800), U+FDD0 to U+FDEF,
        // and any code whose low sixteen bits are FFFE or FFFF.
        if ((size == 3 && code < 0x800) || (size == 4 && (code < 0x10000 || code > 0x10ffff))
            || (code >= 0xd800 && code <= 0xdfff) || (code >= 0xfdd0 && code <= 0xfdef) || (code & 0xfffe) == 0xfffe)
            return false;
        m_p += size;
        return true;
    }
    // Plain numbers only: any other form goes the long way. *value when asked.
    bool number(double *value)
    {
        // Follows JSON's grammar: an optional minus, digits with no leading zero before another
        // digit, and an optional fraction of at least one digit, so "01" and "1." fail.
        const char *from = m_p;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p >= m_end || !(*m_p >= '0' && *m_p <= '9'))
            return false;
        if (*m_p == '0' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9')
            return false;
        int digits = 0;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
            ++m_p;
            ++digits;
        }
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (m_p >= m_end || !(*m_p >= '0' && *m_p <= '9'))
                return false;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
                ++m_p;
                ++digits;
            }
        }
        // Digits are counted across integer and fraction, so 123456789.1234567 (sixteen digits) is
        // refused, as is any exponent such as 1e3.
        if (digits > 15 || (m_p < m_end && (*m_p == 'e' || *m_p == 'E')))
            return false;
        if (value)
            *value = QByteArray::fromRawData(from, int(m_p - from)).toDouble();
        return true;
    }
    // Matches the whole word at the cursor; whatever follows is judged by the caller, so "truex"
    // fails at the next separator check.
    bool literal(const char *word)
    {
        const int size = int(qstrlen(word));
        if (m_end - m_p < size || std::memcmp(m_p, word, size_t(size)) != 0)
            return false;
        m_p += size;
        return true;
    }
    bool value(int depth, Context context, Text *captured)
    {
        // Each nested object or array adds one to depth, and a value deeper than 32 fails, which
        // bounds the recursion.
        if (m_p >= m_end || depth > 32)
            return false;
        // The first byte picks the rule; any other byte, a stray '}' included, goes to number(),
        // which refuses it.
        switch (*m_p) {
        case '"':
            // captured is filled only by a string, so a value of another type leaves the caller's
            // Text unset.
            return string(captured);
        case '{':
            return object(depth + 1, context);
        case '[':
            // context passes only into objects; an array's elements are always read as Other.
            return array(depth + 1);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number(nullptr);
        }
    }
    // JSON's blanks between tokens: other tools write spaces after the separators.
    void space()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool array(int depth)
    {
        ++m_p;
        space();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            space();
            // A trailing comma fails here: in [1,] the value after the comma starts with ']' and
            // number() refuses it.
            if (!value(depth, Other, nullptr))
                return false;
            space();
            if (m_p >= m_end)
                return false;
            if (*m_p == ']') {
                ++m_p;
                return true;
            }
            if (*m_p++ != ',')
                return false;
        }
    }
    bool object(int depth, Context context)
    {
        ++m_p;
        space();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        // Keys are kept to find repeats in this object; a 49th key refuses the record.
        Text keys[48];
        int count = 0;
        for (;;) {
            space();
            if (m_p >= m_end || *m_p != '"' || count == 48)
                return false;
            Text &key = keys[count];
            // Keys must be plain, because repeats are found by comparing raw bytes and member()
            // matches names the same way.
            if (!string(&key) || !key.plain)
                return false;
            // A key repeated within one object refuses the record; each nested object is checked
            // on its own.
            for (int i = 0; i < count; ++i) {
                if (keys[i].size == key.size && std::memcmp(keys[i].data, key.data, size_t(key.size)) == 0)
                    return false;
            }
            ++count;
            space();
            if (m_p >= m_end || *m_p++ != ':')
                return false;
            space();
            if (!member(depth, context, key))
                return false;
            space();
            if (m_p >= m_end)
                return false;
            if (*m_p == '}') {
                ++m_p;
                return true;
            }
            if (*m_p++ != ',')
                return false;
        }
    }
    bool member(int depth, Context context, const Text &key)
    {
        auto is = [&](const char *name) { return equals(key, name); };
        Text captured;
        if (context == Top) {
            // uid, kind and recordedAt are captured only as strings; any other type leaves them
            // unset, and read() then refuses.
            Text *field = is("uid") ? &m_uid : is("kind") ? &m_kind : is("recordedAt") ? &m_recordedAt : nullptr;
            if (field)
                return value(depth, Other, field);
            if (is("printer")) {
                // m_printer marks a printer object; a printer of another type still parses, but
                // read() refuses the record.
                m_printer = m_p < m_end && *m_p == '{';
                return value(depth, m_printer ? Printer : Other, nullptr);
            }
            if (is("station"))
                return value(depth, Station, nullptr);
            if (is("checklist")) {
                // Absent, null or an object of verdicts.
                if (m_p < m_end && *m_p != '{' && *m_p != 'n')
                    return false;
                return value(depth, Checklist, nullptr);
            }
            // A non-object offsets value parses as Other and adds no entries.
            if (is("offsets"))
                return value(depth, Offsets, nullptr);
            if (is("operator"))
                return value(depth, Operator, nullptr);
            if (is("labelScan")) {
                // Only an object sets the scan to 0; an absent or null labelScan leaves -1.
                if (m_p < m_end && *m_p == '{')
                    m_labelScan = 0;
                return value(depth, LabelScan, nullptr);
            }
            return value(depth, Other, nullptr);
        }
        if (context == Operator) {
            Text *field = is("badge") ? &m_badge : is("name") ? &m_name : nullptr;
            return value(depth, Other, field ? field : &captured);
        }
        if (context == LabelScan) {
            // Only the literal true gives 1, as QJsonValue::toBool does on the long way; the
            // string "true" leaves 0.
            if (is("matches") && m_p < m_end && *m_p == 't')
                m_labelScan = 1;
            return value(depth, Other, nullptr);
        }
        if (context == Printer) {
            Text *field = is("serialNumber") ? &m_serial : is("printerType") ? &m_type
                        : is("softwareVersion") ? &m_software : nullptr;
            return value(depth, Other, field ? field : &captured);
        }
        if (context == Station) {
            Text *field = is("host") ? &m_host : is("version") ? &m_version : nullptr;
            return value(depth, Other, field ? field : &captured);
        }
        if (context == Checklist) {
            // Each verdict must be one of the three strings; any other value, which the long way
            // keeps as 'o', refuses the record here.
            if (!value(depth, Other, &captured))
                return false;
            const char letter = equals(captured, "passed") ? 'p' : equals(captured, "failed") ? 'f'
                              : equals(captured, "untouched") ? 'u' : 0;
            if (letter)
                m_boxes.append({QString::fromUtf8(key.data, key.size), letter});
            return letter != 0;
        }
        if (context == Offsets) {
            // Text of a whole number well within the printer's 32-bit range; the
            // long way judges anything else.
            if (m_p < m_end && *m_p != '"')
                return false;
            if (!value(depth, Other, &captured) || !captured.isString || !captured.plain)
                return false;
            // At most nine digits after an optional minus keep the value within ±999,999,999,
            // inside 32 bits and exact as a double; "", "-" and "1.5" all fail.
            int i = captured.size > 0 && captured.data[0] == '-' ? 1 : 0;
            const int digits = captured.size - i;
            for (; i < captured.size; ++i) {
                if (captured.data[i] < '0' || captured.data[i] > '9')
                    return false;
            }
            if (digits <= 0 || digits > 9)
                return false;
            m_offsets.append({QString::fromUtf8(key.data, key.size),
                              QByteArray::fromRawData(captured.data, captured.size).toDouble()});
            return true;
        }
        return value(depth, Other, nullptr);
    }

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    Text m_uid, m_kind, m_recordedAt, m_serial, m_type, m_software, m_host, m_version, m_badge, m_name;
    QVector<QPair<QString, char>> m_boxes;
    QVector<QPair<QString, double>> m_offsets;
    // -1 until a labelScan object is met, then 0, or 1 once its matches is true.
    int m_labelScan = -1;
    bool m_printer = false;
};

} // namespace

bool read(const QByteArray &json, RecordStore::Row *row)
{
    // A fresh Reader per call, since a Reader keeps what its one pass gathered.
    return Reader(json).read(row);
}

} // namespace QuickRecord
