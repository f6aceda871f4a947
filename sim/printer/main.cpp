// printersim: the simulated printer behind the serial daemon's local socket, for the run
// command and the tests. Also a small client that switches a running one's failure mode.
#include "bootenvironment.h"
#include "failuremode.h"
#include "printerserver.h"
#include "printerstatefile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <csignal>
#include <sys/prctl.h>
#include <cstdio>
#include <unistd.h>

namespace {

// Self-pipe: the signal handler writes into [1] and the event loop watches [0]; -1 until pipe()
// succeeds.
int signalPipe[2] = { -1, -1 };

// Only write() is called here, because Qt cannot be called from a signal handler; the byte's value
// does not matter, only that the read end becomes readable.
void onSignal(int)
{
    const char byte = 1;
    const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    (void)ignored;
}

// Quits the event loop on SIGINT and SIGTERM, so the socket file is removed.
void quitOnSignals(QCoreApplication &app)
{
    // Without a pipe no handlers are installed, so SIGINT and SIGTERM keep their default action
    // and end the process at once.
    if (::pipe(signalPipe) != 0)
        return;
    // Parented to app so it lives as long as the event loop; activation quits the loop, app.exec()
    // returns, and destructors run.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // Installed only after the notifier exists, so every byte written is watched.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

// Status 2 marks usage and setup errors; setFailureOfRunning uses 1 when the running simulator
// cannot be reached or does not answer.
int fail(const QString &text)
{
    std::fprintf(stderr, "printersim: %s\n", qPrintable(text));
    return 2;
}

// Client mode: send a control request to the running simulator and print its answer.
int setFailureOfRunning(const QString &serverName, const QString &modeText)
{
    // Parsed here too, so a bad name fails before any connection, and the canonical name() is
    // sent, e.g. "Slow" goes out as "slow=500".
    FailureMode mode;
    QString problem;
    if (!FailureMode::parse(modeText, &mode, &problem))
        return fail(problem);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(2000)) {
        std::fprintf(stderr, "printersim: no simulated printer on %s: %s\n", qPrintable(serverName),
                     qPrintable(socket.errorString()));
        return 1;
    }
    // No terminator: the server takes everything up to the next "^X", or to the end of what has
    // arrived, as one request.
    socket.write("^XSIM,FAILURE," + mode.name().toUtf8());
    socket.waitForBytesWritten(2000);
    if (!socket.waitForReadyRead(2000)) {
        std::fprintf(stderr, "printersim: the simulated printer did not answer\n");
        return 1;
    }
    // The server's one-line answer, "R,SIM,<mode>" or "R,ERROR,<reason>", is passed through as is.
    std::fputs(socket.readAll().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("printersim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated Quenlar printer behind the serial daemon's local socket.\n"
                       "Requests: ^XGET,NAME and ^XSET,NAME,VALUE; answers: lines R,NAME,VALUE.\n"
                       "Control requests at run time: ^XSIM,FAILURE,MODE (or --set-failure) and\n"
                       "^XSIM,PRINT,COPIES,PRINTER,TITLE,FILE (a print job; text fields percent-encoded).\n"
                       "Failure modes:\n")
        + FailureMode::descriptions().join(QLatin1Char('\n')));
    parser.addHelpOption();
    const QCommandLineOption modelOption(QStringLiteral("model"),
        QStringLiteral("Printer model: QuillonMax (default), ZepraMax or MardelMax."), QStringLiteral("model"),
        QStringLiteral("QuillonMax"));
    const QCommandLineOption failureOption(QStringLiteral("failure"),
        QStringLiteral("Failure mode at start (see above)."), QStringLiteral("mode"), QStringLiteral("none"));
    const QCommandLineOption mileageOption(QStringLiteral("mileage"),
        QStringLiteral("Printer mileage text, e.g. 18342 or \"No Mileage File\"."), QStringLiteral("text"));
    const QCommandLineOption shipOption(QStringLiteral("ship"),
        QStringLiteral("Ship mark at start: 0 (default), 1 shipped, 2 military shipped."), QStringLiteral("mark"));
    const QCommandLineOption nameOption(QStringLiteral("name"),
        QStringLiteral("Local socket name, under $TMPDIR (default QASerialDaemon)."), QStringLiteral("name"),
        QStringLiteral("QASerialDaemon"));
    const QCommandLineOption setFailureOption(QStringLiteral("set-failure"),
        QStringLiteral("Do not serve: switch the running simulator's failure mode and exit."),
        QStringLiteral("mode"));
    const QCommandLineOption bootEnvOption(QStringLiteral("boot-env"),
        QStringLiteral("Keep the ship mark in the boot environment: read qlShip with fw_printenv at start, "
                       "write it with fw_setenv whenever SHIP is set."));
    const QCommandLineOption supplyLabelsOption(QStringLiteral("supply-labels"),
        QStringLiteral("Labels left on the roll at start (default: 412 m of supply); when they run out the "
                       "printer reports status 2 (supply out) until CLEARERROR, which loads a new roll."),
        QStringLiteral("count"));
    const QCommandLineOption stateFileOption(QStringLiteral("state-file"),
        QStringLiteral("Keep what the printer remembers (settings, mileage, supply) in this file across "
                       "restarts; the options above still win at start."),
        QStringLiteral("path"));
    parser.addOptions({ modelOption, failureOption, mileageOption, shipOption, nameOption, setFailureOption,
                        bootEnvOption, supplyLabelsOption, stateFileOption });

    // parse rather than process, so an error ends with status 2 through fail instead of Qt's own
    // exit.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see --help)").arg(parser.positionalArguments().first()));

    // Read before the branch because both the client mode and the server need the socket name.
    const QString serverName = parser.value(nameOption);
    // With --set-failure, every option other than --name is ignored.
    if (parser.isSet(setFailureOption))
        return setFailureOfRunning(serverName, parser.value(setFailureOption));

    const QString model = parser.value(modelOption);
    if (!PrinterState::isModel(model))
        return fail(QStringLiteral("unknown model \"%1\" (known: %2)").arg(model, PrinterState::models().join(QStringLiteral(", "))));
    FailureMode failure;
    QString problem;
    if (!FailureMode::parse(parser.value(failureOption), &failure, &problem))
        return fail(problem);

    // Order matters: the state file loads first and the command-line options then overwrite it,
    // which is how the options win at start.
    PrinterServer server(model);
    if (parser.isSet(stateFileOption)) {
        // Set before loading, so that saveState below writes to the same file.
        server.setStateFile(parser.value(stateFileOption));
        PrinterStateFile(parser.value(stateFileOption)).load(server.state());
    }
    if (parser.isSet(mileageOption))
        server.state().setValue(QStringLiteral("PRINTERMILEAGE"), parser.value(mileageOption));
    // Applied after the state file, so labelLengthMm uses a SUPPLYFORMAT that may have come from
    // that file.
    if (parser.isSet(supplyLabelsOption)) {
        bool ok = false;
        const int labels = parser.value(supplyLabelsOption).toInt(&ok);
        if (!ok || labels < 0 || labels > 1000000)
            return fail(QStringLiteral("--supply-labels takes 0 to 1000000"));
        server.state().setLabelsOnRoll(labels);
    }
    const bool bootEnv = parser.isSet(bootEnvOption);
    server.setKeepsShipMarkInBootEnvironment(bootEnv);
    // An explicit --ship wins. With --boot-env it is also written to qlShip so both agree from the
    // start; a failed write only shows on standard error.
    if (parser.isSet(shipOption)) {
        const QString mark = parser.value(shipOption);
        if (mark != QLatin1String("0") && mark != QLatin1String("1") && mark != QLatin1String("2"))
            return fail(QStringLiteral("--ship takes 0, 1 or 2"));
        server.state().setValue(QStringLiteral("SHIP"), mark);
        if (bootEnv)
            BootEnvironment::setValue(QStringLiteral("qlShip"), mark);
    } else if (bootEnv) {
        // An undefined qlShip is a unit that was never shipped.
        const QString mark = BootEnvironment::value(QStringLiteral("qlShip"));
        // A null value, for an undefined variable or a failed tool, leaves SHIP as loaded or as
        // the model's "0".
        if (!mark.isEmpty())
            server.state().setValue(QStringLiteral("SHIP"), mark);
    }
    // Saves once after all start options are applied, so the file holds them even before the first
    // SET.
    server.saveState();
    // After the state setup, because a Status mode writes its code over any loaded STATUS.
    server.setFailureMode(failure);
    if (!server.listen(serverName, &problem))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(serverName, problem));

    quitOnSignals(app);
    // Scripts start it in the background; it ends with whatever started it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Covers a parent that died before prctl took effect, checked here as a parent process id of
    // 1.
    if (::getppid() == 1)
        return fail(QStringLiteral("the process that started printersim has already ended"));
    // Scripts can wait for this line; it is flushed because standard output to a pipe is buffered.
    std::printf("printersim: %s (failure mode %s) listening on %s\n", qPrintable(model),
                qPrintable(failure.name()), qPrintable(server.fullServerName()));
    std::fflush(stdout);
    return app.exec();
}
