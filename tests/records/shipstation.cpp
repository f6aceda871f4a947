// A station that ships and is killed (SIGKILL, nothing cleaned up) at one step of it:
//   shipstation KIND STEP
// STEP: written (the waiting ship is on disk, the request not sent), sent (the printer
// has the request and has answered, no record yet), recorded (the record is stored, the
// waiting ship still on disk), done (the waiting ship removed), none (not killed).
// The link, the recorder, the records folder and the printer are the test's.
#include "qarecorder.h"
#include "serialcommunication.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString step = QString::fromLocal8Bit(argv[2]);
    auto die = []() { std::raise(SIGKILL); };

    SerialCommunication link;
    QARecorder recorder;
    recorder.setLink(&link);
    QObject::connect(&recorder, &QARecorder::shipWaitChanged, [&]() {
        if ((step == QLatin1String("written") && recorder.shipWait() == QLatin1String("waiting"))
            || (step == QLatin1String("done") && recorder.shipWait().isEmpty()))
            die();
    });
    QObject::connect(&recorder, &QARecorder::lastRecordIdChanged, [&]() {
        if (step == QLatin1String("recorded"))
            die();
    });
    // The printer's answer comes within the request.
    bool asked = false;
    const auto answered = [&]() {
        if (asked && step == QLatin1String("sent"))
            die();
    };
    QObject::connect(&link, &SerialCommunication::isShippedChanged, answered);

    QTimer start;
    start.setInterval(20);
    QObject::connect(&start, &QTimer::timeout, [&]() {
        // The unit the ship is for, as the window would have shown it.
        if (link.serialNumber().isEmpty())
            return;
        start.stop();
        asked = true;
        if (!recorder.ship(kind, {{QStringLiteral("headOffsetsBox"), QStringLiteral("passed")}})) {
            std::fprintf(stderr, "shipstation: not sent: %s\n", qPrintable(recorder.error()));
            app.exit(1);
        }
    });
    start.start();
    // Whatever follows within a few seconds (a confirmation) is let through.
    QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    return app.exec();
}
