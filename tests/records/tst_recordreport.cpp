// qarecords import and report on the station's database: refusals by place,
// known records skipped, USB copies, every figure of the JSON report against the
// figures computed in the test, and an HTML page that holds its charts and loads
// nothing from anywhere.
#include "recordstestsupport.h"
#include "reportfixture.h"

#include "recordfields.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace RecordsTest;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray jsonLinesOf(const QList<QJsonObject> &records)
{
    QByteArray out;
    for (const QJsonObject &record : records)
        out += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return out;
}

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestRecordReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void importRefusesByPlace();
    void importSkipsKnownRecords();
    void importUsbCopies();
    void reportFigures_data();
    void reportFigures();
    void reportPage();
    void reportCommandLine_data();
    void reportCommandLine();
    void longReportSaysWhatItDoes();
    void syncWithoutServerSaysOnlyThat();
    void boxNamesAreThePages();

private:
    QString path(const QString &name) const { return QDir::tempPath() + "/" + name; }
    void importFixture();
};

void TestRecordReport::init()
{
    QDir(path("store")).removeRecursively();
    qputenv("QL_RECORDS_DIR", QFile::encodeName(path("store")));
    qunsetenv("QL_RECORDS_SERVER");
}

void TestRecordReport::importFixture()
{
    writeFile(path("fixture.jsonl"), jsonLinesOf(ReportFixture::records()));
    const Run run = qarecords({"import", path("fixture.jsonl")});
    QCOMPARE(run.exitCode, 0);
}

void TestRecordReport::importRefusesByPlace()
{
    const QList<QJsonObject> good = ReportFixture::records().mid(0, 3);
    auto changed = [&](const char *field, const QJsonValue &value) {
        QJsonObject r = good[0];
        r["uid"] = QStringLiteral("bad-%1").arg(field);
        if (value.isUndefined())
            r.remove(field);
        else
            r[field] = value;
        return QJsonDocument(r).toJson(QJsonDocument::Compact);
    };
    QJsonObject noSerial = good[0];
    noSerial["uid"] = "bad-serial";
    noSerial["printer"] = QJsonObject{{"printerType", "QuillonMax"}};
    // line: what it holds, why it is refused
    const QList<QPair<QByteArray, QString>> bad = {
        {"{\"uid\": \"cut-short\", ", "not JSON (unterminated object at byte 21)"},
        {"[1, 2]", "not a record (JSON, but not an object)"},
        {changed("uid", QJsonValue::Undefined), "no uid"},
        {changed("kind", "repair"), "unknown kind \"repair\""},
        {changed("recordedAt", "2026-11-02T09:00:00.000+01:00"),
         "the time \"2026-11-02T09:00:00.000+01:00\" is not a UTC time"},
        {changed("recordedAt", "2026-11-02 09:00"), "the time \"2026-11-02 09:00\" is not a UTC time"},
        {changed("printer", QJsonValue::Undefined), "no printer"},
        {QJsonDocument(noSerial).toJson(QJsonDocument::Compact), "no serial number"},
    };
    QByteArray file = jsonLinesOf({good[0]});
    QStringList expected;
    int line = 1;
    for (const auto &entry : bad) {
        file += entry.first + "\n";
        expected << QStringLiteral("%1:%2: %3").arg(path("mixed.jsonl")).arg(++line).arg(entry.second);
        if (line == 4) { // blank lines and CR LF are not records, and not refused
            file += "\r\n" + jsonLinesOf({good[1]}).replace("\n", "\r\n");
            line += 2;
        }
    }
    file += jsonLinesOf({good[2]});
    writeFile(path("mixed.jsonl"), file);

    const Run run = qarecords({"import", path("mixed.jsonl")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err), expected);
    QCOMPARE(run.out, QByteArray("Added 3 record(s), skipped 0 already in " + QFile::encodeName(path("store"))
                                 + "/qarecords.sqlite, refused 8.\n"));
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out), good);

    const Run missing = qarecords({"import", path("nothing-here.jsonl")});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(lines(missing.err), QStringList{path("nothing-here.jsonl") + ": cannot be read: No such file or directory"});
}

