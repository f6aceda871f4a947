// firmdiag's language: the same rule as the station's (QL_LANGUAGE, then the locale), its
// own translations from its resources.
#include "firmdiaglanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtTest>

// Tests share one process, so translators installed by one row stay in place for the rows after
// it.
class TestFirmDiagLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts with none of the four variables set, so the environment of the machine
    // running the tests cannot pick the language.
    void init()
    {
        for (const char *name : { "QL_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            qunsetenv(name);
    }

    // The function is given es and zh_CN as the translated languages. An untranslated language
    // gives English with the unknown flag set. C and empty requests give an empty result without
    // the flag.
    void languageFor_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("code") << "es" << "es" << false;
        QTest::newRow("locale name") << "es_CL.UTF-8" << "es" << false;
        QTest::newRow("chinese") << "zh_CN.UTF-8" << "zh_CN" << false;
        QTest::newRow("traditional script") << "zh_HK" << "en" << true;
        QTest::newRow("english") << "en_GB" << "en" << false;
        QTest::newRow("C locale") << "C.UTF-8" << "" << false;
        QTest::newRow("nothing") << "" << "" << false;
        QTest::newRow("french") << "fr" << "en" << true;
    }

    void languageFor()
    {
        QFETCH(QString, request);
        QFETCH(QString, language);
        QFETCH(bool, unknown);
        // Starting the flag at the opposite of the expected value makes the comparison below fail
        // unless the function writes it.
        bool isUnknown = !unknown;
        QCOMPARE(firmDiagLanguageFor(request, { QStringLiteral("es"), QStringLiteral("zh_CN") }, &isUnknown), language);
        QCOMPARE(isUnknown, unknown);
    }

    // Installed in order; each later translator comes first, as a new start would have it.
    void install_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("logged");
        QTest::newRow("english by default") << QStringList() << "en" << "1 line" << "";
        QTest::newRow("locale") << QStringList { "LANG=es_ES.UTF-8" } << "es" << "1 línea" << "";
        QTest::newRow("variable over locale") << QStringList { "LANG=es_ES.UTF-8", "QL_LANGUAGE=zh_CN" } << "zh_CN"
                                          << "1 行" << "";
        QTest::newRow("unknown") << QStringList { "QL_LANGUAGE=de" } << "en" << "1 line"
                             << "No translation for the language \"de\": English is used.";
    }

    void install()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        QFETCH(QString, lines);
        QFETCH(QString, logged);
        // section splits each NAME=value at its first '=', and everything after that '=' becomes
        // the value.
        for (const QString &assignment : environment)
            qputenv(assignment.section(QLatin1Char('='), 0, 0).toLatin1(), assignment.section(QLatin1Char('='), 1).toUtf8());
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        QCOMPARE(installFirmDiagLanguage(), language);
        // One singular plural form shows which translator answers the FIRMDiagLogSaver context
        // after the install.
        QCOMPARE(QCoreApplication::translate("FIRMDiagLogSaver", "%n line(s)", nullptr, 1), lines);
        // Only the language part is compared, because the default locale name carries a country
        // the row does not fix.
        QCOMPARE(QLocale().name().left(2), language.left(2));
    }
};

QTEST_MAIN(TestFirmDiagLanguage)
#include "tst_firmdiaglanguage.moc"
