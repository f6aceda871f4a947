// Arbitrary firmware output straight into the line framing, as one read and cut into
// reads at points drawn from the input's first byte: both must give the same entries, no
// entry may hold a line feed or a NUL or exceed the bound. The lines then go through the
// controller, whose log must stay bounded with time-stamped entries and a tag state that
// follows the newest entry. One input in 64 also goes through a real pseudo-terminal.
// Every input gets a controller of its own: nothing carries over from earlier inputs, so a
// saved input fails alone as it failed in the run, and each run frees what it allocates.
#include "pty.h"
#include "testcontroller.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QCoreApplication *app = nullptr;
TestPty *pty = nullptr;

void check(bool condition, const char *what, int error = 0)
{
    if (!condition) {
        if (error)
            fprintf(stderr, "fuzz_firmdiag: %s: %s\n", what, strerror(error));
        else
            fprintf(stderr, "fuzz_firmdiag: %s\n", what);
        abort();
    }
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void checkInvariants(const TestController &c)
{
    static const QRegularExpression stamp(QStringLiteral("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] : ."),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QStringList log = c.devOutput();
    check(log.size() <= FIRMDiagController::maxLogEntries, "log above its bound");
    if (log.isEmpty())
        return;
    for (const QString &entry : {log.constFirst(), log.constLast()}) {
        check(stamp.match(entry).hasMatch(), "entry without time stamp or text");
        check(!entry.contains(QLatin1Char('\n')), "entry holding a line feed");
    }
    const QString &newest = log.constLast();
    if (newest.contains(QLatin1String("TagFound"), Qt::CaseInsensitive))
        check(c.rfidTagRead() && c.devNodeOutputString() == QLatin1String("Read SUCCESS"), "found not recognised");
    else if (newest.contains(QLatin1String("TagFail"), Qt::CaseInsensitive))
        check(!c.rfidTagRead() && c.devNodeOutputString() == QLatin1String("Read FAILED"), "fail not recognised");
}

// The entries that texts handed to the log make, as the controller splits them.
void entriesOf(const QString &text, QStringList &entries)
{
    for (const QString &piece : text.split(QLatin1Char('\n'))) {
        if (!piece.isEmpty())
            entries << piece;
    }
}

QStringList frame(const QVector<QByteArray> &reads, QStringList *texts)
{
    FirmwareLineReader reader;
    QStringList entries;
    for (const QByteArray &read : reads) {
        const QString lines = reader.take(read);
        check(lines.isEmpty() || lines.endsWith(QLatin1Char('\n')), "lines handed on without their line feed");
        entriesOf(lines, entries);
        if (texts && !lines.isEmpty())
            *texts << lines;
    }
    const QString last = reader.flush();
    check(!last.contains(QLatin1Char('\n')), "a flushed line holds a line feed");
    entriesOf(last, entries);
    if (texts && !last.isEmpty())
        *texts << last;
    check(!reader.holdsLine(), "a flush left part of a line held");
    return entries;
}

// Writes through the pseudo-terminal, reading whenever the terminal is full. libFuzzer's
// time-out alarm interrupts system calls (its handler is installed without SA_RESTART), and a
// terminal write fails with EINTR when the alarm is pending as it starts: write again.
void throughDevice(TestController &controller, const QByteArray &bytes)
{
    int at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(pty->master(), bytes.constData() + at, size_t(bytes.size() - at));
        if (n > 0)
            at += int(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            check(n < 0 && errno == EAGAIN, "write to the pseudo-terminal failed", n < 0 ? errno : 0);
        controller.readNow();
        checkInvariants(controller);
    }
    controller.readNow();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quiet);
    // No bridge to call: the tune-mode command at construction fails at once.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    app = new QCoreApplication(*argc, *argv);
    pty = new TestPty;
    check(pty->isValid(), "no pseudo-terminal");
    fcntl(pty->master(), F_SETFL, fcntl(pty->master(), F_GETFL) | O_NONBLOCK);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    quint32 seed = data[0] * 2654435761u + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    QStringList texts;
    const QStringList whole = frame({ bytes }, &texts);
    const int bound = FirmwareLineReader::maxLineBytes + FirmwareLineReader::cutNote().size();
    for (const QString &entry : whole) {
        check(!entry.contains(QChar(0)), "an entry holds a NUL");
        check(entry.size() <= bound, "an entry above its bound");
    }

    QVector<QByteArray> reads;
    int from = 0;
    const int cuts = 1 + int(seed % 12);
    for (int i = 0; i < cuts && from < bytes.size(); ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const int span = bytes.size() - from;
        const int at = from + 1 + int(seed % quint32((seed & 1) ? qMin(span, 8) : span));
        reads.append(bytes.mid(from, at - from));
        from = at;
    }
    reads.append(bytes.mid(from));
    check(frame(reads, nullptr) == whole, "a cut feed gave other entries");

    TestController controller(pty->path());
    if (data[0] % 64 == 0) {
        throughDevice(controller, bytes);
    } else {
        for (const QString &text : qAsConst(texts))
            controller.feed(text);
    }
    checkInvariants(controller);
    return 0;
}
