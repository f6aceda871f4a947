// CSV rows a byte at a time through a small state machine; the input is read in
// blocks, so a row split across reads or a file of any size costs the same memory.
#include "csvreader.h"

#include <QIODevice>

namespace {
// Each fill() asks the device for at most 64 KiB, so the buffer never holds more than one block.
const int blockBytes = 64 * 1024;
const QByteArray byteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");
} // namespace

CsvReader::CsvReader(QIODevice *device, int maxRowBytes)
    : m_device(device)
    , m_maxRowBytes(maxRowBytes)
{
}

// Returns true when at least one unread byte is buffered. A block holding only the BOM leaves
// nothing unread, so it reads again. For example, a 3-byte file holding just the BOM ends with
// false on the second read.
bool CsvReader::fill()
{
    if (m_ended)
        return false;
    m_buffer.resize(blockBytes);
    const qint64 n = m_device->read(m_buffer.data(), blockBytes);
    // Zero is end of data and a negative count is an error. Both end the reader for good, since
    // m_ended stops every later read.
    if (n <= 0) {
        if (n < 0)
            m_error = m_device->errorString();
        m_buffer.clear();
        m_ended = true;
        return false;
    }
    m_buffer.resize(int(n));
    m_at = 0;
    if (m_atStart) {
        m_atStart = false;
        // Only the first block of the file is checked for a BOM; later blocks are kept byte for
        // byte.
        if (m_buffer.startsWith(byteOrderMark))
            m_at = byteOrderMark.size();
    }
    return m_at < m_buffer.size() || fill();
}

CsvReader::Result CsvReader::next(QStringList *fields, QString *why)
{
    enum State { FieldStart, Unquoted, Quoted, QuoteSeen, Closed };
    for (;;) {
        fields->clear();
        QList<QByteArray> raw;
        QByteArray field;
        State state = FieldStart;
        int bytes = 0;
        QString problem;
        bool ended = false;
        // Taken before reading, so line() names the row's first line even when quoted line breaks
        // advance m_line.
        m_rowLine = m_line;
        for (;;) {
            if (m_at >= m_buffer.size() && !fill()) {
                ended = true;
                break;
            }
            const char c = m_buffer.at(m_at++);
            // A line break inside quotes is counted and then falls through to the Quoted case,
            // which keeps it in the field.
            if (c == '\n') {
                ++m_line;
                if (state != Quoted)
                    break;
            }
            // Past the bound, field and raw are emptied on every byte and keep stays false, so
            // nothing more of the row is stored.
            if (++bytes > m_maxRowBytes) {
                // Too long: the rest of the row is only walked through, to find its end.
                field.clear();
                raw.clear();
            }
            const bool keep = bytes <= m_maxRowBytes;
            switch (state) {
            case FieldStart:
                if (c == '"') {
                    state = Quoted;
                } else if (c == ',') {
                    if (keep)
                        raw << QByteArray();
                } else {
                    if (keep)
                        field += c;
                    state = Unquoted;
                }
                break;
            case Unquoted:
                if (c == ',') {
                    if (keep)
                        raw << field;
                    field.clear();
                    state = FieldStart;
                } else {
                    if (c == '"' && problem.isEmpty())
                        problem = QStringLiteral("a quote inside a field that does not start with one");
                    if (keep)
                        field += c;
                }
                break;
            case Quoted:
                if (c == '"')
                    state = QuoteSeen;
                else if (keep)
                    field += c;
                break;
            // A doubled quote is one literal quote: "a""b" reads a"b. Any other byte closes the
            // field and is handled as in Closed, so a comma right after the quote ends the field.
            case QuoteSeen:
                if (c == '"') {
                    if (keep)
                        field += c;
                    state = Quoted;
                    break;
                }
                state = Closed;
                Q_FALLTHROUGH();
            case Closed:
                if (c == ',') {
                    if (keep)
                        raw << field;
                    field.clear();
                    state = FieldStart;
                } else if (c != '\r' && problem.isEmpty()) {
                    problem = QStringLiteral("text after the closing quote of a field");
                }
                break;
            }
        }
        // End only when nothing at all was read; a last row without a line break is still
        // returned.
        if (ended && state == FieldStart && raw.isEmpty() && bytes == 0)
            return End;
        // Length is checked first, so a too-long row is refused for its length even when it is
        // also malformed.
        if (bytes > m_maxRowBytes) {
            *why = QStringLiteral("longer than %1 bytes; nothing of it is kept").arg(m_maxRowBytes);
            return Refused;
        }
        if (state == Quoted) {
            *why = QStringLiteral("a quoted field is never closed");
            return Refused;
        }
        if (!problem.isEmpty()) {
            *why = problem;
            return Refused;
        }
        // A CR LF line leaves the CR on an unquoted last field. After a closing quote, the Closed
        // state already ignores it.
        if (state == Unquoted && field.endsWith('\r'))
            field.chop(1);
        // A line with nothing on it (or a lone CR) is no row.
        if (raw.isEmpty() && state != Closed && state != QuoteSeen && field.isEmpty()) {
            if (ended)
                return End;
            continue;
        }
        // The field in progress is the row's last. "a,b" gives raw [a] plus b; "a," gives [a,
        // empty].
        raw << field;
        for (const QByteArray &bytesOfField : qAsConst(raw))
            *fields << QString::fromUtf8(bytesOfField);
        return Row;
    }
}
