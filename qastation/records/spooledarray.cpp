#include "spooledarray.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryFile>

SpooledArray::SpooledArray() = default;
SpooledArray::~SpooledArray() = default;
SpooledArray::SpooledArray(SpooledArray &&) noexcept = default;
SpooledArray &SpooledArray::operator=(SpooledArray &&) noexcept = default;

bool SpooledArray::spool(const QByteArray &bytes)
{
    if (!m_file) {
        m_file.reset(new QTemporaryFile(QDir(QDir::tempPath()).filePath(QStringLiteral("qarecords-list-XXXXXX"))));
        if (!m_file->open()) {
            m_error = QStringLiteral("cannot make a temporary file: %1").arg(m_file->errorString());
            return false;
        }
    }
    if (m_file->write(bytes) != bytes.size()) {
        m_error = QStringLiteral("cannot write a temporary file: %1").arg(m_file->errorString());
        return false;
    }
    return true;
}

bool SpooledArray::append(const QJsonObject &entry)
{
    if (m_head.size() < kept)
        m_head.append(entry);
    // An entry of a top-level array sits two levels in: every line eight spaces further.
    const QByteArray text = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    QByteArray shifted;
    shifted.reserve(text.size() + text.size() / 8 + 16);
    if (m_size > 0)
        shifted += ",\n";
    int from = 0;
    const int end = text.endsWith('\n') ? text.size() - 1 : text.size();
    while (from < end) {
        int line = text.indexOf('\n', from);
        if (line < 0 || line > end)
            line = end;
        shifted += "        ";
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
        if (!m_file->flush() || !m_file->seek(0)) {
            *error = QStringLiteral("cannot read a temporary file: %1").arg(m_file->errorString());
            return false;
        }
        const qint64 total = m_file->size();
        qint64 done = 0;
        while (done < total) {
            const QByteArray chunk = m_file->read(1 << 20);
            if (chunk.isEmpty()) {
                *error = QStringLiteral("cannot read a temporary file: %1").arg(m_file->errorString());
                return false;
            }
            done += chunk.size();
            if (!out(chunk))
                return false;
        }
        if (!out("\n"))
            return false;
    }
    return out("    ]");
}
