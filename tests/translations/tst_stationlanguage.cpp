// The station's language: which one a request, the kept choice and the locale give, and
// what installing it changes (texts of QML, JavaScript and C++, Qt's dialog buttons, the
// default locale, the Chinese faces, a window's texts on a change).
#include "stationlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Translators, the default locale and the settings file persist between test functions and rows
// unless init or a test resets them.
class TestStationLanguage : public QObject
{
    Q_OBJECT

    const QStringList translated { QStringLiteral("es"), QStringLiteral("zh_CN") };

    // Also removes the kept choice, so a value stored by an earlier row cannot decide the next
    // one.
    static void clearEnvironment()
    {
        for (const char *name : { "QL_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            qunsetenv(name);
        QSettings().remove(QStringLiteral("language"));
    }

private slots:
    void initTestCase()
    {
        // These names and the INI path set where QSettings() keeps the language: an INI file under
        // the temporary directory, not the user's own settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Quenlar"));
        QCoreApplication::setApplicationName(QStringLiteral("QLMachineQA"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::tempPath());
    }

    void init() { clearEnvironment(); }

    // Encoding, modifier and a dash separator are ignored, and zh, zh_CN and zh_SG all give zh_CN.
    // zh_TW, fr and xx fall back to English with the unknown flag. C, POSIX and empty give an
    // empty string without the flag.
    void match_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("code") << "es" << "es" << false;
        QTest::newRow("locale name") << "es_MX.UTF-8" << "es" << false;
        QTest::newRow("dash") << "es-AR" << "es" << false;
        QTest::newRow("chinese code") << "zh_CN" << "zh_CN" << false;
        QTest::newRow("chinese locale") << "zh_CN.UTF-8" << "zh_CN" << false;
        QTest::newRow("chinese, no country") << "zh" << "zh_CN" << false;
        QTest::newRow("singapore") << "zh_SG.UTF-8" << "zh_CN" << false;
        QTest::newRow("traditional script") << "zh_TW.UTF-8" << "en" << true;
        QTest::newRow("english") << "en_US.UTF-8" << "en" << false;
        QTest::newRow("modifier") << "es_ES@euro" << "es" << false;
        QTest::newRow("C locale") << "C" << "" << false;
        QTest::newRow("C.UTF-8") << "C.UTF-8" << "" << false;
        QTest::newRow("POSIX") << "POSIX" << "" << false;
        QTest::newRow("nothing") << "" << "" << false;
        QTest::newRow("french") << "fr_FR.UTF-8" << "en" << true;
        QTest::newRow("unknown code") << "xx" << "en" << true;
    }

    void match()
    {
        QFETCH(QString, request);
        QFETCH(QString, language);
        QFETCH(bool, unknown);
        // Set opposite to the expected flag so that the check below proves match wrote it.
        bool isUnknown = !unknown;
        QCOMPARE(StationLanguage::match(request, translated, &isUnknown), language);
        QCOMPARE(isUnknown, unknown);
    }

    // QL_LANGUAGE, then the desktop settings' kept choice, then the locale (LC_ALL before
    // LC_MESSAGES before LANG); a language without a translation is English, said once.
    void startLanguage_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("logged");
        // An empty variable, kept choice or locale list leaves that source unset, since init
        // cleared them; each row adds only what it names.
        QTest::newRow("nothing") << "" << "" << QStringList() << "en" << "";
        QTest::newRow("LANG") << "" << "" << QStringList { "LANG=es_ES.UTF-8" } << "es" << "";
        QTest::newRow("LC_MESSAGES over LANG") << "" << "" << QStringList { "LANG=es_ES.UTF-8", "LC_MESSAGES=zh_CN.UTF-8" }
                                          << "zh_CN" << "";
        QTest::newRow("LC_ALL over LC_MESSAGES") << "" << "" << QStringList { "LC_MESSAGES=es_ES.UTF-8", "LC_ALL=en_GB.UTF-8" }
                                            << "en" << "";
        // A C locale is no request at all, so it falls through to English without the warning an
        // untranslated language gives.
        QTest::newRow("C locale") << "" << "" << QStringList { "LANG=C.UTF-8" } << "en" << "";
        QTest::newRow("kept over locale") << "" << "zh_CN" << QStringList { "LANG=es_ES.UTF-8" } << "zh_CN" << "";
        QTest::newRow("variable over kept") << "es" << "zh_CN" << QStringList() << "es" << "";
        QTest::newRow("variable english") << "en" << "" << QStringList { "LANG=es_ES.UTF-8" } << "en" << "";
        QTest::newRow("unknown variable") << "fr" << "" << QStringList { "LANG=es_ES.UTF-8" } << "en"
                                      << "No translation for the language \"fr\": English is used.";
        // The warning quotes the request as it was found, with country and encoding, not a
        // shortened code.
        QTest::newRow("unknown locale") << "" << "" << QStringList { "LANG=de_DE.UTF-8" } << "en"
                                    << "No translation for the language \"de_DE.UTF-8\": English is used.";
    }

    void startLanguage()
    {
        QFETCH(QString, variable);
        QFETCH(QString, kept);
        QFETCH(QStringList, locale);
        QFETCH(QString, language);
        QFETCH(QString, logged);
        if (!variable.isEmpty())
            qputenv("QL_LANGUAGE", variable.toUtf8());
        if (!kept.isEmpty())
            QSettings().setValue(QStringLiteral("language"), kept);
        // Each NAME=value entry is split at its first '='.
        for (const QString &assignment : locale)
            qputenv(assignment.section(QLatin1Char('='), 0, 0).toLatin1(), assignment.section(QLatin1Char('='), 1).toUtf8());
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        // A new StationLanguage is built per row, so startLanguage reads the environment and
        // settings as this row left them.
        QCOMPARE(StationLanguage(QStringLiteral("qastation"), translated).startLanguage(), language);
    }

    // What the operator reads after a language is installed, from each kind of source:
    // QML, JavaScript (a plural), C++ (a message with an argument) and Qt's dialog buttons.
    void apply_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("expected");
        // localeName is what QLocale() must report after apply; English becomes en_US.
        QTest::newRow("es") << "es" << "es_ES" << QStringList { "FIJAR", "Prueba superada en 2 unidades.",
            "La etiqueta VKQM1 coincide con esta impresora.", "Aceptar" };
        QTest::newRow("zh_CN") << "zh_CN" << "zh_CN" << QStringList { "设置", "2 个 U 盘测试通过。",
            "标签 VKQM1 与本打印机一致。", "确定" };
        // English keeps its texts, with the plural forms it had before.
        QTest::newRow("en") << "en" << "en_US" << QStringList { "SET", "Test passed for 2 drives.",
            "Label VKQM1 matches this printer.", "OK" };
    }

