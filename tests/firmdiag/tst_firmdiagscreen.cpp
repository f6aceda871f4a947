// Qt Quick Test of the firmdiag screen: the real main.qml, its controller reading a
// pseudo-terminal that the test writes firmware text into.
#include "pty.h"
#include "firmdiagapp.h"
#include "testcontroller.h"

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
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        firmwarePty = new TestPty;
        qmlRegisterType<PtyController>("qml.firmwarediag", 1, 0, "FIRMDiagController");
        registerFirmDiagScreenTypes();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("firmware"), &m_firmware);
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