void TestRecordReport::importSkipsKnownRecords()
{
    QList<QJsonObject> records = ReportFixture::records();
    // A time in another UTC form is stored in the station's form.
    records[0]["recordedAt"] = "2026-11-01T09:17:00+00:00";
    writeFile(path("all.jsonl"), jsonLinesOf(records) + jsonLinesOf(records.mid(5, 2)));
    const Run first = qarecords({"import", path("all.jsonl")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.startsWith("Added 45 record(s), skipped 2 already in "), first.out);
    QCOMPARE(first.err, QByteArray());
    const Run again = qarecords({"import", path("all.jsonl"), path("all.jsonl")});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.startsWith("Added 0 record(s), skipped 94 already in "), again.out);
    const QList<QJsonObject> stored = jsonLines(qarecords({"export", "--jsonl"}).out);
    QCOMPARE(stored.size(), 45);
    QCOMPARE(stored[0]["recordedAt"].toString(), QStringLiteral("2026-11-01T09:17:00.000Z"));
    QCOMPARE(stored[1], records[1]);
}

void TestRecordReport::importUsbCopies()
{
    // A drive's QA folder as the station leaves it: one indented record per copy,
    // beside the drive test's own file.
    const QString folder = path("sda1-VEVE/QA");
    QVERIFY(QDir().mkpath(folder));
    const QList<QJsonObject> records = ReportFixture::records().mid(0, 4);
    for (const QJsonObject &record : records)
        writeFile(folder + "/" + ReportFixture::serialOf(record) + "_20261101T090000Z.json",
                  QJsonDocument(record).toJson(QJsonDocument::Indented));
    writeFile(folder + "/v1.txt", "drive test\n");
    writeFile(folder + "/VKQM0_20261101T100000Z.json", "{\n    \"uid\": \"half");
    QJsonObject noTime = records[0];
    noTime["uid"] = "no-time";
    noTime.remove("recordedAt");
    writeFile(folder + "/VKQM1_20261101T100000Z.json", QJsonDocument(noTime).toJson(QJsonDocument::Indented));

    const Run run = qarecords({"import", folder});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err), (QStringList{folder + "/VKQM0_20261101T100000Z.json: not JSON (unterminated string at byte 20)",
                                          folder + "/VKQM1_20261101T100000Z.json: no time (recordedAt)"}));
    QVERIFY2(run.out.startsWith("Added 4 record(s), skipped 0 already in "), run.out);

    // One copy named on its own is read whole too.
    QJsonObject another = ReportFixture::records()[10];
    writeFile(path("copy.json"), QJsonDocument(another).toJson(QJsonDocument::Indented));
    const Run one = qarecords({"import", path("copy.json"), folder + "/" + ReportFixture::serialOf(records[0])
                                                               + "_20261101T090000Z.json"});
    QCOMPARE(one.exitCode, 0);
    QVERIFY2(one.out.startsWith("Added 1 record(s), skipped 1 already in "), one.out);
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out), records + QList<QJsonObject>{another});
}

void TestRecordReport::reportFigures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("type");
    QTest::newRow("everything") << QStringList() << QDate() << QDate() << QString();
    QTest::newRow("from a day") << QStringList{"--since", "2026-11-02"} << QDate(2026, 11, 2) << QDate() << QString();
    QTest::newRow("two days, one type") << QStringList{"--since", "2026-11-02", "--until", "2026-11-03", "--type", "ZepraMax"}
                                        << QDate(2026, 11, 2) << QDate(2026, 11, 3) << QString("ZepraMax");
    QTest::newRow("until a day") << QStringList{"--until", "2026-11-02", "--type", "QuillonMax"} << QDate()
                                 << QDate(2026, 11, 2) << QString("QuillonMax");
    QTest::newRow("nothing in range") << QStringList{"--since", "2027-01-01"} << QDate(2027, 1, 1) << QDate() << QString();
}

