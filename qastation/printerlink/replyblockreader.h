// Cuts the serial daemon's byte stream into reply blocks: complete lines go out at once,
// an unfinished last line waits for its line feed (or for the daemon to fall quiet), a NUL
// ends the block, and a line longer than any reply is dropped.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class ReplyBlockReader
{
public:
    // Reply lines are a name and a short value; this is far above any of them and keeps a
    // daemon that never sends a line feed from filling the station's memory.
    static constexpr int maxLineBytes = 4096;

    struct ReplyLine {
        QString name;
        QString value;
    };

    // Takes bytes as read from the daemon and returns the block to apply now (empty when
    // only part of a line has come). The block is trimmed as a whole block read at once
    // would be: its end only when nothing but whitespace follows it.
    QByteArray take(const QByteArray &bytes);

    // The daemon has fallen quiet: the unfinished last line, trimmed, as a block of its own.
    QByteArray flush();

    // True while part of a line with more than whitespace in it is held, or an over-long
    // line is being skipped. Held whitespace alone waits for the next read, not for a flush.
    bool holdsLine() const;

    // The lines of a decoded block: field 1 as name, field 2 as value; empty pieces skipped.
    static QVector<ReplyLine> replyLines(const QString &text);

private:
    // A complete line of the bytes in hand: a view into the read, or the held part joined
    // with the start of the read.
    struct Line {
        const char *text = nullptr;
        int length = 0;
        bool dropped = false;
        bool hasContent = false;
    };

    void finishLine(const char *piece, int length);
    void holdRest(const char *piece, int length);
    QByteArray joinBlock(bool endsBlock) const;
    static void reportDropped();

    QVector<Line> m_lines;
    QByteArray m_joinedLine;
    QByteArray m_line;
    bool m_droppingLine = false;
    bool m_droppedLineHasContent = false;
};