    void apply()
    {
        QFETCH(QString, language);
        QFETCH(QString, localeName);
        QFETCH(QStringList, expected);
        // apply installs translators and sets the default locale for the whole process, so each
        // row changes the state the next row starts from.
        StationLanguage station(QStringLiteral("qastation"), translated);
        station.apply(language);
        QCOMPARE(station.language(), language);
        QCOMPARE(QLocale().name(), localeName);
        // Contexts, source texts and the disambiguation on SET must match the translation files
        // exactly; otherwise translate returns the English source.
        const QStringList texts {
            QCoreApplication::translate("OffsetValueSetter", "SET", "send the value to the printer"),
            QCoreApplication::translate("PageRules", "Test passed for %n drive(s).", nullptr, 2),
            QCoreApplication::translate("LabelScanCheck", "Label %1 matches this printer.").arg(QStringLiteral("VKQM1")),
            QCoreApplication::translate("QPlatformTheme", "OK") };
        QCOMPARE(texts, expected);
        // For Chinese, the interface font must list a Noto CJK face among its substitutes; the
        // other rows do not check this.
        if (language == QLatin1String("zh_CN"))
            QVERIFY(QFont::substitutes(QStringLiteral("_Air Zepra")).contains(QStringLiteral("Noto Sans CJK SC"), Qt::CaseInsensitive));
        // n = 1 picks the singular form where the translation has one; for English the expected
        // text is the source with %n filled in.
        QCOMPARE(QCoreApplication::translate("PageRules", "Test passed for %n drive(s).", nullptr, 1),
                 language == QLatin1String("es") ? QStringLiteral("Prueba superada en 1 unidad.")
                 : language == QLatin1String("en") ? QStringLiteral("Test passed for 1 drives.")
                                                   : QStringLiteral("1 个 U 盘测试通过。"));
    }

    // A choice in the settings: kept for the next start, and the window's texts follow at once.
    void chooseKeepsAndRetranslates()
    {
        QQmlEngine engine;
        StationLanguage station(QStringLiteral("qastation"), translated);
        // Giving the station the engine lets choose make that engine retranslate its bindings,
        // which the check after choose relies on.
        station.setEngine(&engine);
        station.apply(QStringLiteral("en"));
        QQmlComponent component(&engine);
        // The URL's file name, PageRules.qml, makes qsTr look the text up in the PageRules
        // context.
        component.setData("import QtQuick 2.12\nQtObject { property string text: qsTr(\"Tests Passed\") }",
                          QUrl(QStringLiteral("qrc:/somewhere/PageRules.qml")));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("text").toString(), QStringLiteral("Tests Passed"));

        QSignalSpy changed(&station, &StationLanguage::languageChanged);
        // choose applies the language, stores it under language in the settings and emits
        // languageChanged exactly once.
        station.choose(QStringLiteral("zh_CN"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(object->property("text").toString(), QStringLiteral("测试通过"));
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("zh_CN"));
        // A fresh instance reads the stored choice, showing it survives a new start.
        QCOMPARE(StationLanguage(QStringLiteral("qastation"), translated).startLanguage(), QStringLiteral("zh_CN"));

        // Something that is no language changes nothing.
        station.choose(QStringLiteral("klingon"));
        QCOMPARE(station.language(), QStringLiteral("zh_CN"));
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("zh_CN"));
        // Returns the process to English so the translators installed here do not carry into the
        // next test.
        station.apply(QStringLiteral("en"));
    }

    // The choice offers each language under its own name, never the test-only one.
    void languagesNamedInTheirOwnLanguage()
    {
        // languages() returns a list of maps; only their name entries are compared, in order, with
        // English first.
        StationLanguage station(QStringLiteral("qastation"), translated + QStringList { QStringLiteral("pseudo") });
        QStringList names;
        for (const QVariant &entry : station.languages())
            names << entry.toMap().value(QStringLiteral("name")).toString();
        QCOMPARE(names, (QStringList { "English", "Español", "简体中文" }));
    }
};

QTEST_MAIN(TestStationLanguage)
#include "tst_stationlanguage.moc"
