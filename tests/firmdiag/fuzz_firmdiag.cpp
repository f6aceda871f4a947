// Arbitrary firmware output through the controller: straight into updateMessageOutput
// and through the read path of a real pseudo-terminal. The log must stay bounded, every
// entry must be a time-stamped line, and the tag state must follow the newest entry.
#include "pty.h"
#include "testcontroller.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cerrno>

namespace {

QCoreApplication *app = nullptr;
TestPty *pty = nullptr;
TestController *controller = nullptr;

void check(bool condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "fuzz_firmdiag: %s\n", what);
        abort();
    }
}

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

// Writes through the pseudo-terminal, reading whenever the terminal is full.
void throughDevice(const QByteArray &bytes)
{
    int at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(pty->master(), bytes.constData() + at, size_t(bytes.size() - at));
        if (n > 0)
            at += int(n);
        else
            check(n < 0 && errno == EAGAIN, "write to the pseudo-terminal failed");
        controller->readNow();
        checkInvariants(*controller);
    }
    controller->readNow();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // No bridge to call: the tune-mode command at construction fails at once.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    app = new QCoreApplication(*argc, *argv);
    pty = new TestPty;
    check(pty->isValid(), "no pseudo-terminal");
    fcntl(pty->master(), F_SETFL, fcntl(pty->master(), F_GETFL) | O_NONBLOCK);
    controller = new TestController(pty->path());
    return 0;
}

// First byte: 0 feeds the bytes as one chunk, 1 writes them through the device,
// 2 repeats them into a flood of about 256 KB fed as one chunk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    if (mode == 0) {
        controller->feed(QString::fromUtf8(bytes));
    } else if (mode == 1) {
        throughDevice(bytes);
    } else if (!bytes.isEmpty()) {
        QByteArray flood;
        flood.reserve(256 * 1024 + bytes.size());
        while (flood.size() < 256 * 1024)
            flood += bytes;
        controller->feed(QString::fromUtf8(flood));
    }
    checkInvariants(*controller);
    return 0;
}
