// The generated "Bar-Code 39" face prints bars that a reader decodes.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestBarcodeFont : public QObject
{
    Q_OBJECT
private slots:
    void readerDecodesPrintedText_data();
    void readerDecodesPrintedText();
};

void TestBarcodeFont::readerDecodesPrintedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << QStringLiteral("12345");
    QTest::newRow("serial number") << QStringLiteral("VKQM-0042.A");
}

void TestBarcodeFont::readerDecodesPrintedText()
{
    QFETCH(QString, text);
    // QFAIL rather than QSKIP, so a missing reader cannot pass unnoticed.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QFAIL("zbarimg (zbar-tools) is not installed");

    // The font path comes from the BARCODE_FONT macro, set at build time.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(BARCODE_FONT));
    QVERIFY(id >= 0);
    // The file must offer exactly this one family.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList { QStringLiteral("Bar-Code 39") });

    QFont font(QStringLiteral("Bar-Code 39"));
    font.setPixelSize(80);
    // Wide enough for the longest row's bars at 80 px.
    QImage image(1400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Start and stop characters around the text, a white margin around the bars.
        painter.drawText(QPoint(60, 140), QLatin1Char('*') + text + QLatin1Char('*'));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    QVERIFY(image.save(file));

    QProcess reader;
    // --raw prints only the decoded data, and -Scode39.enable turns Code 39 decoding on.
    reader.start(QStringLiteral("zbarimg"), { QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                              QStringLiteral("-Scode39.enable"), file });
    QVERIFY(reader.waitForFinished(30000));
    // trimmed drops the newline zbarimg ends its output with.
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), text);
}

QTEST_MAIN(TestBarcodeFont)
#include "tst_barcodefont.moc"
