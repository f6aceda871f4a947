// Quick test runner for the station's QML: the same types, fonts and resources as
// the program, the fakes of the outside programs first on PATH, and `testSupport`.
#include "keypadpolicy.h"
#include "qmltestsupport.h"
#include "stationapp.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        QmlTestSupport::useFakePrograms();
        // As the program does, before the application exists (QL_KEYPAD: off in most tests).
        KeypadPolicy::selectInputMethod();
    }

public slots:
    void applicationAvailable()
    {
        configureStationApplication(*qGuiApp, QFont(QStringLiteral("_Air Zepra"), 12));
        registerStationTypes();
        support = new QmlTestSupport(this);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerStationImageProviders(*engine);
        // English unless a test asks for a language (the machine's locale plays no part).
        if (qEnvironmentVariableIsEmpty("QL_LANGUAGE"))
            qputenv("QL_LANGUAGE", "en");
        installStationLanguage(*engine, this);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), support);
    }

private:
    QmlTestSupport *support = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(stationqml, Setup)

#include "tst_stationqml.moc"
