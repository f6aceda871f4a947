// Quick test runner for the window's QA records: the station's types and resources
// as tst_stationqml has them, plus `records`, which runs qarecords.
#include "qmltestsupport.h"
#include "stationapp.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class RecordsProgram : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // qarecords with these arguments, in the test's environment; its standard output.
    Q_INVOKABLE QString run(const QStringList &arguments)
    {
        QProcess process;
        process.start(qEnvironmentVariable("QARECORDS"), arguments);
        if (!process.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A folder and its parents, for a records folder laid out by hand.
    Q_INVOKABLE bool makeFolder(const QString &path) { return QDir().mkpath(path); }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        QmlTestSupport::useFakePrograms();
    }

public slots:
    void applicationAvailable()
    {
        configureStationApplication(*qGuiApp, QFont(QStringLiteral("_Air Zepra"), 12));
        registerStationTypes();
        support = new QmlTestSupport(this);
        records = new RecordsProgram(this);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerStationImageProviders(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), support);
        engine->rootContext()->setContextProperty(QStringLiteral("records"), records);
    }

private:
    QmlTestSupport *support = nullptr;
    RecordsProgram *records = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(recordsqml, Setup)

#include "recordsqml.moc"
