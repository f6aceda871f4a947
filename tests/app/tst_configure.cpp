// Application names, font, settings format and the application fonts.
#include "stationapp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QSettings>
#include <QtTest>

// Each *_data slot supplies rows and the slot of the same name runs once per row.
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
    void uiFaceHasARealBold_data();
    void uiFaceHasARealBold();
    void fontResources();
};

void TestConfigure::initTestCase()
{
    // Runs once before any test; every other test checks what this call left on the running
    // application.
    configureStationApplication(*qGuiApp, QFont(QStringLiteral("_Air Zepra"), 12));
}

void TestConfigure::namesAndVersion()
{
    QCOMPARE(QGuiApplication::organizationName(), QStringLiteral("Quenlar"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("QLMachineQA"));
    QCOMPARE(QGuiApplication::applicationVersion(), QStringLiteral("3.0.5.5"));
    QVERIFY(!QGuiApplication::windowIcon().isNull());
}

// The QFont holds what was requested; QFontInfo reports what is actually drawn, which differs when
// the family falls back to another face.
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
    // A default-constructed QSettings takes the default format set at configuration, so this shows
    // the station's setting rather than the platform's.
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
    // QFontDatabase reads the families registered at this moment, so this passes only if
    // configuration added each face.
    QVERIFY2(QFontDatabase().families().contains(family), qPrintable(family));
}

// The weight class (OS/2 table) of the face file that draws a font: 400 regular, 700 bold.
static int drawnWeightClass(const QFont &font)
{
    // Bytes 4 and 5 of the OS/2 table hold the weight class, high byte first: bytes 0x02, 0xBC
    // give 700. With no table, or one under 6 bytes, the result is -1, which matches no row.
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() < 6)
        return -1;
    return (quint8(os2.at(4)) << 8) | quint8(os2.at(5));
}

void TestConfigure::uiFaceHasARealBold_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("weightClass");
    // The heavier requested weights further down are expected to draw from the same 700 face file.
    QTest::newRow("normal") << int(QFont::Normal) << 400;
    QTest::newRow("bold") << int(QFont::Bold) << 700;
    // The darkness label's giant word.
    QTest::newRow("extra bold") << int(QFont::ExtraBold) << 700;
    QTest::newRow("black") << int(QFont::Black) << 700;
}

void TestConfigure::uiFaceHasARealBold()
{
    QFETCH(int, weight);
    QFETCH(int, weightClass);
    const QString family = QStringLiteral("_Air Zepra");
    // A "Bold" style proves a separate bold face was registered for the family.
    QVERIFY(QFontDatabase().styles(family).contains(QStringLiteral("Bold")));
    QFont font(family, 12, weight);
    QCOMPARE(QFontInfo(font).family(), family);
    // A bold face file, not the regular one emboldened by the renderer.
    QCOMPARE(drawnWeightClass(font), weightClass);
}

void TestConfigure::fontResources()
{
    // The first face in the start-up's list is deliberately absent.
    QVERIFY(!QFile::exists(QStringLiteral(":/Resources/Fonts/MardelQA.ttf")));
    // Each face the family and the other tests rely on must be present in the resources.
    for (const char *name : { "_AirZepra-Regular.ttf", "_AirZepra-Bold.ttf", "DejaVuSans.ttf", "BarCode39.ttf" })
        QVERIFY2(QFile::exists(QStringLiteral(":/Resources/Fonts/") + QLatin1String(name)), name);
}

// QTEST_MAIN builds the application object before initTestCase, which qGuiApp needs.
QTEST_MAIN(TestConfigure)
#include "tst_configure.moc"
