// Floor of the start-up benchmark: starts like the station, with nothing in the window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

#include <sys/resource.h>

// Adds user and system CPU time of the whole process in milliseconds; 0 s 450000 µs user plus 0 s
// 120000 µs system gives 570.0. Returns 0 if getrusage fails.
static double processCpuMilliseconds()
{
    struct rusage usage;
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/floor.qml")));
    // Null when the QML failed to load or its root object is not a window; the benchmark then ends
    // with -1.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return -1;
    // Queued, so the report and exit run from the event loop after the swap; the exit ends the
    // loop and app.exec() returns 0.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::fputs("first-frame\n", stdout);
        std::printf("first-frame-cpu-ms %.1f\n", processCpuMilliseconds());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    return app.exec();
}
