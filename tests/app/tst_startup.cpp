// The start-up's exit code and logging, seen from outside the process.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void brokenRootExitsWithMinusOne();
    void goodRootRunsAndLogsThroughTheHandler();
    void embeddedWindowLoadsCleanly();
};

void TestStartup::brokenRootExitsWithMinusOne()
{
    QProcess probe;
    // STATION_PROBE and FIXTURES are macros the build defines; the probe loads the root file named
    // as its only argument.
    probe.start(QStringLiteral(STATION_PROBE), { QStringLiteral(FIXTURES "/broken.qml") });
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 255 is the low eight bits of a -1 return; a crash would fail the
    // exit-status check above instead.
    QCOMPARE(probe.exitCode(), 255);
}

void TestStartup::goodRootRunsAndLogsThroughTheHandler()
{
    // The directory, and the log file inside it, are removed when the test ends.
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("station.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Names the log file the child writes to, read back below.
    env.insert(QStringLiteral("QL_LOG_FILE"), logFile);
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(STATION_PROBE), { QStringLiteral(FIXTURES "/quits.qml") });
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);

    // setupLogger's format: date, time with milliseconds, the message type, the text.
    const QRegularExpression line(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} debug probe root loaded$"),
        QRegularExpression::MultilineOption);
    // MultilineOption lets ^ and $ match at every line, so the line may appear anywhere in the
    // output; it must be present in both standard error and the file.
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    QVERIFY2(line.match(err).hasMatch(), qPrintable(err));
    QFile file(logFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(line.match(QString::fromUtf8(file.readAll())).hasMatch());
}

void TestStartup::embeddedWindowLoadsCleanly()
{
    // The program itself, no daemon listening: the window must still load and draw,
    // and no QML file may report an error or warning on the way.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the program quit after its first frame, which is why "first-frame" is expected on
    // standard output.
    env.insert(QStringLiteral("QA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("FAKE_LOG"), QDir::temp().filePath(QStringLiteral("calls")));
    QProcess station;
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(STATION_PROGRAM), QStringList());
    QVERIFY(station.waitForFinished(30000));
    const QString out = QString::fromUtf8(station.readAllStandardOutput());
    const QString err = QString::fromUtf8(station.readAllStandardError());
    QCOMPARE(station.exitCode(), 0);
    QVERIFY2(out.contains(QLatin1String("first-frame")), qPrintable(err));
    // QML diagnostics name their source as "file.qml:", so any such text counts as a reported
    // error or warning.
    QVERIFY2(!err.contains(QLatin1String(".qml:")), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
