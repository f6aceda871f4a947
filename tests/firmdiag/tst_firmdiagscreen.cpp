// Qt Quick Test of the firmdiag screen: the real main.qml, its controller reading a
// pseudo-terminal that the test writes firmware text into.
#include "pty.h"
#include "firmdiaglanguage.h"
#include "firmdiagapp.h"
#include "firmdiagkeypad.h"
#include "testcontroller.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

namespace {
TestPty *firmwarePty = nullptr;
}

// Created by main.qml in place of the controller on /dev/ttyRPMSG32.
class PtyController : public TestController
{
    Q_OBJECT
public:
    explicit PtyController(QObject *parent = nullptr)
        : TestController(firmwarePty->path(), parent)
    {
    }
};

// The firmware side, for the QML tests.
class Firmware : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool write(const QString &text) { return firmwarePty->write(text.toUtf8()); }
    // What a saved log holds.
    Q_INVOKABLE QString readFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
    }
};

class Setup : public QObject
{
    Q_OBJECT
public:
    // As the program does, before the application exists (QL_KEYPAD: off but in the
    // keypad's run).
    Setup() { FIRMDiagKeypad::selectInputMethod(); }

public slots:
    void applicationAvailable()
    {
        firmwarePty = new TestPty;
        // "Save Log" writes here: the test's private /media holds no drive.
        qputenv("QL_FIRMDIAG_LOG_DIR", QFile::encodeName(QDir::tempPath() + QStringLiteral("/firmdiag-logs")));
        qmlRegisterType<PtyController>("qml.firmwarediag", 1, 0, "FIRMDiagController");
        registerFirmDiagScreenTypes();
        // English (with its plural forms) unless a test asks for a language.
        if (qEnvironmentVariableIsEmpty("QL_LANGUAGE"))
            qputenv("QL_LANGUAGE", "en");
        installFirmDiagLanguage();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("firmware"), &m_firmware);
        engine->rootContext()->setContextProperty(QStringLiteral("logFolder"), qEnvironmentVariable("QL_FIRMDIAG_LOG_DIR"));
    }
    void cleanupTestCase()
    {
        delete firmwarePty;
        firmwarePty = nullptr;
    }

private:
    Firmware m_firmware;
};

QUICK_TEST_MAIN_WITH_SETUP(firmdiagscreen, Setup)
#include "tst_firmdiagscreen.moc"
