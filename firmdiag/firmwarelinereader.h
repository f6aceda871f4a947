// Cuts the firmware's text stream into lines for the log: a line cut in two by the reads
// becomes one entry, a NUL ends its piece, and one entry holds a bounded amount of text.
#pragma once

#include <QByteArray>
#include <QString>

class FirmwareLineReader
{
public:
    // Firmware lines are short; a stream without line feeds must not make entries (and
    // the rows that show them) of any size.
    static constexpr int maxLineBytes = 1024;

    // Takes bytes as read and returns the lines completed by them, each ended by a line
    // feed, or an empty text. An over-long line goes out at once, cut.
    QString take(const QByteArray &bytes);

    // The firmware has fallen quiet: the unfinished line, without a line feed, or nothing.
    QString flush();

    // True while part of a line is held (or the rest of a cut line is being skipped).
    bool holdsLine() const { return !m_line.isEmpty() || m_skippingLine; }

    // What a cut entry ends with.
    static QString cutNote();

private:
    void appendCut(QByteArray &lines);

    QByteArray m_line;
    bool m_skippingLine = false;
};
