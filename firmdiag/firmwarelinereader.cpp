// Line framing of the firmware's text stream.
#include "firmwarelinereader.h"

QString FirmwareLineReader::take(const QByteArray &bytes)
{
    QByteArray lines;
    const char *data = bytes.constData();
    int start = 0;
    int lineFeed = bytes.indexOf('\n');
    int nul = bytes.indexOf('\0');
    while (lineFeed >= 0 || nul >= 0) {
        // A NUL ends its piece like a line feed; the text after it goes on.
        const int i = (lineFeed < 0 || (nul >= 0 && nul < lineFeed)) ? nul : lineFeed;
        if (i == lineFeed)
            lineFeed = bytes.indexOf('\n', i + 1);
        else
            nul = bytes.indexOf('\0', i + 1);
        if (m_skippingLine) {
            m_skippingLine = false;
        } else if (m_line.size() + (i - start) > maxLineBytes) {
            m_line.append(data + start, qMin(i - start, maxLineBytes + 1 - m_line.size()));
            appendCut(lines);
        } else {
            lines += m_line;
            lines.append(data + start, i - start);
            lines += '\n';
        }
        m_line.clear();
        start = i + 1;
    }

    const int rest = bytes.size() - start;
    if (!m_skippingLine && rest > 0) {
        if (m_line.size() + rest > maxLineBytes) {
            // Logged at once, cut; the rest of that line is skipped up to its end.
            m_line.append(data + start, qMin(rest, maxLineBytes + 1 - m_line.size()));
            appendCut(lines);
            m_line.clear();
            m_skippingLine = true;
        } else {
            m_line.append(data + start, rest);
        }
    }
    return QString::fromUtf8(lines);
}

QString FirmwareLineReader::flush()
{
    const QString line = m_skippingLine ? QString() : QString::fromUtf8(m_line);
    m_line.clear();
    m_skippingLine = false;
    return line;
}

QString FirmwareLineReader::cutNote()
{
    return QStringLiteral(" [line cut: longer than %1 bytes]").arg(maxLineBytes);
}

void FirmwareLineReader::appendCut(QByteArray &lines)
{
    // m_line holds more than the bound; keep whole characters only.
    int cut = maxLineBytes;
    while (cut > 0 && (uchar(m_line.at(cut)) & 0xc0) == 0x80)
        --cut;
    lines.append(m_line.constData(), cut);
    lines += cutNote().toUtf8();
    lines += '\n';
}
