// The gauges' image provider: SVG text in the URL path, drawn at the requested size.
#include "svgtextimageprovider.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

class TestSvgTextImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void draws_data();
    void draws();
    void notSvgGivesNoImage();
};

// A 100×50 document: the CSS class fills a 50×50 red square on the left half, and the right half
// stays empty.
static const char square[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 50\" width=\"100\" height=\"50\">"
    "<style type=\"text/css\">.a{fill:#ff0000;}</style>"
    "<rect class=\"a\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/></svg>";

void TestSvgTextImageProvider::draws_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    const QString text = QString::fromLatin1(square);
    // What the engine hands over for "image://svgtext/" + encodeURIComponent(text):
    // the path half-decoded, with '#' still escaped.
    const QString engineId = QUrl(QStringLiteral("image://svgtext/")
        + QString::fromLatin1(QUrl::toPercentEncoding(text)))
        .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    // '#' from "#ff0000" must still be escaped as "%23", so the provider has to decode it itself.
    QVERIFY(engineId.contains(QLatin1String("%23")));
    QTest::newRow("both sides") << engineId << QSize(60, 40) << QSize(60, 40);
    // The 2:1 aspect ratio fills the missing side: width 200 gives height 100, and height 25 gives
    // width 50; an invalid QSize gives the document's own 100×50.
    QTest::newRow("width only") << engineId << QSize(200, 0) << QSize(200, 100);
    QTest::newRow("height only") << engineId << QSize(0, 25) << QSize(50, 25);
    QTest::newRow("document size") << engineId << QSize() << QSize(100, 50);
}

void TestSvgTextImageProvider::draws()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    SvgTextImageProvider provider;
    QSize size;
    // The size out-parameter must report the drawn size as well.
    const QImage image = provider.requestImage(id, &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
    // The left half is the red square, the right half stays transparent.
    QCOMPARE(image.pixelColor(expected.width() / 4, expected.height() / 2), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(expected.width() * 3 / 4, expected.height() / 2).alpha(), 0);
}

void TestSvgTextImageProvider::notSvgGivesNoImage()
{
    SvgTextImageProvider provider;
    // Preset to an odd value to show a failed request leaves it untouched.
    QSize size(-1, -1);
    // The decoded id, "not a document", is not SVG, so the provider returns a null image.
    QVERIFY(provider.requestImage(QStringLiteral("not%20a%20document"), &size, QSize(10, 10)).isNull());
    QCOMPARE(size, QSize(-1, -1));
}

QTEST_MAIN(TestSvgTextImageProvider)

#include "tst_svgtextimageprovider.moc"
