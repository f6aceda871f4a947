// Quick test runner for librariesqml.QLComponents. It hands the platform flags
// that the CTest case expects (QA_EXPECT_*) to the QML tests as `expectedPlatform`.
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QVariantMap expected;
        if (qEnvironmentVariableIsSet("QA_EXPECT_EMBEDDED"))
            expected.insert(QStringLiteral("isEmbedded"), qEnvironmentVariable("QA_EXPECT_EMBEDDED") == QLatin1String("1"));
        if (qEnvironmentVariableIsSet("QA_EXPECT_MODEL"))
            expected.insert(QStringLiteral("model"), qEnvironmentVariable("QA_EXPECT_MODEL"));
        engine->rootContext()->setContextProperty(QStringLiteral("expectedPlatform"), expected);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qlcomponents, Setup)

#include "tst_qlcomponents.moc"
