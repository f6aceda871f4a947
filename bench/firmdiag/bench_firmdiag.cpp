// bench_firmdiag: the firmware text stream written as fast as possible through a raw
// pseudo-terminal, taken in by the firmdiag screen running offscreen, beside a floor
// measured in the same run (a plain read loop on the same pseudo-terminal); then, in a
// fresh process, the screen's memory across repeated 4 MB floods without a line feed
// beside its own idle memory.
//   bench_firmdiag [--lines N] [--floods N]     (defaults 100000 lines, 5 floods)
//   bench_firmdiag --floods-only N              (only the flood measurement)
#include "firmdiagapp.h"
#include "firmdiagcontroller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QtQml>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

int master = -1;
int heldSlave = -1;
QByteArray slavePath;

double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool openPty()
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return false;
    slavePath = ptsname(master);
    heldSlave = open(slavePath.constData(), O_RDWR | O_NOCTTY);
    termios tio;
    if (heldSlave < 0 || tcgetattr(heldSlave, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(heldSlave, TCSANOW, &tio) == 0;
}

QByteArray firmwareText(int lines)
{
    QByteArray text;
    for (int i = 1; i <= lines; ++i) {
        if (i % 10 == 0)
            text += "RFID read " + QByteArray::number(i) + ": TagFound EPC 3034F8" + QByteArray::number(i * 7919, 16).toUpper() + "\r\n";
        else if (i % 37 == 0)
            text += "RFID read " + QByteArray::number(i) + ": TagFail no tag in field\r\n";
        else
            text += "M4 idle: cover closed, solenoids 0000, cutter cycles " + QByteArray::number(i) + "\r\n";
    }
    return text;
}

bool writeAll(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = write(master, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// A writer process: waits for the go byte, writes the lines as fast as the terminal
// takes them, waits until the reader has taken it all, then writes the end mark on its own.
pid_t startWriter(const QByteArray &text, int *goFd)
{
    int go[2];
    if (pipe(go) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        char byte;
        close(go[1]);
        if (read(go[0], &byte, 1) != 1)
            _exit(1);
        // One write per line, as the co-processor sends one message per line.
        for (qint64 at = 0; at < text.size();) {
            const qint64 end = text.indexOf('\n', at) + 1;
            if (!writeAll(text.constData() + at, end - at))
                _exit(1);
            at = end;
        }
        int pending = 1;
        while (ioctl(heldSlave, FIONREAD, &pending) == 0 && pending > 0)
            usleep(100);
        _exit(writeAll("END\r\n", 5) ? 0 : 1);
    }
    close(go[0]);
    *goFd = go[1];
    return pid;
}

// A writer of floods: after the go byte, each flood as fast as the terminal takes it,
// then a pause (the screen catches up and the line's quiet time passes), then the end mark.
pid_t startFloodWriter(int floods, qint64 floodBytes, int *goFd)
{
    int go[2];
    if (pipe(go) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        char byte;
        close(go[1]);
        if (read(go[0], &byte, 1) != 1)
            _exit(1);
        const QByteArray chunk(4096, 'x');
        for (int flood = 0; flood < floods; ++flood) {
            for (qint64 written = 0; written < floodBytes; written += chunk.size()) {
                if (!writeAll(chunk.constData(), chunk.size()))
                    _exit(1);
            }
            usleep(400 * 1000);
        }
        _exit(writeAll("\nEND\r\n", 7) ? 0 : 1);
    }
    close(go[0]);
    *goFd = go[1];
    return pid;
}

bool finishWriter(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Result {
    double seconds = 0;
    double cpu = 0;
    double longestStallMs = 0;
    int rowsShown = 0;
};

bool measureFloor(const QByteArray &text, Result *result)
{
    const int fd = open(slavePath.constData(), O_RDONLY | O_NOCTTY);
    int goFd = -1;
    const pid_t writer = startWriter(text, &goFd);
    if (fd < 0 || writer < 0)
        return false;
    const qint64 expected = text.size() + 5;
    char buffer[64 * 1024];
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    (void)!write(goFd, "g", 1);
    qint64 received = 0;
    while (received < expected) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0 && errno != EINTR)
            return false;
        received += n > 0 ? n : 0;
    }
    result->seconds = clock.nsecsElapsed() / 1e9;
    result->cpu = cpuSeconds() - cpuBefore;
    close(fd);
    close(goFd);
    return finishWriter(writer);
}

// The screen's controller, reading the benchmark's pseudo-terminal.
class BenchController : public FIRMDiagController
{
    Q_OBJECT
public:
    explicit BenchController(QObject *parent = nullptr)
        : FIRMDiagController(QString::fromLocal8Bit(slavePath), parent)
    {
    }
};

bool measureScreen(const QByteArray &text, Result *result)
{
    qmlRegisterType<BenchController>("qml.firmwarediag", 1, 0, "FIRMDiagController");
    registerFirmDiagScreenTypes();
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    auto *controller = engine.rootObjects().constFirst()->findChild<FIRMDiagController *>();
    if (!controller)
        return false;
    // Let the window show and settle before the stream starts.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    int goFd = -1;
    const pid_t writer = startWriter(text, &goFd);
    if (writer < 0)
        return false;

    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(controller, &FIRMDiagController::devOutputChanged, &loop, [&](const QStringList &log) {
        if (!log.isEmpty() && log.constLast().endsWith(QLatin1String(" : END\r")))
            loop.quit();
    });
    // The GUI thread's longest time away from its event loop, seen by a fast timer.
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapNs = qMax(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QTimer::singleShot(600000, &loop, [&] { fprintf(stderr, "bench_firmdiag: no end mark after 600 s\n"); loop.exit(1); });

    const double cpuBefore = cpuSeconds();
    clock.start();
    sinceTick.start();
    ticker.start();
    (void)!write(goFd, "g", 1);
    const int status = loop.exec();
    result->seconds = clock.nsecsElapsed() / 1e9;
    result->cpu = cpuSeconds() - cpuBefore;
    result->longestStallMs = qMax<qint64>(0, longestGapNs - 1000000) / 1e6;
    close(goFd);
    // The panel must really show the log: its rows catch up within a frame.
    QEventLoop catchUp;
    QTimer::singleShot(100, &catchUp, &QEventLoop::quit);
    catchUp.exec();
    QObject *view = engine.rootObjects().constFirst()->findChild<QObject *>(QStringLiteral("logView"));
    result->rowsShown = view ? view->property("count").toInt() : -1;
    return finishWriter(writer) && status == 0 && result->rowsShown == controller->devOutput().size();
}

// Resident memory of this process now, in kB, from /proc.
qint64 residentKb(const char *field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The screen's memory while the firmware floods it with lines that never end.
int measureFloods(int floods)
{
    const qint64 floodBytes = 4 * 1024 * 1024;
    qmlRegisterType<BenchController>("qml.firmwarediag", 1, 0, "FIRMDiagController");
    registerFirmDiagScreenTypes();
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *controller = engine.rootObjects().constFirst()->findChild<FIRMDiagController *>();
    if (!controller)
        return 1;
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const qint64 idleKb = residentKb();

    int goFd = -1;
    const pid_t writer = startFloodWriter(floods, floodBytes, &goFd);
    if (writer < 0)
        return 1;
    qint64 peakKb = idleKb;
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout, [&] { peakKb = qMax(peakKb, residentKb()); });
    QEventLoop loop;
    QObject::connect(controller, &FIRMDiagController::devOutputChanged, &loop, [&](const QStringList &log) {
        if (!log.isEmpty() && log.constLast().endsWith(QLatin1String(" : END\r")))
            loop.quit();
    });
    QTimer::singleShot(600000, &loop, [&] { fprintf(stderr, "bench_firmdiag: no end mark after 600 s\n"); loop.exit(1); });
    sampler.start();
    (void)!write(goFd, "g", 1);
    const int status = loop.exec();
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    peakKb = qMax(peakKb, residentKb());
    close(goFd);
    if (!finishWriter(writer) || status != 0)
        return 1;

    int longest = 0;
    for (const QString &entry : controller->devOutput())
        longest = qMax(longest, entry.size());
    printf("floods: %d x %.1f MB without a line feed, screen on the %s platform\n", floods, floodBytes / 1048576.0,
           qPrintable(QGuiApplication::platformName()));
    printf("  idle resident memory:        %8.1f MB\n", idleKb / 1024.0);
    printf("  peak across the floods:      %8.1f MB\n", peakKb / 1024.0);
    printf("  peak / idle:                 %8.2f\n", double(peakKb) / qMax<qint64>(idleKb, 1));
    printf("  log: %d entries, longest %d characters\n", controller->devOutput().size(), longest);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int lines = 100000;
    int floods = 5;
    bool floodsOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--lines") == 0 && i + 1 < argc && atoi(argv[i + 1]) > 0) {
            lines = atoi(argv[++i]);
        } else if ((qstrcmp(argv[i], "--floods") == 0 || qstrcmp(argv[i], "--floods-only") == 0) && i + 1 < argc
                   && atoi(argv[i + 1]) >= 0) {
            floodsOnly = qstrcmp(argv[i], "--floods-only") == 0;
            floods = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: bench_firmdiag [--lines N] [--floods N] | --floods-only N\n");
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_QUICK_BACKEND").isEmpty())
        qputenv("QT_QUICK_BACKEND", "software");
    // No bridge: the tune-mode command at start fails at once.
    if (qgetenv("DBUS_SYSTEM_BUS_ADDRESS").isEmpty())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    if (qgetenv("QML2_IMPORT_PATH").isEmpty()) {
        // Run from build/bin: the shared modules are in build/qml.
        const QByteArray self = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());
        qputenv("QML2_IMPORT_PATH", self + "/../qml");
    }
    signal(SIGPIPE, SIG_IGN);

    if (!openPty()) {
        perror("bench_firmdiag: pseudo-terminal");
        return 1;
    }
    if (floodsOnly) {
        QGuiApplication app(argc, argv);
        return measureFloods(floods);
    }
    const QByteArray text = firmwareText(lines);
    Result floor, screen;
    if (!measureFloor(text, &floor)) {
        fprintf(stderr, "bench_firmdiag: the plain read loop failed\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    if (!measureScreen(text, &screen)) {
        fprintf(stderr, "bench_firmdiag: the screen run failed\n");
        return 1;
    }

    const double perTenK = 10000.0 / lines;
    printf("firmware text: %d lines, %.1f MB, written as fast as a raw pseudo-terminal takes it\n",
           lines, text.size() / 1e6);
    printf("%-22s %12s %20s %20s\n", "", "lines/s", "CPU s per 10k lines", "longest GUI stall");
    printf("%-22s %12.0f %20.4f %20s\n", "plain read loop", lines / floor.seconds, floor.cpu * perTenK, "-");
    printf("%-22s %12.0f %20.4f %17.1f ms\n", "firmdiag screen", lines / screen.seconds, screen.cpu * perTenK,
           screen.longestStallMs);
    printf("(log panel at the end: %d rows)\n", screen.rowsShown);
    printf("%-22s %12.2f %20.1f\n", "screen / floor", (lines / screen.seconds) / (lines / floor.seconds),
           screen.cpu / qMax(floor.cpu, 1e-6));
    fflush(stdout);

    // Memory is measured in a process of its own: the run above has raised its peak.
    if (floods == 0)
        return 0;
    QProcess floodRun;
    floodRun.setProcessChannelMode(QProcess::ForwardedChannels);
    floodRun.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--floods-only"), QString::number(floods)});
    floodRun.waitForFinished(-1);
    return floodRun.exitCode();
}

#include "bench_firmdiag.moc"
