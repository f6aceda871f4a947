// Application names, font, settings format and the application fonts.
#include "stationapp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSettings>
#include <QtTest>

class TestConfigure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesAndVersion();
    void applicationFont();
    void settingsDefaultToIni();
    void applicationFontsAreAdded_data();
    void applicationFontsAreAdded();
    void fontResources();
};

void TestConfigure::initTestCase()
{
    configureStationApplication(*qGuiApp, QFont(QStringLiteral("_Air Zepra"), 12));
}

void TestConfigure::namesAndVersion()
{
    QCOMPARE(QGuiApplication::organizationName(), QStringLiteral("Quenlar"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("QLMachineQA"));
    QCOMPARE(QGuiApplication::applicationVersion(), QStringLiteral("3.0.5.5"));
    QVERIFY(!QGuiApplication::windowIcon().isNull());
}

void TestConfigure::applicationFont()
{
    const QFont font = QGuiApplication::font();
    QCOMPARE(font.family(), QStringLiteral("_Air Zepra"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), int(QFont::Normal));
    // The face behind the family is really the renamed Arimo from the resources.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("_Air Zepra"));
}

void TestConfigure::settingsDefaultToIni()
{
    QSettings settings;
    QCOMPARE(settings.format(), QSettings::IniFormat);
    QVERIFY(settings.fileName().endsWith(QLatin1String(".ini")));
}

void TestConfigure::applicationFontsAreAdded_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("ui face") << QStringLiteral("_Air Zepra");
    QTest::newRow("dejavu") << QStringLiteral("DejaVu Sans");
    QTest::newRow("bar code") << QStringLiteral("Bar-Code 39");
}

void TestConfigure::applicationFontsAreAdded()
{
    QFETCH(QString, family);
    QVERIFY2(QFontDatabase().families().contains(family), qPrintable(family));
}

void TestConfigure::fontResources()
{
    // The first face in the start-up's list is deliberately absent.
    QVERIFY(!QFile::exists(QStringLiteral(":/Resources/Fonts/MardelQA.ttf")));
    for (const char *name : { "_AirZepra-Regular.ttf", "DejaVuSans.ttf", "BarCode39.ttf" })
        QVERIFY2(QFile::exists(QStringLiteral(":/Resources/Fonts/") + QLatin1String(name)), name);
}

QTEST_MAIN(TestConfigure)
#include "tst_configure.moc"
