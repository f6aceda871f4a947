// m4bridgesim: stands in for the co-processor bridge service on the DBus system bus
// and for the firmware's text stream, and prints every call it receives.
#include "firmwarestream.h"
#include "m4bridge.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The name the service owns on the system bus.
const char busName[] = "com.quenlar.qlipc.m4";

const char usage[] =
    "Usage: m4bridgesim --tty PATH [options]\n"
    "Simulates the co-processor bridge service (\"com.quenlar.qlipc.m4\", object \"/\",\n"
    "interface \"local.IQLIPCM4\") on the system bus (DBUS_SYSTEM_BUS_ADDRESS) and the\n"
    "firmware's text stream on a raw pseudo-terminal linked at PATH.\n"
    "\n"
    "  --tty PATH               where to link the firmware text stream (e.g. /dev/ttyRPMSG32)\n"
    "  --tag-interval MS        time between RFID results while tune mode is on (default 1000)\n"
    "  --tag-result KIND        found, fail or mixed (default mixed)\n"
    "  --fail-percent N         share of TagFail results when mixed, 0-100 (default 30)\n"
    "  --chatter-interval MS    time between idle lines, 0 for none (default 3000)\n"
    "  --cover open|closed      cutter cover state at start (default closed)\n"
    "  --seed N                 seed of the mixed results (default 1)\n"
    "  -h, --help               this text\n"
    "\n"
    "Every call is printed on standard output. SIGUSR1 opens or closes the cutter cover\n"
    "and sends a cover report; SIGINT and SIGTERM stop the simulator and remove the link.\n";

// Both ends of the socketpair made in main: the signal handler writes to [1] and the event loop
// reads from [0].
int signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    // Runs inside a signal handler, so it only writes the signal number as one byte with write,
    // which is async-signal-safe. The result of write is discarded.
    const char byte = char(number);
    (void)!::write(signalPipe[1], &byte, 1);
}

// Every start-up failure ends the program with exit status 2.
int fail(const QString &message)
{
    QTextStream(stderr) << "m4bridgesim: " << message << Qt::endl;
    return 2;
}

// Leaves *value untouched on failure. toInt rejects text that is not a number or does not fit an
// int, and both bounds are inclusive.
bool parseNumber(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *value = n;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    M4Bridge::Options options;
    QString ttyPath;
    // Skips the program name.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            QTextStream(stdout) << usage;
            return 0;
        }
        // Every known option takes a value. Any other argument, including a bare word, ends the
        // run with status 2.
        const bool takesValue = arg == QLatin1String("--tty") || arg == QLatin1String("--tag-interval")
            || arg == QLatin1String("--tag-result") || arg == QLatin1String("--fail-percent")
            || arg == QLatin1String("--chatter-interval") || arg == QLatin1String("--cover")
            || arg == QLatin1String("--seed");
        if (!takesValue)
            return fail(QStringLiteral("unknown option %1 (see --help)").arg(arg));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("%1 needs a value (see --help)").arg(arg));
        // The value is consumed so the loop goes on after it. When an option repeats, the last
        // value wins.
        const QString value = args.at(++i);
        int number = 0;
        if (arg == QLatin1String("--tty")) {
            ttyPath = value;
        } else if (arg == QLatin1String("--tag-interval")) {
            if (!parseNumber(value, 1, 3600000, &options.tagIntervalMs))
                return fail(QStringLiteral("--tag-interval wants milliseconds from 1 to 3600000, not \"%1\"").arg(value));
        } else if (arg == QLatin1String("--chatter-interval")) {
            if (!parseNumber(value, 0, 3600000, &options.chatterIntervalMs))
                return fail(QStringLiteral("--chatter-interval wants milliseconds from 0 to 3600000, not \"%1\"").arg(value));
        } else if (arg == QLatin1String("--fail-percent")) {
            if (!parseNumber(value, 0, 100, &options.failPercent))
                return fail(QStringLiteral("--fail-percent wants 0 to 100, not \"%1\"").arg(value));
        } else if (arg == QLatin1String("--seed")) {
            // Parsed as an int, so the seed is limited to 0 to 2147483647 even though the field is
            // quint32.
            if (!parseNumber(value, 0, 2147483647, &number))
                return fail(QStringLiteral("--seed wants a number, not \"%1\"").arg(value));
            options.seed = quint32(number);
        } else if (arg == QLatin1String("--tag-result")) {
            if (value == QLatin1String("found"))
                options.tagResult = M4Bridge::TagResult::Found;
            else if (value == QLatin1String("fail"))
                options.tagResult = M4Bridge::TagResult::Fail;
            else if (value == QLatin1String("mixed"))
                options.tagResult = M4Bridge::TagResult::Mixed;
            else
                return fail(QStringLiteral("--tag-result wants found, fail or mixed, not \"%1\"").arg(value));
        } else if (arg == QLatin1String("--cover")) {
            if (value != QLatin1String("open") && value != QLatin1String("closed"))
                return fail(QStringLiteral("--cover wants open or closed, not \"%1\"").arg(value));
            options.coverOpen = value == QLatin1String("open");
        }
    }
    if (ttyPath.isEmpty())
        return fail(QStringLiteral("--tty PATH is required (see --help)"));

    // Opened before the bus is touched, so a terminal failure exits before the service appears.
    FirmwareStream firmware;
    if (!firmware.open())
        return fail(firmware.errorString());

    // The system bus is found through DBUS_SYSTEM_BUS_ADDRESS when that variable is set.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no system bus (%1); set DBUS_SYSTEM_BUS_ADDRESS or use scripts/with-private-bus")
                        .arg(bus.lastError().message()));

    // Declared after firmware, so it is destroyed first and never writes to a closed stream. The
    // object is registered before the name is owned, so a client that sees the name finds the
    // object at once.
    M4Bridge bridge(options, &firmware);
    // Exports sendMCCMessage and cutterCover as methods and M4CutterCover as a signal, under the
    // interface set by Q_CLASSINFO.
    if (!bus.registerObject(QStringLiteral("/"), &bridge, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return fail(QStringLiteral("cannot register the object \"/\": %1").arg(bus.lastError().message()));
    if (!bus.registerService(QString::fromLatin1(busName))) {
        return fail(QStringLiteral("cannot own %1 on the system bus: %2")
                        .arg(QString::fromLatin1(busName), bus.lastError().message()));
    }

    // The link last: whoever finds it finds the service on the bus too.
    if (!firmware.publish(ttyPath))
        return fail(firmware.errorString());

    // Signals arrive through a pipe so that they are handled on the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return fail(QStringLiteral("cannot set up signal handling"));
    // The notifier watches the read end; its handler runs on the event loop, where toggleCover and
    // quit can be called.
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&bridge]() {
        char number = 0;
        // Each signal arrives as one byte.
        if (::read(signalPipe[0], &number, 1) != 1)
            return;
        // SIGINT, SIGTERM and SIGHUP all quit. app.exec then returns and the destructors remove
        // the link.
        if (number == SIGUSR1)
            bridge.toggleCover();
        else
            QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by a signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // Handlers are installed only after the pipe exists, so onSignal never writes to -1.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGUSR1, &action, nullptr);

    QTextStream(stdout) << "m4bridgesim: " << busName << " on the system bus, firmware text on " << ttyPath
                        << " (" << firmware.terminalName() << ")" << Qt::endl;
    // Returns 0 after quit.
    return app.exec();
}
