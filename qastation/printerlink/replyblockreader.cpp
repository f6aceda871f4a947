// Framing of the serial daemon's replies. A daemon's write can reach the link in pieces;
// a value cut in two must not be applied as two values.
#include "replyblockreader.h"

#include <QDebug>

namespace {

// The whitespace that trimming a block removes.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool hasContent(const char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (!isBlank(text[i]))
            return true;
    }
    return false;
}

} // namespace

QByteArray ReplyBlockReader::take(const QByteArray &bytes)
{
    m_lines.clear();
    const char *data = bytes.constData();
    const int nul = bytes.indexOf('\0');
    const int end = nul < 0 ? bytes.size() : nul;
    int start = 0;
    for (;;) {
        const int lineFeed = bytes.indexOf('\n', start);
        if (lineFeed < 0 || lineFeed >= end)
            break;
        finishLine(data + start, lineFeed - start);
        start = lineFeed + 1;
    }

    QByteArray block;
    if (nul >= 0) {
        // A NUL ends the block: the line before it is complete, the rest of the read is not used.
        finishLine(data + start, end - start);
        block = joinBlock(true);
    } else {
        holdRest(data + start, end - start);
        // As in a block read at once: its end is trimmed only when the held part is blank.
        block = joinBlock(m_droppingLine ? !m_droppedLineHasContent
                                         : !hasContent(m_line.constData(), m_line.size()));
    }
    m_lines.clear();
    m_joinedLine.clear();
    return block;
}

QByteArray ReplyBlockReader::flush()
{
    QByteArray block;
    if (!m_droppingLine)
        block = m_line.trimmed();
    m_line.clear();
    m_droppingLine = false;
    m_droppedLineHasContent = false;
    return block;
}

bool ReplyBlockReader::holdsLine() const
{
    return m_droppingLine || hasContent(m_line.constData(), m_line.size());
}

QVector<ReplyBlockReader::ReplyLine> ReplyBlockReader::replyLines(const QString &text)
{
    QVector<ReplyLine> replies;
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char('\n'));
    for (const QStringRef &piece : pieces) {
        if (piece.isEmpty())
            continue;
        const QVector<QStringRef> fields = piece.split(QLatin1Char(','));
        replies.append({ fields.size() > 1 ? fields.at(1).toString() : QString(0, QChar()),
                         fields.size() > 2 ? fields.at(2).toString() : QString(0, QChar()) });
    }
    return replies;
}

void ReplyBlockReader::finishLine(const char *piece, int length)
{
    Line line;
    if (m_droppingLine) {
        line.dropped = true;
        line.hasContent = m_droppedLineHasContent || hasContent(piece, length);
        m_droppingLine = false;
        m_droppedLineHasContent = false;
        m_lines.append(line);
        return;
    }
    if (!m_line.isEmpty()) {
        // Only the first line of a read can continue a held one.
        m_joinedLine = m_line;
        m_joinedLine.append(piece, length);
        m_line.clear();
        piece = m_joinedLine.constData();
        length = m_joinedLine.size();
    }
    line.text = piece;
    line.length = length;
    line.hasContent = hasContent(piece, length);
    if (length > maxLineBytes) {
        reportDropped();
        line.dropped = true;
    }
    m_lines.append(line);
}

void ReplyBlockReader::holdRest(const char *piece, int length)
{
    if (m_droppingLine) {
        if (!m_droppedLineHasContent)
            m_droppedLineHasContent = hasContent(piece, length);
        return;
    }
    if (m_line.size() + length > maxLineBytes) {
        reportDropped();
        m_droppingLine = true;
        m_droppedLineHasContent = hasContent(m_line.constData(), m_line.size()) || hasContent(piece, length);
        m_line.clear();
        return;
    }
    m_line.append(piece, length);
}

QByteArray ReplyBlockReader::joinBlock(bool endsBlock) const
{
    // Blank lines before the first line with content, and after the last one when the
    // block ends here, are trimmed away with the block's whitespace.
    int first = -1;
    int last = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).hasContent) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return QByteArray();
    if (!endsBlock)
        last = m_lines.size() - 1;

    int size = 0;
    for (int i = first; i <= last; ++i)
        size += m_lines.at(i).length + 1;
    QByteArray block;
    block.reserve(size);
    bool separate = false;
    for (int i = first; i <= last; ++i) {
        const Line &line = m_lines.at(i);
        if (line.dropped)
            continue;
        const char *text = line.text;
        int length = line.length;
        if (i == first) {
            while (length > 0 && isBlank(*text)) {
                ++text;
                --length;
            }
        }
        if (endsBlock && i == last) {
            while (length > 0 && isBlank(text[length - 1]))
                --length;
        }
        if (separate)
            block += '\n';
        block.append(text, length);
        separate = true;
    }
    return block;
}

void ReplyBlockReader::reportDropped()
{
    qDebug().noquote() << QStringLiteral("Reply line longer than %1 bytes dropped").arg(maxLineBytes);
}
