// libFuzzer target: arbitrary daemon bytes straight into the link's reply reader, once
// as one read and once cut into reads at points drawn from the input's first byte. Both
// feeds must give the same reply lines, and no name or value may hold a line feed, a
// comma or a NUL, nor come from a line longer than the reader's bound.
#include "replyblockreader.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Lines = QVector<ReplyBlockReader::ReplyLine>;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_replyreader: %s\n", what);
    std::abort();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void collect(const QByteArray &block, Lines &lines)
{
    if (block.isEmpty())
        return;
    // Whitespace-only pieces have no name; where a read ends decides whether they are
    // trimmed away, so they are left out of the comparison.
    for (const ReplyBlockReader::ReplyLine &line : ReplyBlockReader::replyLines(QString::fromUtf8(block))) {
        if (!line.name.isEmpty())
            lines.append(line);
    }
}

Lines feed(const QVector<QByteArray> &reads)
{
    ReplyBlockReader reader;
    Lines lines;
    for (const QByteArray &read : reads)
        collect(reader.take(read), lines);
    collect(reader.flush(), lines);
    if (reader.holdsLine())
        fail("a flush left part of a line held");
    return lines;
}

// A cut right after a line end (and the blanks that follow it) is where a block ends;
// the daemon protocol trims a block's end there, so those cuts are not drawn. Nor are
// cuts after the first NUL: the rest of a read after a NUL is not used.
bool cutKeepsBlock(const QByteArray &bytes, int at)
{
    const int lineFeed = bytes.lastIndexOf('\n', at - 1);
    if (lineFeed < 0)
        return true;
    for (int i = lineFeed + 1; i < at; ++i) {
        if (!isBlank(bytes.at(i)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 1 << 20)
        return 0;
    quint32 seed = data[0] * 2654435761u + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    const Lines whole = feed({ bytes });
    for (const ReplyBlockReader::ReplyLine &line : whole) {
        for (const QString &text : { line.name, line.value }) {
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char(',')) || text.contains(QChar(0)))
                fail("a field holds a line feed, a comma or a NUL");
            if (text.size() > ReplyBlockReader::maxLineBytes)
                fail("a field longer than a line may be");
        }
    }

    const int nul = bytes.indexOf('\0');
    const int cutLimit = nul < 0 ? bytes.size() : nul;
    QVector<QByteArray> reads;
    int from = 0;
    const int cuts = 1 + int(seed % 12);
    for (int i = 0; i < cuts && from < cutLimit; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // Short steps as often as long ones: a line cut in several places.
        const int span = cutLimit - from;
        const int step = 1 + int(seed % quint32((seed & 1) ? qMin(span, 8) : span));
        const int at = from + step;
        if (at > cutLimit)
            break;
        if (!cutKeepsBlock(bytes, at))
            continue;
        reads.append(bytes.mid(from, at - from));
        from = at;
    }
    reads.append(bytes.mid(from));

    const Lines cut = feed(reads);
    if (cut.size() != whole.size())
        fail("a cut feed gave another number of reply lines");
    for (int i = 0; i < whole.size(); ++i) {
        if (cut.at(i).name != whole.at(i).name || cut.at(i).value != whole.at(i).value)
            fail("a cut feed gave other reply values");
    }
    return 0;
}