void TestRecordReport::reportFigures()
{
    QFETCH(QStringList, options);
    QFETCH(QDate, since);
    QFETCH(QDate, until);
    QFETCH(QString, type);
    importFixture();
    const QJsonObject expected = ReportFixture::figures(ReportFixture::records(), since, until, type);
    if (options.isEmpty()) {
        // The fixture shows what the figures are for.
        QVERIFY(expected["units"].toInt() < expected["records"].toInt());
        QVERIFY(expected["firstPassYield"].toDouble() > 0 && expected["firstPassYield"].toDouble() < 1);
        QCOMPARE(expected["unitsUnshipped"].toArray().size(), 2);
        QCOMPARE(expected["unitsShippedMoreThanOnce"].toArray().size(), 2);
        QVERIFY(expected["checklist"].toArray()[0].toObject()["failed"].toInt() > 0);
        const QJsonArray stray = expected["offsets"]["QuillonMax"]["backstop"]["outOfControl"].toArray();
        QCOMPARE(stray, QJsonArray{"VKQM24110027"});
        QCOMPARE(expected["offsets"]["MardelMax"].toObject().keys(), (QStringList{"backstop", "gapOffset"}));
        // Operators: older records and ships with nobody signed in count for no badge; a
        // station without an operators file gives no name; a renamed operator shows the latest.
        int byOperator = 0;
        for (const QJsonValue &n : expected["shipsByOperator"].toObject())
            byOperator += n.toInt();
        int ships = 0;
        for (const QJsonValue &n : expected["shipsByType"].toObject())
            ships += n.toInt();
        QVERIFY(byOperator > 0 && byOperator < ships);
        const QJsonObject yields = expected["firstPassYieldByOperator"].toObject();
        QCOMPARE(yields.keys(), (QStringList{"OP1000", "OP1001", "OP1002"}));
        QVERIFY(yields["OP1000"]["name"].isNull());
        QCOMPARE(yields["OP1002"]["name"].toString(), QStringLiteral("Operator Two"));
        QVERIFY(yields["OP1001"]["yield"].toDouble() > 0 && yields["OP1001"]["yield"].toDouble() < 1);
    }
    const Run run = qarecords(QStringList{"report"} + options + QStringList{"--json"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QJsonParseError error;
    const QJsonDocument report = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(report.isObject(), qPrintable(error.errorString()));
    QString where;
    QVERIFY2(ReportFixture::same(report.object(), expected, "figures", &where),
             qPrintable(where + "\ngot " + QJsonDocument(report.object()).toJson(QJsonDocument::Compact)
                        + "\nwanted " + QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

void TestRecordReport::reportPage()
{
    importFixture();
    const QJsonObject figures = ReportFixture::figures(ReportFixture::records(), {}, {}, {});
    int series = 0;
    for (const QJsonValue &type : figures["offsets"].toObject())
        series += type.toObject().size();
    const Run run = qarecords({"report", "--html", path("report.html")}, {{"QT_QPA_PLATFORM", QString()}, {"DISPLAY", QString()}});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QFile file(path("report.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    // Charts: ships per day, first-pass yield, the Pareto, one control chart per
    // type and offset; each a real picture.
    static const QRegularExpression image(QStringLiteral("<img alt=\"([^\"]*)\" src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\">"));
    QStringList alts;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        alts << match.captured(1);
        const QImage picture = QImage::fromData(QByteArray::fromBase64(match.captured(2).toLatin1()), "PNG");
        QVERIFY2(picture.width() >= 800 && picture.height() >= 300, qPrintable(match.captured(1)));
    }
    QCOMPARE(alts.size(), 3 + series);
    QCOMPARE(alts.mid(0, 3), (QStringList{"Ships per day and station", "First-pass yield per day", "Checklist Pareto chart"}));
    QVERIFY(alts.contains("Control chart of backstop on QuillonMax"));

    // Nothing from a network or another file: no scripts, links, frames or outside URLs.
    static const QRegularExpression outside(QStringLiteral(
        "<script|<link|<iframe|<object|<embed|@import|url\\(|(src|href|srcset|action)\\s*=\\s*\"(?!data:image/png;base64,)"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!outside.match(html).hasMatch(), qPrintable(outside.match(html).captured(0)));

    // The names the operator sees, the stray unit, record texts as text.
    for (const char *name : {"Head Offsets", "Ethernet Test", "Antenna Tune", "Alignment Complete", "Darkness Test / Head Darkness"})
        QVERIFY2(html.contains(name), name);
    // The stray unit is listed under its chart: serial number, place in ship order, value.
    QVERIFY(html.contains(QRegularExpression("<tr><td>VKQM24110027</td><td class=\"n\">\\d+</td><td class=\"n\">3420</td></tr>")));
    QVERIFY(html.contains("VKZM&lt;b&gt;&amp;13"));
    QVERIFY(!html.contains("VKZM<b>"));
    QVERIFY(html.contains(QStringLiteral("<span class=\"big\">%1</span>").arg(figures["units"].toInt())));
    // Ships and first-pass yield per operator, a row per badge.
    const QJsonObject operators = figures["firstPassYieldByOperator"].toObject();
    QVERIFY(html.contains("<summary>Ships and first-pass yield per operator (3)</summary>"));
    QVERIFY(html.contains(QStringLiteral("<tr><td>OP1002</td><td>Operator Two</td><td class=\"n\">%1</td><td class=\"n\">%2</td>")
                              .arg(figures["shipsByOperator"]["OP1002"].toInt())
                              .arg(operators["OP1002"]["units"].toInt())));
}

void TestRecordReport::reportCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"report"} << "report wants one of --json and --html FILE";
    QTest::newRow("both outputs") << QStringList{"report", "--json", "--html", "x.html"}
                                  << "report wants one of --json and --html FILE";
    QTest::newRow("bad date") << QStringList{"report", "--since", "2026-13-01", "--json"}
                              << "--since wants a date as YYYY-MM-DD, not \"2026-13-01\"";
    QTest::newRow("short date") << QStringList{"report", "--until", "2026-1-1", "--json"}
                                << "--until wants a date as YYYY-MM-DD, not \"2026-1-1\"";
    QTest::newRow("bad type") << QStringList{"report", "--type", "VKQM", "--json"}
                              << "--type is QuillonMax, ZepraMax or MardelMax, not \"VKQM\"";
    QTest::newRow("backwards") << QStringList{"report", "--since", "2026-11-03", "--until", "2026-11-02", "--json"}
                               << "--since is after --until";
    QTest::newRow("missing value") << QStringList{"report", "--json", "--type"} << "--type needs a value";
    QTest::newRow("import nothing") << QStringList{"import"} << "import needs a file or folder";
}

void TestRecordReport::reportCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = qarecords(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(lines(run.err).value(0), "qarecords: " + message);
    QVERIFY(!QFile::exists(path("store/qarecords.sqlite")));
}

void TestRecordReport::longReportSaysWhatItDoes()
{
    importFixture();
    // Quiet for as long as QARECORDS_QUIET_MS; then the step under way.
    const Run run = qarecords({"report", "--json"}, {{"QARECORDS_QUIET_MS", "0"}});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(lines(run.err).value(0).startsWith("qarecords: selecting the records in range ("), run.err);
    QVERIFY(QJsonDocument::fromJson(run.out).isObject());
}

void TestRecordReport::syncWithoutServerSaysOnlyThat()
{
    importFixture();
    const Run run = qarecords({"sync"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("qarecords: no records server is configured (QL_RECORDS_SERVER)\n"));
}

void TestRecordReport::boxNamesAreThePages()
{
    // Every box of the QA pages, by id, with the text on it.
    const QString pages = qEnvironmentVariable("QA_SOURCE_DIR") + "/qastation/Qml/Pages/";
    static const QRegularExpression box(QStringLiteral(
        "TestCompleteCheckbox\\s*\\{[^}]*?id:\\s*(\\w+)[^}]*?buttonText:\\s*\"([^\"]+)\""));
    // The QuillonMax page keeps its checklist grid in a section file of its own.
    const QList<QPair<QString, QStringList>> files = {{"PageMain.qml", {"QuillonMax"}},
                                                      {"sections/ChecklistSection.qml", {"QuillonMax"}},
                                                      {"PageZepraMardel.qml", {"ZepraMax", "MardelMax"}}};
    int seen = 0;
    for (const auto &page : files) {
        QFile file(pages + page.first);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString qml = QString::fromUtf8(file.readAll());
        for (auto it = box.globalMatch(qml); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            for (const QString &type : page.second)
                QCOMPARE(RecordFields::checklistName(match.captured(1), type), match.captured(2));
            ++seen;
        }
    }
    QCOMPARE(seen, RecordFields::checklist().size() + 3); // the shared ids once per page
}

QTEST_GUILESS_MAIN(TestRecordReport)
#include "tst_recordreport.moc"
