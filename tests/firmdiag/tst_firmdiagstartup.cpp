// firmdiag's start-up: the application identity, and exit status -1 when the root fails.
#include "firmdiagapp.h"

#include <QtTest>

class TestFirmDiagStartup : public QObject
{
    Q_OBJECT
private slots:
    void rootFailureExitsMinusOne();
};

// runFirmDiag gets a root that does not exist and must return -1; the identity is read after it
// returns, so it is set before the load fails.
void TestFirmDiagStartup::rootFailureExitsMinusOne()
{
    int argc = 1;
    char name[] = "firmdiag";
    char *argv[] = {name, nullptr};
    QCOMPARE(runFirmDiag(argc, argv, QUrl(QStringLiteral("qrc:/no-such-root.qml"))), -1);
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Quenlar"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("DaduvozoRuderevivir"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.0.5.5"));
}

// No application here, since runFirmDiag makes its own.
QTEST_APPLESS_MAIN(TestFirmDiagStartup)
#include "tst_firmdiagstartup.moc"
