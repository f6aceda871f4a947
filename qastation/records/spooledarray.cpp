/*
 * Builds the text of a JSON array one entry at a time, in the layout
 * QJsonDocument::toJson(Indented) gives at the chosen depth, so it fits inside a larger indented
 * document. Each append keeps a copy in m_head while fewer than `kept` are held. add() then
 * renders the entry: plain values through writePlain, anything else through QJsonDocument with its
 * lines re-indented. spool() gathers the text in m_pending and moves it to a temporary file
 * whenever 64 KiB have collected. write() streams the file, then the pending tail, between the
 * brackets.
 */
#include "spooledarray.h"

#include <QDir>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace {

// Text held before a file is made: a short list never touches the disk.
const int pendingLimit = 64 * 1024;

bool plain(const QString &text)
{
    // Only printable ASCII other than the quote and the backslash passes, since these characters
    // need no escape. "A-12" is plain; "a\"b" and "é" are not. An empty text is plain.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\');
    });
}

// `value` as QJsonDocument::toJson(Indented) writes it `level` levels in,
// when its texts need no escape; false (and `out` unfinished) otherwise.
bool writePlain(const QJsonValue &value, int level, QByteArray *out)
{
    switch (value.type()) {
    case QJsonValue::String: {
        const QString text = value.toString();
        if (!plain(text))
            return false;
        *out += '"';
        *out += text.toLatin1();
        *out += '"';
        return true;
    }
    case QJsonValue::Double:
        // A non-finite number is left to QJsonDocument.
        if (!std::isfinite(value.toDouble()))
            return false;
        *out += QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    case QJsonValue::Bool:
        *out += value.toBool() ? "true" : "false";
        return true;
    case QJsonValue::Null:
        *out += "null";
        return true;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        *out += "[\n";
        for (int i = 0; i < array.size(); ++i) {
            *out += QByteArray(4 * (level + 1), ' ');
            if (!writePlain(array[i], level + 1, out))
                return false;
            *out += i + 1 < array.size() ? ",\n" : "\n";
        }
        *out += QByteArray(4 * level, ' ');
        *out += ']';
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        *out += "{\n";
        int i = 0;
        // QJsonObject iterates its keys in sorted order. A comma follows every member except the
        // last.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it, ++i) {
            if (!plain(it.key()))
                return false;
            *out += QByteArray(4 * (level + 1), ' ');
            *out += '"';
            *out += it.key().toLatin1();
            *out += "\": ";
            if (!writePlain(it.value(), level + 1, out))
                return false;
            *out += i + 1 < object.size() ? ",\n" : "\n";
        }
        *out += QByteArray(4 * level, ' ');
        *out += '}';
        return true;
    }
    default:
        return false;
    }
}

} // namespace

SpooledArray::SpooledArray(int depth)
    : m_depth(depth)
{
}

SpooledArray::~SpooledArray() = default;
SpooledArray::SpooledArray(SpooledArray &&) noexcept = default;
SpooledArray &SpooledArray::operator=(SpooledArray &&) noexcept = default;

bool SpooledArray::spool(const QByteArray &bytes)
{
    m_pending += bytes;
    // Below the limit the text stays in memory, so a short array never creates a file.
    if (m_pending.size() < pendingLimit)
        return true;
    // The file is made on the first flush; QTemporaryFile replaces the XXXXXX with a unique part
    // of the name.
    if (!m_file) {
        m_file.reset(new QTemporaryFile(QDir(QDir::tempPath()).filePath(QStringLiteral("qarecords-list-XXXXXX"))));
        if (!m_file->open()) {
            m_error = QStringLiteral("cannot make a temporary file: %1").arg(m_file->errorString());
            return false;
        }
    }
    // A short write counts as a failure.
    if (m_file->write(m_pending) != m_pending.size()) {
        m_error = QStringLiteral("cannot write a temporary file: %1").arg(m_file->errorString());
        return false;
    }
    m_pending.clear();
    return true;
}

bool SpooledArray::append(const QJsonObject &entry)
{
    // Only the first `kept` entries are copied into m_head; every entry still goes to add().
    if (m_head.size() < kept)
        m_head.append(entry);
    return add(entry);
}

bool SpooledArray::append(const QString &entry)
{
    if (m_head.size() < kept)
        m_head.append(entry);
    return add(entry);
}

bool SpooledArray::add(const QJsonValue &entry)
{
    // Most entries are plain (units, types, stations, times): written without a document.
    QByteArray plainText;
    // The separator comes before every entry except the first, so the last entry has none after
    // it.
    if (m_size > 0)
        plainText += ",\n";
    // The first line of an entry stands one level deeper than the array: at depth 1 it is indented
    // 8 spaces.
    plainText += QByteArray(4 * (m_depth + 1), ' ');
    if (writePlain(entry, m_depth + 1, &plainText)) {
        ++m_size;
        return spool(plainText);
    }
    // Else written inside an array of its own: "[\n    ENTRY\n]"; its lines then
    // sit one level in, and move m_depth levels further.
    const QByteArray text = QJsonDocument(QJsonArray{entry}).toJson(QJsonDocument::Indented);
    // For one entry at depth 1, toJson gives "[\n    {\n        \"k\": 1\n    }\n]\n". `begin` is
    // just after the first newline. `end` is the newline before "]", found by searching from size
    // - 2 so that the final newline is skipped. Adding 4 spaces turns "    {" into "        {".
    const int begin = text.indexOf('\n') + 1;
    const int end = text.lastIndexOf('\n', text.size() - 2);
    const QByteArray indent(4 * m_depth, ' ');
    QByteArray shifted;
    // The reserved size is only an estimate of the added indentation.
    shifted.reserve(end - begin + (end - begin) / 8 + 16);
    if (m_size > 0)
        shifted += ",\n";
    int from = begin;
    while (from < end) {
        int line = text.indexOf('\n', from);
        // The last line stops at `end` and gets no newline, so the next separator or the closing
        // text follows it directly.
        if (line < 0 || line > end)
            line = end;
        shifted += indent;
        shifted += QByteArray::fromRawData(text.constData() + from, line - from);
        if (line < end)
            shifted += '\n';
        from = line + 1;
    }
    ++m_size;
    return spool(shifted);
}

bool SpooledArray::write(const std::function<bool(const QByteArray &)> &out, QString *error) const
{
    if (!out("[\n"))
        return false;
    if (m_size > 0) {
        if (m_file) {
            // The buffered writes are flushed and reading starts from the beginning of the file.
            if (!m_file->flush() || !m_file->seek(0)) {
                *error = QStringLiteral("cannot read a temporary file: %1").arg(m_file->errorString());
                return false;
            }
            const qint64 total = m_file->size();
            qint64 done = 0;
            while (done < total) {
                // It reads 1 MiB at a time, so memory stays bounded. An empty read before `total`
                // bytes have arrived is an error.
                const QByteArray chunk = m_file->read(1 << 20);
                if (chunk.isEmpty()) {
                    *error = QStringLiteral("cannot read a temporary file: %1").arg(m_file->errorString());
                    return false;
                }
                done += chunk.size();
                if (!out(chunk))
                    return false;
            }
        }
        // m_pending always holds text that comes after the file's contents. An empty array writes
        // only "[\n" and the indented bracket: at depth 1, "[\n    ]".
        if ((!m_pending.isEmpty() && !out(m_pending)) || !out("\n"))
            return false;
    }
    return out(QByteArray(4 * m_depth, ' ') + ']');
}
