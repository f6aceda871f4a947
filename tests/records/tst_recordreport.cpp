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
#include <QLocalServer>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace RecordsTest;

namespace {

// Writes the bytes to `path`, replacing any earlier content. If the file cannot be opened,
// QVERIFY2 fails the running test and shows the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Writes one compact JSON object per line, each ending in a newline, which is the form the import
// reads line by line. An empty list gives empty bytes.
QByteArray jsonLinesOf(const QList<QJsonObject> &records)
{
    QByteArray out;
    for (const QJsonObject &record : records)
        out += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return out;
}

// Blank lines are dropped, so a trailing newline adds no element and empty output compares equal
// to an empty QStringList.
QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}

// qarecords with `input` on its standard input and its output into `outputFile` (else read back).
Run qarecordsWith(const QStringList &arguments, const QByteArray &input, const QString &outputFile = QString())
{
    // Unlike the qarecords helper used elsewhere, this one writes `input` to the program's
    // standard input and can send standard output to a file such as /dev/full. When a file is
    // given, run.out comes back empty.
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(qEnvironmentVariable("QARECORDS"), arguments);
    Run run;
    // If the program does not start, or does not finish normally within 30 seconds, the Run goes
    // back as it was constructed, so the caller's checks of the exit code and output fail.
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Closing the write channel gives the program end of input. Without it, an import reading "-"
    // would wait for more lines until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A record of the fixture with `change` made to it, as one JSON line.
QByteArray changed(int index, const std::function<void(QJsonObject &)> &change)
{
    // Copies record `index` of the fixture, lets `change` edit the copy and returns it as one
    // compact line with no newline; callers append "\n" themselves.
    QJsonObject record = ReportFixture::records()[index];
    change(record);
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

} // namespace

// Every slot starts from an empty store under the temp folder, prepared by init(). Each
// data-driven slot is paired with a _data slot that supplies its rows.
class TestRecordReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void importRefusesByPlace();
    void importSkipsKnownRecords();
    void importUsbCopies();
    void importKeepsContentInAnyForm();
    void reportFigures_data();
    void reportFigures();
    void reportPage();
    void reportCommandLine_data();
    void reportCommandLine();
    void longReportSaysWhatItDoes();
    void syncWithoutServerSaysOnlyThat();
    void boxNamesAreThePages();
    void hostileInputChangesNothing_data();
    void hostileInputChangesNothing();
    void plantedShiftIsTheStrongestSignal();
    void capabilityMatchesAPlainComputation();
    void toleranceFiles_data();
    void toleranceFiles();
    void outputTargets_data();
    void outputTargets();
    void closedPipeEndsWithTheDocumentedStatus_data();
    void closedPipeEndsWithTheDocumentedStatus();
    void pageShowsRecordTextAsText();
    void unitsBeyondTheLimitsListedOnceAndCounted_data();
    void unitsBeyondTheLimitsListedOnceAndCounted();
    void reportIsTheSameWhateverOrderRecordsCameIn();

private:
    // All files the tests write sit directly under the system temp folder, so names are shared
    // between slots and each slot rewrites the files it uses.
    QString path(const QString &name) const { return QDir::tempPath() + "/" + name; }
    void importFixture();
};

// Runs before every test function and before every data row, so no slot sees records, limits or
// tolerances left by another.
void TestRecordReport::init()
{
    QDir(path("store")).removeRecursively();
    // QL_RECORDS_DIR points qarecords at this store. The expected messages name store +
    // "/qarecords.sqlite" as the database.
    qputenv("QL_RECORDS_DIR", QFile::encodeName(path("store")));
    // With QL_RECORDS_SERVER unset, no run is configured with a records server;
    // syncWithoutServerSaysOnlyThat depends on this.
    qunsetenv("QL_RECORDS_SERVER");
}

// Imports every fixture record from one JSON Lines file and fails the calling test unless the
// import exits with status 0.
void TestRecordReport::importFixture()
{
    writeFile(path("fixture.jsonl"), jsonLinesOf(ReportFixture::records()));
    const Run run = qarecords({"import", path("fixture.jsonl")});
    QCOMPARE(run.exitCode, 0);
}

void TestRecordReport::importRefusesByPlace()
{
    // Only good[0] is altered to build the bad lines. good[1] and good[2] go in around them to
    // show that refusals do not stop the import.
    const QList<QJsonObject> good = ReportFixture::records().mid(0, 3);
    // This lambda hides the namespace helper of the same name inside this function. It edits
    // good[0], gives it a uid that names the field, and removes the field when the value is
    // undefined.
    auto changed = [&](const char *field, const QJsonValue &value) {
        QJsonObject r = good[0];
        r["uid"] = QStringLiteral("bad-%1").arg(field);
        if (value.isUndefined())
            r.remove(field);
        else
            r[field] = value;
        return QJsonDocument(r).toJson(QJsonDocument::Compact);
    };
    // The missing serial number sits inside the printer object, so the lambda, which only sets
    // top-level fields, cannot build this case.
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
    // Exit status 1 reports that lines were refused, even though three records were added.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err), expected);
    // The summary counts 3 added, 0 skipped and 8 refused, and names the database file inside the
    // store.
    QCOMPARE(run.out, QByteArray("Added 3 record(s), skipped 0 already in " + QFile::encodeName(path("store"))
                                 + "/qarecords.sqlite, refused 8.\n"));
    // The export holds exactly the three good records in file order, so no refused line left any
    // record behind.
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out), good);

    // A path that does not exist is reported as the path followed by the system's error text, and
    // also gives exit status 1.
    const Run missing = qarecords({"import", path("nothing-here.jsonl")});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(lines(missing.err), QStringList{path("nothing-here.jsonl") + ": cannot be read: No such file or directory"});
}

void TestRecordReport::importSkipsKnownRecords()
{
    QList<QJsonObject> records = ReportFixture::records();
    // A time in another UTC form is stored in the station's form.
    records[0]["recordedAt"] = "2026-11-01T09:17:00+00:00";
    // The file holds the fixture's 45 records plus records 5 and 6 a second time: 45 are added and
    // the 2 repeats are skipped on the first import.
    writeFile(path("all.jsonl"), jsonLinesOf(records) + jsonLinesOf(records.mid(5, 2)));
    const Run first = qarecords({"import", path("all.jsonl")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.startsWith("Added 45 record(s), skipped 2 already in "), first.out);
    QCOMPARE(first.err, QByteArray());
    // Naming the same file twice gives 2 × 47 = 94 lines, every one already stored, so nothing is
    // added and all 94 are skipped.
    const Run again = qarecords({"import", path("all.jsonl"), path("all.jsonl")});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.startsWith("Added 0 record(s), skipped 94 already in "), again.out);
    const QList<QJsonObject> stored = jsonLines(qarecords({"export", "--jsonl"}).out);
    QCOMPARE(stored.size(), 45);
    // The +00:00 time of record 0 comes back in the stored form, with milliseconds and Z. It still
    // matched the stored record on the second import, so records are compared after that
    // conversion.
    QCOMPARE(stored[0]["recordedAt"].toString(), QStringLiteral("2026-11-01T09:17:00.000Z"));
    QCOMPARE(stored[1], records[1]);
}

void TestRecordReport::importUsbCopies()
{
    // A drive's QA folder as the station leaves it: one indented record per copy,
    // beside the drive test's own file.
    const QString folder = path("sda1-VEVE/QA");
    // mkpath creates the drive folder and its QA folder together. Each copy is named by the
    // record's serial number and a fixed time.
    QVERIFY(QDir().mkpath(folder));
    const QList<QJsonObject> records = ReportFixture::records().mid(0, 4);
    for (const QJsonObject &record : records)
        writeFile(folder + "/" + ReportFixture::serialOf(record) + "_20261101T090000Z.json",
                  QJsonDocument(record).toJson(QJsonDocument::Indented));
    // The drive test's text file yields neither a record nor an error line in the expected output.
    writeFile(folder + "/v1.txt", "drive test\n");
    // A copy cut off inside a string is refused as not JSON. It is named by its file, with no line
    // number, since each copy is one document.
    writeFile(folder + "/VKQM0_20261101T100000Z.json", "{\n    \"uid\": \"half");
    // A copy that is valid JSON but has no recordedAt is refused with its own message.
    QJsonObject noTime = records[0];
    noTime["uid"] = "no-time";
    noTime.remove("recordedAt");
    writeFile(folder + "/VKQM1_20261101T100000Z.json", QJsonDocument(noTime).toJson(QJsonDocument::Indented));

    const Run run = qarecords({"import", folder});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(lines(run.err), (QStringList{folder + "/VKQM0_20261101T100000Z.json: not JSON (unterminated string at byte 20)",
                                          folder + "/VKQM1_20261101T100000Z.json: no time (recordedAt)"}));
    // The four whole copies go in; the two refused files make the exit status 1.
    QVERIFY2(run.out.startsWith("Added 4 record(s), skipped 0 already in "), run.out);

    // One copy named on its own is read whole too.
    QJsonObject another = ReportFixture::records()[10];
    writeFile(path("copy.json"), QJsonDocument(another).toJson(QJsonDocument::Indented));
    // A copy named on its own is read as one indented document, like the folder's copies. The
    // second path is already stored, so it is skipped.
    const Run one = qarecords({"import", path("copy.json"), folder + "/" + ReportFixture::serialOf(records[0])
                                                               + "_20261101T090000Z.json"});
    QCOMPARE(one.exitCode, 0);
    QVERIFY2(one.out.startsWith("Added 1 record(s), skipped 1 already in "), one.out);
    // The store now holds the four copies followed by record 10.
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out), records + QList<QJsonObject>{another});
}

void TestRecordReport::importKeepsContentInAnyForm()
{
    // The same records written other ways than the station writes them: spaced
    // out, an indexed field escaped, keys in another order, a number as 2.0.
    QList<QJsonObject> records = ReportFixture::records().mid(0, 4);
    // Record 3's tests become a single whole number, so its compact text ends in "cutterCycles":2}
    // and can be rewritten as 2.0 below.
    records[3]["tests"] = QJsonObject{{"cutterCycles", 2}};
    QList<QByteArray> texts;
    for (const QJsonObject &record : records)
        texts << QJsonDocument(record).toJson(QJsonDocument::Compact);
    // Indented output with its newlines removed keeps the indentation spaces, so record 0 is
    // spread out by spaces but still fits on one line.
    texts[0] = QJsonDocument(records[0]).toJson(QJsonDocument::Indented).replace('\n', "");
    const QString uid = records[1]["uid"].toString();
    texts[1].replace("\"uid\":\"" + uid.toUtf8(), "\"uid\":\"\\u00" + QByteArray::number(uid[0].unicode(), 16) + uid.mid(1).toUtf8());
    const QByteArray kind = "\"kind\":\"" + records[2]["kind"].toString().toUtf8() + "\"";
    QVERIFY(texts[2].contains(kind + ","));
    // Removing "kind":"…" with its comma and chopping the closing brace lets the next line append
    // the kind as the last key.
    texts[2].replace(kind + ",", "").chop(1);
    texts[2] += "," + kind + "}";
    QVERIFY(texts[3].contains("\"cutterCycles\":2}"));
    // The check above ensures the replacement finds its target, so the 2.0 form is really written.
    texts[3].replace("\"cutterCycles\":2}", "\"cutterCycles\":2.0}");
    writeFile(path("forms.jsonl"), texts.join('\n') + '\n');
    const Run run = qarecords({"import", path("forms.jsonl")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Added 4 record(s), skipped 0 already in "), run.out);
    // Every altered form is stored as the original record, so the export compares equal to the
    // unaltered list.
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out), records);

    // The station's own form of the same records is the same content: skipped, no conflict.
    writeFile(path("canonical.jsonl"), jsonLinesOf(records));
    // Importing the station's compact form afterwards finds the same content: all four are
    // skipped, stderr stays empty and the exit status is 0.
    const Run again = qarecords({"import", path("canonical.jsonl")});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.err, QByteArray());
    QVERIFY2(again.out.startsWith("Added 0 record(s), skipped 4 already in "), again.out);
}

// Each row gives the report options and, separately, the same range and type for
// ReportFixture::figures to compute the expected figures. An invalid QDate or an empty type means
// no bound.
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
    // No record falls in this range, so the report must still succeed and its figures must match
    // the computation over nothing.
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
    // Only for the unfiltered row, the expected figures are checked first to show the fixture
    // exercises each figure. It has repeat records, a yield strictly between 0 and 1, two
    // unshipped and two reshipped units, a failed checklist item, one out-of-control unit and a
    // type with only two offsets.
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
        // Ships credited to a badge must be some but not all of the ships, since ships with nobody
        // signed in count for no badge.
        for (const QJsonValue &n : expected["shipsByOperator"].toObject())
            byOperator += n.toInt();
        int ships = 0;
        for (const QJsonValue &n : expected["shipsByType"].toObject())
            ships += n.toInt();
        QVERIFY(byOperator > 0 && byOperator < ships);
        const QJsonObject yields = expected["firstPassYieldByOperator"].toObject();
        QCOMPARE(yields.keys(), (QStringList{"OP1000", "OP1001", "OP1002"}));
        // An operator missing from the operators file has a null name, not an empty one.
        QVERIFY(yields["OP1000"]["name"].isNull());
        QCOMPARE(yields["OP1002"]["name"].toString(), QStringLiteral("Operator Two"));
        QVERIFY(yields["OP1001"]["yield"].toDouble() > 0 && yields["OP1001"]["yield"].toDouble() < 1);
        QCOMPARE(expected["unitsWithoutChecklist"].toArray().size(), 1);
    }
    // The options go between "report" and "--json", so the same argument parsing as a user's
    // command line is exercised.
    const Run run = qarecords(QStringList{"report"} + options + QStringList{"--json"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QJsonParseError error;
    const QJsonDocument report = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(report.isObject(), qPrintable(error.errorString()));
    // `signals` and `watch` are only checked to be arrays, and `detection` is checked on its own
    // below. All three are removed, so the comparison with the expected figures covers only the
    // rest.
    QJsonObject got = report.object();
    QVERIFY(got.value("signals").isArray());
    got.remove("signals");
    QVERIFY(got.value("watch").isArray());
    got.remove("watch");
    // Every value of every offset judged once.
    qint64 values = 0;
    // valuesJudged must equal the sum of n over every type and offset, so each stored offset value
    // is judged exactly once.
    for (const QJsonValue &ofType : expected["offsets"].toObject())
        for (const QJsonValue &offset : ofType.toObject())
            values += offset["n"].toInt();
    QCOMPARE(got["detection"].toObject()["valuesJudged"].toInt(), values);
    got.remove("detection");
    QString where;
    // ReportFixture::same reports through `where` where the two differ. On failure both documents
    // are printed whole.
    QVERIFY2(ReportFixture::same(got, expected, "figures", &where),
             qPrintable(where + "\ngot " + QJsonDocument(got).toJson(QJsonDocument::Compact)
                        + "\nwanted " + QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

void TestRecordReport::reportPage()
{
    importFixture();
    // Each offset of each type in the expected figures is one series, and each series needs a
    // control chart and a moving-range chart on the page.
    const QJsonObject figures = ReportFixture::figures(ReportFixture::records(), {}, {}, {});
    int series = 0;
    for (const QJsonValue &type : figures["offsets"].toObject())
        series += type.toObject().size();
    // The page is made with QT_QPA_PLATFORM and DISPLAY given empty values, so its charts must be
    // drawn without a display.
    const Run run = qarecords({"report", "--html", path("report.html")}, {{"QT_QPA_PLATFORM", QString()}, {"DISPLAY", QString()}});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QFile file(path("report.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    // Charts: ships per day, first-pass yield, the two Paretos, the charts of the
    // strongest changes, and an individuals and a moving-range chart per type and
    // offset; each a real picture.
    static const QRegularExpression image(QStringLiteral("<img alt=\"([^\"]*)\" src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\">"));
    // Each image must be an img tag in exactly this form, with inline base64 PNG data. The data is
    // decoded, and a picture smaller than 500 by 250 pixels, or one that does not decode, fails
    // and names its alt text.
    QStringList alts;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        alts << match.captured(1);
        const QImage picture = QImage::fromData(QByteArray::fromBase64(match.captured(2).toLatin1()), "PNG");
        QVERIFY2(picture.width() >= 500 && picture.height() >= 250, qPrintable(match.captured(1)));
    }
    QVERIFY(alts.contains("Ships per day and station"));
    QVERIFY(alts.contains("First-pass yield per day"));
    QVERIFY(alts.contains("Checklist Pareto chart"));
    QVERIFY(alts.contains("Checklist Pareto chart of untouched boxes"));
    // Each \w+ matches a single word, so per-station alts that continue with " at …" are not
    // counted among the per-type series.
    QCOMPARE(alts.filter(QRegularExpression("^Control chart of \\w+ on \\w+$")).size(), series);
    QCOMPARE(alts.filter(QRegularExpression("^Moving-range chart of \\w+ on \\w+$")).size(), series);
    QVERIFY(alts.contains("Control chart of backstop on QuillonMax"));
    // The section on changes must come before the section on ships.
    QVERIFY(html.indexOf("<h2>What changed</h2>") < html.indexOf("<h2>Ships</h2>"));

    // Nothing from a network or another file: no scripts, links, frames or outside URLs.
    static const QRegularExpression outside(QStringLiteral(
        "<script|<link|<iframe|<object|<embed|@import|url\\(|(src|href|srcset|action)\\s*=\\s*\"(?!data:image/png;base64,)"),
        QRegularExpression::CaseInsensitiveOption);
    // Any script, stylesheet link, frame, embedded object, CSS import or url(), or any src, href,
    // srcset or action attribute holding anything but inline PNG data, fails the test and shows
    // the text found.
    QVERIFY2(!outside.match(html).hasMatch(), qPrintable(outside.match(html).captured(0)));

    // The names the operator sees, the stray unit, record texts as text.
    for (const char *name : {"Head Offsets", "Ethernet Test", "Antenna Tune", "Alignment Complete", "Darkness Test / Head Darkness"})
        QVERIFY2(html.contains(name), name);
    // The stray unit is listed under its chart: time, station, serial number, value.
    const QJsonObject stray = ReportFixture::records()[27];
    QVERIFY(html.contains(QStringLiteral("<tr><td class=\"n\">%1</td><td>%2</td><td>VKQM24110027</td><td class=\"n\">3420</td></tr>")
                              .arg(stray["recordedAt"].toString(), stray["station"]["host"].toString())));
    // The ship without its checklist is among the units to look at.
    QVERIFY(html.contains("Shipped without a checklist (1)"));
    // A serial number holding markup characters must appear escaped and never as a raw tag.
    QVERIFY(html.contains("VKZM&lt;b&gt;&amp;13"));
    QVERIFY(!html.contains("VKZM<b>"));
    // The large figure on the page is the unit count from the expected figures.
    QVERIFY(html.contains(QStringLiteral("<span class=\"big\">%1</span>").arg(figures["units"].toInt())));
    // Ships and first-pass yield per operator, a row per badge.
    const QJsonObject operators = figures["firstPassYieldByOperator"].toObject();
    // The count in the summary is the three operator badges found in the expected figures.
    QVERIFY(html.contains("<summary>Ships and first-pass yield per operator (3)</summary>"));
    // The row for one badge shows its name, then its ship count and its unit count, both taken
    // from the expected figures.
    QVERIFY(html.contains(QStringLiteral("<tr><td>OP1002</td><td>Operator Two</td><td class=\"n\">%1</td><td class=\"n\">%2</td>")
                              .arg(figures["shipsByOperator"]["OP1002"].toInt())
                              .arg(operators["OP1002"]["units"].toInt())));
}

void TestRecordReport::reportCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row is a command line that must be refused before anything else happens: exit status 2,
    // nothing on stdout, and the message as the first line on stderr.
    QTest::newRow("no output") << QStringList{"report"} << "report wants one of --json and --html FILE";
    QTest::newRow("both outputs") << QStringList{"report", "--json", "--html", "x.html"}
                                  << "report wants one of --json and --html FILE";
    QTest::newRow("bad date") << QStringList{"report", "--since", "2026-13-01", "--json"}
                              << "--since wants a date as YYYY-MM-DD, not \"2026-13-01\"";
    QTest::newRow("short date") << QStringList{"report", "--until", "2026-1-1", "--json"}
                                << "--until wants a date as YYYY-MM-DD, not \"2026-1-1\"";
    QTest::newRow("bad type") << QStringList{"report", "--type", "VKQM", "--json"}
                              << "--type is QuillonMax, ZepraMax or MardelMax, not \"VKQM\"";
    // Both dates are valid on their own; only their order is refused.
    QTest::newRow("backwards") << QStringList{"report", "--since", "2026-11-03", "--until", "2026-11-02", "--json"}
                               << "--since is after --until";
    QTest::newRow("missing value") << QStringList{"report", "--json", "--type"} << "--type needs a value";
    // import with no file or folder is refused the same way as report's arguments.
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
    // init removed the store, so the database's absence shows that a refused command creates
    // nothing.
    QVERIFY(!QFile::exists(path("store/qarecords.sqlite")));
}

void TestRecordReport::longReportSaysWhatItDoes()
{
    importFixture();
    // Quiet for as long as QARECORDS_QUIET_MS; then the step under way.
    const Run run = qarecords({"report", "--json"}, {{"QARECORDS_QUIET_MS", "0"}});
    QCOMPARE(run.exitCode, 0);
    // With QARECORDS_QUIET_MS at 0, the progress line is written at once, so even the short
    // fixture report names its first step on stderr. stdout must still hold one whole JSON
    // document.
    QVERIFY2(lines(run.err).value(0).startsWith("qarecords: selecting the records in range ("), run.err);
    QVERIFY(QJsonDocument::fromJson(run.out).isObject());
}

void TestRecordReport::syncWithoutServerSaysOnlyThat()
{
    importFixture();
    const Run run = qarecords({"sync"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // The whole of stderr is this one line, and stdout is empty, so nothing else is attempted
    // without a server.
    QCOMPARE(run.err, QByteArray("qarecords: no records server is configured (QL_RECORDS_SERVER)\n"));
}

void TestRecordReport::boxNamesAreThePages()
{
    // Every box of the QA pages, by id, with the text on it (its English source: the
    // records and the report stay English whatever the screen's language).
    const QString pages = qEnvironmentVariable("QA_SOURCE_DIR") + "/qastation/Qml/Pages/";
    static const QRegularExpression box(QStringLiteral(
        "TestCompleteCheckbox\\s*\\{[^}]*?id:\\s*(\\w+)[^}]*?buttonText:\\s*(?:qsTr\\()?\"([^\"]+)\""));
    // The QuillonMax page keeps its checklist grid in a section file of its own.
    const QList<QPair<QString, QStringList>> files = {{"PageMain.qml", {"QuillonMax"}},
                                                      {"sections/ChecklistSection.qml", {"QuillonMax"}},
                                                      {"PageZepraMardel.qml", {"ZepraMax", "MardelMax"}}};
    // `seen` counts every box found in the three files. Each match is checked against
    // RecordFields::checklistName for every type its page serves.
    int seen = 0;
    for (const auto &page : files) {
        QFile file(pages + page.first);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString qml = QString::fromUtf8(file.readAll());
        // The pattern takes, inside one TestCompleteCheckbox block and before its first closing
        // brace, the id and then the buttonText, with or without qsTr around it.
        for (auto it = box.globalMatch(qml); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            for (const QString &type : page.second)
                QCOMPARE(RecordFields::checklistName(match.captured(1), type), match.captured(2));
            ++seen;
        }
    }
    QCOMPARE(seen, RecordFields::checklist().size() + 3); // the shared ids once per page
}

void TestRecordReport::hostileInputChangesNothing_data()
{
    // how: "lines" imports a file of the given lines; "stdin" and "/dev/stdin" pipe
    // them in; "folder" lays a folder with a copy beside a link to /dev/zero and a
    // FIFO; "export" and "report" write into /dev/full; "equal" imports ten equal
    // offsets and reports. PLACE stands for the file's name.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("stored"); // records in the store afterwards

    // The first five fixture records form the good part of several rows, which is why 5 is the
    // usual stored count.
    const QByteArray good = jsonLinesOf(ReportFixture::records().mid(0, 5));
    const QByteArray huge = changed(5, [](QJsonObject &r) { r["tests"] = QString(2 * 1024 * 1024, 'x'); });
    QTest::newRow("a record over 1 MB") << "lines" << huge + "\n" + good << 1
        << QStringList{"PLACE:1: longer than any record (over 1048576 bytes)"} << 5;
    // The folder holds one valid copy beside a symlink to /dev/zero and a FIFO, neither a regular
    // file. Only the copy is stored, and the two refusals are expected with fifo first.
    QTest::newRow("a folder with a link to /dev/zero and a FIFO") << "folder" << good << 1
        << QStringList{"PLACE/fifo.json: not a regular file", "PLACE/zero.json: not a regular file"} << 1;
    QTest::newRow("standard input") << "stdin" << good << 0 << QStringList() << 5;
    QTest::newRow("/dev/stdin, a pipe") << "/dev/stdin" << good << 0 << QStringList() << 5;
    // Empty standard input is not an error: nothing is added or refused, and the exit status is 0.
    QTest::newRow("nothing on standard input") << "stdin" << QByteArray() << 0 << QStringList() << 0;
    QTest::newRow("a known uid with other content")
        << "lines" << good + changed(2, [](QJsonObject &r) { r["kind"] = "unship"; }) + "\n" << 1
        << QStringList{"PLACE:6: uid uid-002 is already in the store with other content"} << 5;
    // Newline, escape, BEL and U+202E inside the kind must come back as escape text within the
    // quoted kind. A refusal message can then neither start a forged line nor act on a terminal.
    QTest::newRow("a kind that writes to the terminal")
        << "lines" << changed(1, [](QJsonObject &r) { r["kind"] = "x\nother.jsonl:9: forged\x1b]0;title\x07\u202e"; }) + "\n"
        << 1 << QStringList{"PLACE:1: unknown kind \"x\\nother.jsonl:9: forged\\x1b]0;title\\x07\\u202e\""} << 0;
    // The QByteArray is built with an explicit length of 7, so the NUL byte inside "sh\0ip" is
    // kept; the line is refused as not JSON.
    QTest::newRow("a raw NUL in a string")
        << "lines" << changed(1, [](QJsonObject &r) { r["kind"] = "ship"; }).replace("\"ship\"", QByteArray("\"sh\0ip\"", 7)) + "\n"
        << 1 << QStringList{"PLACE:1: not JSON (a NUL byte at byte %1)"} << 0;
    QTest::newRow("a lone surrogate")
        << "lines" << changed(1, [](QJsonObject &r) { r["station"] = QJsonObject{{"host", "SURROGATE"}}; })
                          .replace("SURROGATE", "line\\ud800-1") + "\n"
        << 1 << QStringList{"PLACE:1: not JSON (a lone surrogate \\ud800 at byte %1)"} << 0;
    // 1.7e308 is a valid double but lies far outside the 32-bit range of printer offsets.
    QTest::newRow("an offset beyond 32 bits")
        << "lines" << changed(0, [](QJsonObject &r) { r["offsets"] = QJsonObject{{"backstop", "1.7e308"}}; }) + "\n"
        << 1 << QStringList{"PLACE:1: offset backstop is \"1.7e308\", beyond the printer's 32-bit range"} << 0;
    {
        // Offsets as the station writes them, text of a whole number: anything else is refused by place.
        const QList<QJsonValue> bad = {"Infinity", "-Infinity", "NaN", "0x10", " 12", "1e3", "", "-", "2.5", "+7",
                                       true, QJsonArray{1}, QJsonObject{{"a", 1}}, 12, "2147483648"};
        // Line i+1 sets record i's backstop to bad[i], and every such line is refused. A sixteenth
        // line holds -2147483648, the lowest 32-bit value, and is the one record stored.
        QByteArray lines;
        QStringList refused;
        for (int i = 0; i < bad.size(); ++i) {
            lines += changed(i, [&](QJsonObject &r) { r["offsets"] = QJsonObject{{"backstop", bad[i]}}; }) + "\n";
            // `shown` is how the message prints each value: strings are quoted, and the others
            // appear as their JSON text. The bare number 12 is refused too, since the station
            // writes offsets as text.
            const QByteArray shown = bad[i].isString() ? "\"" + bad[i].toString().toUtf8() + "\""
                                   : bad[i].isDouble() ? QByteArray("12")
                                   : bad[i].isBool() ? QByteArray("true")
                                   : bad[i].isArray() ? QByteArray("[1]") : QByteArray("{\"a\":1}");
            // Every value but the last is refused as not in the station's form. "2147483648", one
            // past the largest 32-bit value, is refused as beyond the range instead.
            refused << QStringLiteral("PLACE:%1: offset backstop is %2, %3")
                           .arg(i + 1)
                           .arg(QString::fromUtf8(shown),
                                i == bad.size() - 1 ? "beyond the printer's 32-bit range"
                                                    : "not a whole number as the station writes it");
        }
        lines += changed(bad.size(), [](QJsonObject &r) { r["offsets"] = QJsonObject{{"backstop", "-2147483648"}}; }) + "\n";
        QTest::newRow("offsets not as the station writes them") << "lines" << lines << 1 << refused << 1;
    }
    // Each line puts one verdict on a box that the station does not write: upper-case text, a
    // boolean and an unknown word. All three are refused by line, and nothing is stored.
    QTest::newRow("verdicts not the station's")
        << "lines" << changed(0, [](QJsonObject &r) { r["checklist"] = QJsonObject{{"headOffsetsBox", "PASSED"}}; }) + "\n"
                          + changed(1, [](QJsonObject &r) { r["checklist"] = QJsonObject{{"offsetsBox", true}}; }) + "\n"
                          + changed(2, [](QJsonObject &r) { r["checklist"] = QJsonObject{{"antennaBox", "skipped"}}; }) + "\n"
        << 1 << QStringList{"PLACE:1: box headOffsetsBox has the verdict \"PASSED\"",
                            "PLACE:2: box offsetsBox has the verdict true",
                            "PLACE:3: box antennaBox has the verdict \"skipped\""} << 0;
    // After a successful import, output goes to /dev/full, so the write fails with ENOSPC. The
    // five records stay stored, and the message names the failed write.
    QTest::newRow("export into a full disk") << "export" << good << 1
        << QStringList{"qarecords: cannot write the output: No space left on device"} << 5;
    QTest::newRow("report into a full disk") << "report" << good << 1
        << QStringList{"qarecords: cannot write the output: No space left on device"} << 5;
    // Ten records with the same backstop must report a sigma of exactly 0 and no unit out of
    // control, both at the lowest 32-bit value and at an ordinary one.
    QTest::newRow("ten equal offsets at the 32-bit edge") << "equal" << QByteArray("-2147483648") << 0 << QStringList() << 10;
    QTest::newRow("ten equal whole offsets") << "equal" << QByteArray("2938") << 0 << QStringList() << 10;
}

void TestRecordReport::hostileInputChangesNothing()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errors);
    QFETCH(int, stored);
    // `place` is what PLACE in the expected errors becomes; the folder row sets it to the folder
    // instead of the file.
    QString place = path("hostile.jsonl");
    Run run;
    if (how == "lines") {
        writeFile(place, input);
        run = qarecords({"import", place});
    } else if (how == "stdin" || how == "/dev/stdin") {
        run = qarecordsWith({"import", how == "stdin" ? "-" : how}, input);
        // For standard input the summary line is checked in full, with `stored` as the added count
        // and nothing refused.
        QCOMPARE(run.out, QByteArray("Added " + QByteArray::number(stored) + " record(s), skipped 0 already in "
                                     + QFile::encodeName(path("store")) + "/qarecords.sqlite, refused 0.\n"));
    } else if (how == "folder") {
        place = path("hostile-folder");
        QDir(place).removeRecursively();
        QVERIFY(QDir().mkpath(place));
        writeFile(place + "/copy.json", QJsonDocument(ReportFixture::records()[0]).toJson());
        // QFile::link makes a symlink, so the folder holds a .json name that would open
        // /dev/zero's endless stream.
        QVERIFY(QFile::link("/dev/zero", place + "/zero.json"));
        QCOMPARE(::mkfifo(QFile::encodeName(place + "/fifo.json").constData(), 0600), 0);
        run = qarecords({"import", place});
    } else if (how == "export" || how == "report") {
        writeFile(place, input);
        QCOMPARE(qarecords({"import", place}).exitCode, 0);
        // The second argument is empty input, and standard output goes to /dev/full instead of
        // being read back.
        run = qarecordsWith(how == "export" ? QStringList{"export", "--jsonl"} : QStringList{"report", "--json"}, {},
                            "/dev/full");
    } else if (how == "equal") {
        QByteArray file;
        // Records 0, 3, 6, … 27 each get backstop set to the row's input text; the checks below
        // expect all ten in the same type's backstop series.
        for (int i = 0; i < 10; ++i)
            file += changed(i * 3, [&](QJsonObject &r) { r["offsets"] = QJsonObject{{"backstop", QString(input)}}; }) + "\n";
        writeFile(place, file);
        QCOMPARE(qarecords({"import", place}).exitCode, 0);
        run = qarecords({"report", "--json"});
        const QJsonObject backstop = QJsonDocument::fromJson(run.out)["offsets"]["QuillonMax"]["backstop"].toObject();
        QCOMPARE(backstop["n"].toInt(), 10);
        QCOMPARE(backstop["mean"].toDouble(), input.toDouble());
        // sigma is compared as the JSON value 0.0, so it must be a number, not null.
        QCOMPARE(backstop["sigma"], QJsonValue(0.0));
        QCOMPARE(backstop["outOfControl"].toArray(), QJsonArray());
    }
    QCOMPARE(run.exitCode, exitCode);
    QStringList expected;
    for (QString line : errors) {
        line.replace("PLACE", place);
        if (line.contains("%1")) // the byte where the fault is: somewhere in the line
            line = line.left(line.indexOf("%1"));
        expected << line;
    }
    QStringList got = lines(run.err);
    // For the rows whose message ends in a byte position, each line received is cut to the length
    // of the expected prefix, so the position itself is ignored.
    for (int i = 0; i < got.size() && i < expected.size(); ++i) {
        if (errors[i].contains("%1"))
            got[i] = got[i].left(expected[i].size());
    }
    QCOMPARE(got, expected);
    // The count exported afterwards shows how much of the input the store kept.
    QCOMPARE(jsonLines(qarecords({"export", "--jsonl"}).out).size(), stored);
}

void TestRecordReport::plantedShiftIsTheStrongestSignal()
{
    // The planted records carry a step in one station's backstop that the report must rank first
    // among its signals.
    writeFile(path("planted.jsonl"), jsonLinesOf(ReportFixture::plantedRecords()));
    QCOMPARE(qarecords({"import", path("planted.jsonl")}).exitCode, 0);
    // The first points of station line-2 from the day of the step, and from a later day.
    auto firstOfLine2 = [](const QString &day) {
        for (const QJsonObject &r : ReportFixture::plantedRecords()) {
            // recordedAt strings share one ISO form, so comparing them as text orders them by
            // time. The first line-2 record at or after `day` is returned, or an empty string if
            // there is none.
            if (r["station"]["host"] == "line-2" && r["recordedAt"].toString() >= day)
                return r["recordedAt"].toString();
        }
        return QString();
    };
    // `strongest` gives the report's first signal. It gives an empty object if the run failed or
    // the backstop limits did not come from `source`, which makes every later check on it fail.
    auto strongest = [&](const QStringList &options, const QString &source) {
        const Run run = qarecords(QStringList{"report", "--json"} + options);
        if (run.exitCode != 0)
            return QJsonObject();
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        if (report["offsets"]["QuillonMax"]["backstop"]["limits"]["source"].toString() != source)
            return QJsonObject();
        return report["signals"].toArray().first().toObject();
    };
    // With nothing frozen, the limits come from the range itself ("range"), and the strongest
    // signal must be an upward shift of backstop at line-2.
    const QJsonObject whole = strongest({}, "range");
    QCOMPARE(whole["type"].toString(), QStringLiteral("QuillonMax"));
    QCOMPARE(whole["offset"].toString(), QStringLiteral("backstop"));
    QCOMPARE(whole["station"].toString(), QStringLiteral("line-2"));
    QCOMPARE(whole["rule"].toString(), QStringLiteral("shift up"));
    // Found within a few points of the step, and dated from where it began.
    QVERIFY2(whole["firstRecordedAt"].toString() >= "2026-11-06T18"
                 && whole["firstRecordedAt"].toString() <= firstOfLine2("2026-11-07T08"),
             qPrintable(whole["firstRecordedAt"].toString()));
    // The signal must cover at least 340 points, and its first unit's serial number must have the
    // given prefix.
    QVERIFY(whole["points"].toInt() >= 340);
    QVERIFY(whole["firstSerialNumber"].toString().startsWith("VKQM25"));

    // A baseline before the step, frozen: the range after the step still shows it, from its first point.
    const Run freeze = qarecords({"limits", "freeze", "--until", "2026-11-05"});
    QVERIFY2(freeze.exitCode == 0, freeze.err.constData());
    QCOMPARE(freeze.out, QByteArray("Froze the limits of 2 offset(s), and of each station's (6), in "
                                    + QFile::encodeName(path("store")) + "/qarecords.sqlite.\n"));
    // Against the frozen baseline, a range starting before the step and one starting after it must
    // both show the shift. It must be dated no later than line-2's first point from 01:00 of the
    // day used.
    for (const QString &since : {"2026-11-01", "2026-11-09"}) {
        const QJsonObject later = strongest({"--since", since}, "frozen");
        QCOMPARE(later["station"].toString(), QStringLiteral("line-2"));
        QCOMPARE(later["offset"].toString(), QStringLiteral("backstop"));
        QCOMPARE(later["rule"].toString(), QStringLiteral("shift up"));
        QVERIFY2(later["firstRecordedAt"].toString() <= firstOfLine2(since == "2026-11-01" ? "2026-11-07T01" : since + "T01"),
                 qPrintable(later["firstRecordedAt"].toString()));
        // The reported size of the shift must lie strictly between 1.5 and 2.5.
        QVERIFY(later["size"].toDouble() > 1.5 && later["size"].toDouble() < 2.5);
    }
    const QJsonObject listed = QJsonDocument::fromJson(qarecords({"limits", "list", "--json"}).out).object();
    // 8 is the 2 offsets plus the 6 per-station sets announced by freeze, and each carries the
    // until date given.
    QCOMPARE(listed["frozen"].toArray().size(), 8);
    QCOMPARE(listed["frozen"].toArray().first()["until"].toString(), QStringLiteral("2026-11-05"));

    // The page opens with the change and its chart.
    const Run page = qarecords({"report", "--since", "2026-11-09", "--html", path("planted.html")});
    QCOMPARE(page.exitCode, 0);
    QFile file(path("planted.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const int changes = html.indexOf("<h2>What changed</h2>");
    QVERIFY(changes > 0 && changes < html.indexOf("<h2>Ships</h2>"));
    // The line-2 chart of the shifted offset is placed before the ships section too.
    QVERIFY(html.indexOf("alt=\"Control chart of backstop on QuillonMax at line-2\"") < html.indexOf("<h2>Ships</h2>"));

    // clear removes all eight, and the report goes back to limits from the range, so a range-based
    // signal appears again.
    const Run cleared = qarecords({"limits", "clear"});
    QCOMPARE(cleared.out, QByteArray("Removed 8 frozen limit(s) from " + QFile::encodeName(path("store")) + "/qarecords.sqlite.\n"));
    QVERIFY(!strongest({}, "range").isEmpty());
}

void TestRecordReport::capabilityMatchesAPlainComputation()
{
    const QList<QJsonObject> planted = ReportFixture::plantedRecords();
    writeFile(path("planted.jsonl"), jsonLinesOf(planted));
    QCOMPARE(qarecords({"import", path("planted.jsonl")}).exitCode, 0);
    // Rows of spec.csv by line: 2 and 3 are kept (3 has no lsl), 4 has only three fields, 5 names
    // an unknown type, 6 has lsl above usl and 7 has a lsl that is not a number. The four refusals
    // make exit status 1.
    writeFile(path("spec.csv"), "type,offset,lsl,usl\r\n"
                                "QuillonMax,backstop,3290,3315\r\n"
                                "QuillonMax,gapOffset,,-14\r\n"
                                "QuillonMax,gapOffset,-26\r\n"
                                "Quillon,backstop,1,2\r\n"
                                "QuillonMax,backstop,3315,3290\r\n"
                                "QuillonMax,heatOffset,x,2\r\n");
    const Run spec = qarecords({"limits", "spec", path("spec.csv")});
    QCOMPARE(spec.exitCode, 1);
    QCOMPARE(lines(spec.err), (QStringList{path("spec.csv") + ":4: 3 fields, not 4 (type,offset,lsl,usl)",
                                           path("spec.csv") + ":5: unknown printer type \"Quillon\"",
                                           path("spec.csv") + ":6: lsl 3315 is not below usl 3290",
                                           path("spec.csv") + ":7: lsl \"x\" is not a number"}));

    const QJsonObject offsets = QJsonDocument::fromJson(qarecords({"report", "--json"}).out)["offsets"]["QuillonMax"].toObject();
    // name, lsl, usl: the same figures computed plainly from the values in time order.
    const QList<std::tuple<QString, double, double>> specs = {{"backstop", 3290, 3315}, {"gapOffset", NAN, -14}};
    // NAN marks a missing lsl. The expected capability then has a null lsl and a null cp, and uses
    // only the upper side.
    for (const auto &entry : specs) {
        const QString name = std::get<0>(entry);
        const double lsl = std::get<1>(entry), usl = std::get<2>(entry);
        // The values and their stations are taken in the order of the planted records, which is
        // their time order.
        QVector<double> v;
        QStringList at;
        for (const QJsonObject &r : planted) {
            v << r["offsets"][name].toString().toDouble();
            at << r["station"]["host"].toString();
        }
        // The within sigma from the jumps between a station's own consecutive units.
        double sum = 0, ranges = 0;
        int rangeCount = 0, inside = 0;
        // `previous` holds each station's last value, so a moving range is only ever taken between
        // consecutive units of the same station.
        QMap<QString, double> previous;
        // A value counts as within spec when it lies inside both limits, or at or below usl when
        // there is no lsl.
        for (int i = 0; i < v.size(); ++i) {
            sum += v[i];
            if (previous.contains(at[i])) {
                ranges += std::fabs(v[i] - previous[at[i]]);
                ++rangeCount;
            }
            previous[at[i]] = v[i];
            inside += (std::isnan(lsl) || v[i] >= lsl) && v[i] <= usl ? 1 : 0;
        }
        const double mean = sum / v.size();
        double squares = 0;
        for (double x : v)
            squares += (x - mean) * (x - mean);
        // The mean moving range divided by 1.128, the d2 constant for ranges of two, estimates the
        // within sigma. `overall` is the sample standard deviation, using n − 1.
        const double within = ranges / rangeCount / 1.128;
        const double overall = std::sqrt(squares / (v.size() - 1));
        // `nearer` is the distance from the mean to the nearer limit. Cpk divides it by three
        // within sigmas, and Ppk divides it by three overall sigmas.
        const double nearer = std::isnan(lsl) ? usl - mean : std::min(usl - mean, mean - lsl);
        const double cpk = nearer / (3 * within);
        // `half` is 1.96 times an approximate standard error of Cpk, giving a 95% interval that
        // narrows as n grows.
        const double half = 1.96 * std::sqrt(1 / (9.0 * v.size()) + cpk * cpk / (2.0 * (v.size() - 1)));
        const QJsonObject expected{{"lsl", std::isnan(lsl) ? QJsonValue() : QJsonValue(lsl)}, {"usl", usl},
                                   {"n", v.size()}, {"tooFewUnits", false},
                                   {"cp", std::isnan(lsl) ? QJsonValue() : QJsonValue((usl - lsl) / (6 * within))},
                                   {"cpk", cpk}, {"cpkInterval", QJsonArray{cpk - half, cpk + half}},
                                   {"ppk", nearer / (3 * overall)},
                                   {"withinSpec", double(inside) / v.size()}};
        QString where;
        QVERIFY2(ReportFixture::same(offsets[name]["capability"].toObject(), expected, name, &where),
                 qPrintable(where + " " + QJsonDocument(offsets[name].toObject()).toJson(QJsonDocument::Compact)));
    }
    // A type of a few units: its capability says so, and the page warns beside Cpk's wide interval.
    writeFile(path("fixture.jsonl"), jsonLinesOf(ReportFixture::records()));
    // The fixture's records are added to the planted ones, giving a type whose gapOffset has only
    // a few units.
    QCOMPARE(qarecords({"import", path("fixture.jsonl")}).exitCode, 0);
    writeFile(path("few.csv"), "type,offset,lsl,usl\nZepraMax,gapOffset,-25,-15\n");
    QCOMPARE(qarecords({"limits", "spec", path("few.csv")}).exitCode, 0);
    const QJsonObject few = QJsonDocument::fromJson(qarecords({"report", "--json"}).out)["offsets"]["ZepraMax"]["gapOffset"]["capability"].toObject();
    QVERIFY(few["n"].toInt() > 1 && few["n"].toInt() < 30);
    QCOMPARE(few["tooFewUnits"].toBool(), true);
    // With so few units, Cpk's interval must be wider than 0.5.
    QVERIFY(few["cpkInterval"][1].toDouble() - few["cpkInterval"][0].toDouble() > 0.5);
    QCOMPARE(qarecords({"report", "--html", path("few.html")}).exitCode, 0);
    QFile page(path("few.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().contains(QStringLiteral("only %1 units: too few to judge").arg(few["n"].toInt()).toUtf8()));
    const QJsonObject listed = QJsonDocument::fromJson(qarecords({"limits", "list", "--json"}).out).object();
    // There are three tolerances: the two rows kept from spec.csv and the one from few.csv.
    QCOMPARE(listed["tolerances"].toArray().size(), 3);
    // clear --spec removes the tolerances, after which the report has no capability at all.
    QCOMPARE(qarecords({"limits", "clear", "--spec"}).exitCode, 0);
    QVERIFY(QJsonDocument::fromJson(qarecords({"report", "--json"}).out)["offsets"]["QuillonMax"]["backstop"]["capability"].isNull());
}

void TestRecordReport::toleranceFiles_data()
{
    // The file after its header row; what is refused, by line; the tolerances kept
    // ("type offset lsl usl", "-" for an empty side).
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("kept");
    // longTail is 26 bytes, including its newline.
    const QByteArray longTail = "QuillonMax,heatOffset,5,6\n";
    QTest::newRow("quoted fields, CR LF")
        << QByteArray("\"QuillonMax\",\"backstop\",\"3290\",\"3315\"\r\n\"ZepraMax\",gapOffset,\"-25\",\"\"\r\n")
        << QStringList() << QStringList{"QuillonMax backstop 3290 3315", "ZepraMax gapOffset -25 -"};
    QTest::newRow("commas, quotes and line breaks inside quotes; lines counted through them")
        << QByteArray("\"Quillon,Max\",backstop,1,2\n\"a \"\"b\"\"\nc\",backstop,1,2\nZepraMax,gapOffset,-25,\n"
                      "QuillonMax,heatOffset,x,2\n")
        << QStringList{":2: unknown printer type \"Quillon,Max\"", ":3: unknown printer type \"a \"b\"\\nc\"",
                       ":6: lsl \"x\" is not a number"}
        << QStringList{"ZepraMax gapOffset -25 -"};
    QTest::newRow("a line over 4096 bytes, a row at its end")
        << QByteArray(4096 - longTail.size() + 2, 'x') + longTail + "QuillonMax,backstop,1,2\n"
        << QStringList{":2: longer than 4096 bytes; nothing of it is kept"} << QStringList{"QuillonMax backstop 1 2"};
    QTest::newRow("a long quoted field hiding rows")
        << "QuillonMax,backstop,1,2\n\"" + QByteArray(5000, 'y') + "\n" + longTail + "\",,,\nZepraMax,gapOffset,-25,\n"
        << QStringList{":3: longer than 4096 bytes; nothing of it is kept"}
        << QStringList{"QuillonMax backstop 1 2", "ZepraMax gapOffset -25 -"};
    // BOM and header take 23 bytes: the quoted row straddles the end of the first 64 KB read.
    QTest::newRow("blank lines, a row split across reads")
        << QByteArray("\r\n").repeated(32753) + "\"Quillon" + "Max\",backstop,1,2\r\nZepraMax,x,1,2\r\n"
        << QStringList{":32756: unknown offset \"x\""} << QStringList{"QuillonMax backstop 1 2"};
    QTest::newRow("a later row for the same type and offset")
        << QByteArray("QuillonMax,backstop,3290,3315\nZepraMax,backstop,1,2\n\"QuillonMax\",backstop,1,2\n")
        << QStringList{":4: a second row for QuillonMax backstop (the first is line 2)"}
        << QStringList{"QuillonMax backstop 3290 3315", "ZepraMax backstop 1 2"};
    QTest::newRow("a quote never closed")
        << QByteArray("QuillonMax,backstop,1,2\nZepraMax,gapOffset,\"-25,\nQuillonMax,heatOffset,5,6\n")
        << QStringList{":3: a quoted field is never closed"} << QStringList{"QuillonMax backstop 1 2"};
    // The last row has no final newline and is still kept.
    QTest::newRow("stray quotes")
        << QByteArray("\"QuillonMax\"x,backstop,1,2\nQuillon\"Max,backstop,1,2\nQuillonMax,backstop,1,2")
        << QStringList{":2: text after the closing quote of a field",
                       ":3: a quote inside a field that does not start with one"}
        << QStringList{"QuillonMax backstop 1 2"};
}

void TestRecordReport::toleranceFiles()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, kept);
    // A BOM before the header, as spreadsheets save "CSV UTF-8".
    writeFile(path("spec.csv"), "\xef\xbb\xbftype,offset,lsl,usl\n" + rows);
    // The expected refusals hold only ":line: message", and the path is put before each. The
    // summary counts the kept and refused rows.
    const Run run = qarecords({"limits", "spec", path("spec.csv")});
    QCOMPARE(run.exitCode, refused.isEmpty() ? 0 : 1);
    QStringList expected;
    for (const QString &line : refused)
        expected << path("spec.csv") + line;
    QCOMPARE(lines(run.err), expected);
    QCOMPARE(run.out, QStringLiteral("Kept the tolerances of %1 offset(s) in %2/qarecords.sqlite, refused %3.\n")
                          .arg(kept.size()).arg(path("store")).arg(refused.size()).toUtf8());
    QStringList got;
    const QJsonObject listed = QJsonDocument::fromJson(qarecords({"limits", "list", "--json"}).out).object();
    for (const QJsonValue &spec : listed["tolerances"].toArray()) {
        // A null side prints as "-" and the others through QString::number, so 3290.0 prints as
        // 3290.
        auto side = [&](const char *key) { return spec[key].isNull() ? QStringLiteral("-") : QString::number(spec[key].toDouble()); };
        got << QStringLiteral("%1 %2 %3 %4").arg(spec["type"].toString(), spec["offset"].toString(), side("lsl"), side("usl"));
    }
    // Sorting makes the check independent of the order in which limits list returns tolerances.
    got.sort();
    QCOMPARE(got, kept);
}

void TestRecordReport::outputTargets_data()
{
    // What lies at the target (made by the test), the command, the status, the error
    // (PLACE: the target) and what the target is afterwards ("page": the report;
    // "old": the bytes it had; else its kind, unchanged).
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");
    const QStringList html{"report", "--html", "PLACE"};
    // Each row's error is the message after "qarecords: ". In every refused row, `after` requires
    // the target to be the same kind of thing as before.
    QTest::newRow("device node") << "device" << html << 1 << "cannot write PLACE: a device, not a regular file" << "device";
    QTest::newRow("FIFO") << "fifo" << html << 1 << "cannot write PLACE: a FIFO, not a regular file" << "fifo";
    QTest::newRow("socket") << "socket" << html << 1 << "cannot write PLACE: a socket, not a regular file" << "socket";
    QTest::newRow("folder") << "folder" << html << 1 << "cannot write PLACE: a folder, not a regular file" << "folder";
    QTest::newRow("link to a device") << "link to device" << html << 1
                                      << "cannot write PLACE: a link to a device, not a regular file" << "link to device";
    QTest::newRow("link to nothing") << "dangling link" << html << 1
                                     << "cannot write PLACE: a link to nothing, not a regular file" << "dangling link";
    QTest::newRow("link to a regular file") << "link to file" << html << 0 << "" << "page";
    QTest::newRow("regular file") << "file" << html << 0 << "" << "page";
    QTest::newRow("read-only folder") << "read-only folder" << html << 1 << "cannot write PLACE: Permission denied" << "old";
    // A file-size limit stands in for a full disk: the write fails half-way.
    QTest::newRow("disk full half-way") << "size limit" << html << 1 << "cannot write PLACE: File too large" << "old";
    // -1 stands for a run ended by a signal rather than by an exit.
    QTest::newRow("killed half-way") << "killed" << html << -1 << "" << "old";
    // limits clear must refuse a store whose database file is a FIFO; the message names the
    // database twice.
    QTest::newRow("store database a FIFO") << "database fifo" << QStringList{"limits", "clear"} << 1
        << "cannot clear the limits in PLACE: PLACE: a FIFO, not a regular file" << "fifo";
    // import must refuse when the database's log name is a link to a device.
    QTest::newRow("store log a link to a device") << "database log link" << QStringList{"import", "-"} << 1
        << "cannot write the records into STORE: PLACE: a link to a device, not a regular file" << "link to device";
}

void TestRecordReport::outputTargets()
{
    QFETCH(QString, target);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QString, after);
    // Root writes into a read-only folder all the same, unless it gives up overriding permissions.
    const bool root = ::geteuid() == 0;
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    // Without setpriv, root cannot give up the power to write into the read-only folder, so this
    // row is skipped.
    if (target == "read-only folder" && root && !QFileInfo::exists(setpriv))
        QSKIP("root without setpriv writes into a read-only folder all the same");
    // The five records give the report something to write. The import also creates the store,
    // whose files the database rows replace.
    writeFile(path("five.jsonl"), jsonLinesOf(ReportFixture::records().mid(0, 5)));
    QCOMPARE(qarecords({"import", path("five.jsonl")}).exitCode, 0);

    const QString folder = path("targets");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QString place = folder + "/qa.html";
    const QByteArray old = "<p>last month's page</p>";
    const QByteArray placeName = QFile::encodeName(place);
    // socketHolder lives until the function ends, so the socket file stays in place while
    // qarecords runs.
    QLocalServer socketHolder;
    // The device: a node of its own (root), else the machine's /dev/full, which
    // no one else may replace.
    if (target == "device") {
        // As root, a character device node is made at `place`. Otherwise `place` becomes /dev/full
        // itself, since creating device nodes needs privilege.
        if (root)
            QCOMPARE(::mknod(placeName.constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
        else
            place = "/dev/full";
    } else if (target == "fifo") {
        QCOMPARE(::mkfifo(placeName.constData(), 0600), 0);
    } else if (target == "socket") {
        socketHolder.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(socketHolder.listen(place));
    } else if (target == "folder") {
        QVERIFY(QDir().mkpath(place));
    } else if (target == "link to device") {
        QVERIFY(QFile::link("/dev/full", place));
    } else if (target == "dangling link") {
        // The link points to a name in the folder that is never created.
        QVERIFY(QFile::link(folder + "/nowhere.html", place));
    } else if (target == "link to file") {
        writeFile(folder + "/real.html", old);
        QVERIFY(QFile::link(folder + "/real.html", place));
    } else if (target == "file" || target == "size limit" || target == "killed" || target == "read-only folder") {
        writeFile(place, old);
        // Mode 0640 (owner read and write, group read) is set so the test can check that the new
        // page keeps it.
        QVERIFY(QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Owner read and search only: nothing may be created or renamed in the folder, while the
        // old file stays readable for the check.
        if (target == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (target == "database fifo") {
        place = path("store") + "/qarecords.sqlite";
        // The database made by the import is removed, and a FIFO takes its place.
        QVERIFY(QFile::remove(place));
        QCOMPARE(::mkfifo(QFile::encodeName(place).constData(), 0600), 0);
    } else if (target == "database log link") {
        // The -wal file is the database's write-ahead log. Replaced by a link to /dev/full, it
        // must make the import of empty standard input fail and name the link.
        place = path("store") + "/qarecords.sqlite-wal";
        QFile::remove(place);
        QVERIFY(QFile::link("/dev/full", place));
    }
    for (QString &argument : command)
        argument.replace("PLACE", place);

    Run run;
    if (target == "read-only folder" && root) {
        QProcess process;
        // setpriv drops from the bounding set the capabilities that let root bypass permission
        // bits, so the read-only folder refuses writes for root too.
        process.start(setpriv, QStringList{"--bounding-set", "-dac_override,-dac_read_search",
                                           qEnvironmentVariable("QARECORDS")} + command);
        QVERIFY(process.waitForFinished(30000));
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = process.readAllStandardError();
    } else if (target == "size limit" || target == "killed") {
        // 200 blocks of 512 bytes: the store is read, the page does not fit.
        QProcess process;
        // ulimit -f 200 caps files at 200 blocks of 512 bytes, that is 102400 bytes. With SIGXFSZ
        // ignored, the oversized write fails with "File too large"; without the trap, the signal
        // kills the process mid-write. "$0" is the program and "$@" the command.
        process.start("/bin/sh", QStringList{"-c", QString(target == "size limit" ? "trap '' XFSZ; " : "")
                                                       + "ulimit -f 200; exec \"$0\" \"$@\"",
                                             qEnvironmentVariable("QARECORDS")} + command);
        QVERIFY(process.waitForFinished(30000));
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = process.readAllStandardError();
    } else {
        run = target == "database log link" ? qarecordsWith(command, QByteArray()) : qarecords(command);
    }
    QCOMPARE(run.exitCode, exitCode);
    QString expected = error;
    // STORE becomes the path of the store's database, and PLACE the target's path.
    expected.replace("PLACE", place).replace("STORE", path("store") + "/qarecords.sqlite");
    QCOMPARE(lines(run.err), error.isEmpty() ? QStringList() : QStringList{"qarecords: " + expected});

    const QFileInfo info(place);
    struct stat status;
    // lstat examines the name itself, not what a link points to, so links and special files are
    // checked as they stand.
    QCOMPARE(::lstat(QFile::encodeName(place).constData(), &status), 0);
    if (after == "device") {
        QVERIFY(S_ISCHR(status.st_mode));
    } else if (after == "fifo") {
        QVERIFY(S_ISFIFO(status.st_mode));
    } else if (after == "socket") {
        QVERIFY(S_ISSOCK(status.st_mode));
    } else if (after == "folder") {
        QVERIFY(info.isDir());
        // The folder must still be empty, hidden entries included.
        QCOMPARE(QDir(place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    } else if (after == "link to device") {
        QCOMPARE(info.symLinkTarget(), QStringLiteral("/dev/full"));
    } else if (after == "dangling link") {
        QVERIFY(info.isSymLink());
        QVERIFY(!QFileInfo::exists(folder + "/nowhere.html"));
    } else {
        QFile file(place);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // "old" means the target still holds its earlier bytes, so a refused or interrupted write
        // left it untouched.
        if (after == "old") {
            QCOMPARE(bytes, old);
        } else {
            QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
            QVERIFY(bytes.trimmed().endsWith("</html>"));
            // The link stays a link; a file keeps its mode.
            QCOMPARE(info.isSymLink(), target == "link to file");
            // 0640 is the mode set before the run, so the page that replaced the file must carry
            // it too.
            if (target == "file")
                QCOMPARE(status.st_mode & 0777, mode_t(0640));
        }
    }
    // No temporary file is left beside the target, except by a process killed mid-write.
    if (target != "killed" && !place.startsWith("/dev/")) {
        // Any file starting with a dot left beside the target fails the test.
        const QStringList beside = QDir(QFileInfo(place).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(beside.filter(QRegularExpression("^\\.")), QStringList());
    }
    // Write permission is restored so the next row can remove and recreate the folder after the
    // read-only row.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestRecordReport::closedPipeEndsWithTheDocumentedStatus_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("export --csv") << QStringList{"export", "--csv"};
    QTest::newRow("export --jsonl") << QStringList{"export", "--jsonl"};
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("show") << QStringList{"show", "VKQM24110027"};
    QTest::newRow("report --json") << QStringList{"report", "--json"};
}

void TestRecordReport::closedPipeEndsWithTheDocumentedStatus()
{
    QFETCH(QStringList, command);
    importFixture();
    // Standard output a pipe whose reader has gone (as after "| head -1"), SIGPIPE as a
    // shell leaves it: qarecords must not die of it.
    int pipeEnds[2];
    // With the read end closed at once, any write to the pipe fails with EPIPE, or raises SIGPIPE.
    QCOMPARE(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const QByteArray errName = QFile::encodeName(path("pipe.err"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // stderr goes to pipe.err, created or truncated, so the message can be read after the child
    // ends.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // POSIX_SPAWN_SETSIGDEF resets SIGPIPE to its default action in the child, whatever the test
    // process does with it. qarecords must deal with the signal itself to exit with status 1.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    QList<QByteArray> words{QFile::encodeName(qEnvironmentVariable("QARECORDS"))};
    for (const QString &argument : command)
        words << argument.toUtf8();
    QVector<char *> argv;
    // argv points into `words`, which lives past posix_spawn, and the list ends with a null
    // pointer as exec needs.
    for (QByteArray &word : words)
        argv << word.data();
    argv << nullptr;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    ::close(pipeEnds[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    QCOMPARE(spawned, 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // If the child was ended by a signal, the test fails here and names the signal's number.
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 1);
    QFile err(path("pipe.err"));
    QVERIFY(err.open(QIODevice::ReadOnly));
    QCOMPARE(err.readAll(), QByteArray("qarecords: cannot write the output: Broken pipe\n"));
}

void TestRecordReport::pageShowsRecordTextAsText()
{
    // A station name and a box id that would steer a terminal or reverse the text.
    const QByteArray record = changed(0, [](QJsonObject &r) {
        // The station name holds an escape sequence, U+202E and a tag, and the box id holds U+202E
        // and BEL; the import must accept both.
        r["station"] = QJsonObject{{"host", "line\x1b[31m-1\u202e<i>"}};
        r["checklist"] = QJsonObject{{"box\u202e\x07id", "failed"}};
    });
    writeFile(path("odd.jsonl"), record + "\n");
    QCOMPARE(qarecords({"import", path("odd.jsonl")}).exitCode, 0);
    QCOMPARE(qarecords({"report", "--html", path("odd.html")}).exitCode, 0);
    QFile file(path("odd.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains("line\\x1b[31m-1\\u202e&lt;i&gt;"));
    QVERIFY(html.contains("box\\u202e\\x07id"));
    // Every character of the page must be printable: no control character except newline (so no
    // tab either), no DEL and no U+202E.
    for (const QChar c : html) {
        const ushort u = c.unicode();
        QVERIFY2((u >= 0x20 || u == '\n') && u != 0x7f && u != 0x202e, qPrintable(QString::number(u, 16)));
    }
}

void TestRecordReport::unitsBeyondTheLimitsListedOnceAndCounted_data()
{
    QTest::addColumn<QDate>("since");
    QTest::addColumn<int>("beyond"); // values beyond the limits
    QTest::addColumn<QStringList>("units"); // their units, each once, in time order
    // A: beyond on both days' ships; B: beyond twice on day two; C: beyond only
    // when shipped again; D: beyond only on its first ship; E, F, G: once.
    QTest::newRow("both days") << QDate() << 9
                               << QStringList{"VKQM00000A", "VKQM00000D", "VKQM00000E", "VKQM00000F",
                                              "VKQM00000B", "VKQM00000C", "VKQM00000G"};
    // A's first ship before the range: its second is its first in range.
    QTest::newRow("day two") << QDate(2026, 11, 2) << 5
                             << QStringList{"VKQM00000A", "VKQM00000B", "VKQM00000C", "VKQM00000G"};
}

void TestRecordReport::unitsBeyondTheLimitsListedOnceAndCounted()
{
    QFETCH(QDate, since);
    QFETCH(int, beyond);
    QFETCH(QStringList, units);
    // Sixty ships a day at two stations, steady; the units named above stray far.
    QList<QJsonObject> records;
    // Ships start at 06:00 UTC on 2026-11-01, and each day's 60 ships are 600 seconds apart.
    const QDateTime start(QDate(2026, 11, 1), QTime(6, 0), Qt::UTC);
    // `marked` maps (day, index) to a unit letter and to whether that ship's backstop strays.
    // Ships not in the map get serial numbers of their own.
    const QMap<QPair<int, int>, QPair<QString, bool>> marked{
        {{0, 5}, {"A", true}},  {{0, 9}, {"D", true}},  {{0, 14}, {"C", false}}, {{0, 30}, {"E", true}},
        {{0, 44}, {"F", true}}, {{1, 3}, {"A", true}},  {{1, 8}, {"B", true}},   {{1, 12}, {"D", false}},
        {{1, 20}, {"C", true}}, {{1, 33}, {"B", true}}, {{1, 50}, {"G", true}}};
    for (int day = 0; day < 2; ++day) {
        for (int i = 0; i < 60; ++i) {
            const auto mark = marked.value({day, i});
            // Unmarked ships get a six-digit number: day 1, index 5 gives VKQM000105. A marked
            // ship gets VKQM00000 plus its letter, so the same unit recurs.
            const QString serial = mark.first.isEmpty() ? QStringLiteral("VKQM%1").arg(day * 100 + i, 6, 10, QLatin1Char('0'))
                                                        : "VKQM00000" + mark.first;
            // Stray ships read 3400 and the others 3300 + i % 3, that is 3300 to 3302. That makes
            // nine strays over both days and five on day two.
            const int backstop = mark.second ? 3400 : 3300 + i % 3;
            records << ReportFixture::record(QStringLiteral("b-%1-%2").arg(day).arg(i, 2, 10, QLatin1Char('0')),
                                             start.addDays(day).addSecs(i * 600).toString(Qt::ISODateWithMs), "ship",
                                             serial, "QuillonMax", i % 2 ? "line-2" : "line-1",
                                             QJsonObject{{"headOffsetsBox", "passed"}},
                                             QJsonObject{{"backstop", QString::number(backstop)}});
        }
    }
    writeFile(path("strays.jsonl"), jsonLinesOf(records));
    QCOMPARE(qarecords({"import", path("strays.jsonl")}).exitCode, 0);
    // The "day two" row adds --since 2026-11-02, so only the second day's ships are in range.
    const QStringList range = since.isValid() ? QStringList{"--since", since.toString(Qt::ISODate)} : QStringList();

    const Run run = qarecords(QStringList{"report"} + range + QStringList{"--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject got = QJsonDocument::fromJson(run.out).object();
    QStringList listed;
    for (const QJsonValue &unit : got["offsets"]["QuillonMax"]["backstop"]["outOfControl"].toArray())
        listed << unit.toString();
    // Units are listed once each, in the time order of their first stray value in range.
    QCOMPARE(listed, units);
    // The same as computed the plain way.
    const QJsonObject expected = ReportFixture::figures(records, since, {}, {});
    // Only the offsets are compared with the plain computation from ReportFixture::figures.
    QString where;
    QVERIFY2(ReportFixture::same(got["offsets"], expected["offsets"], "offsets", &where), qPrintable(where));

    // The page lists as many rows as it is allowed and counts the rest.
    const Run page = qarecords(QStringList{"report"} + range + QStringList{"--html", path("strays.html")},
                               {{"QARECORDS_PAGE_ROWS", "2"}});
    QCOMPARE(page.exitCode, 0);
    QFile file(path("strays.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // QARECORDS_PAGE_ROWS at 2 caps the table at two rows, both 3400, and the rest are counted: 7
    // more for both days, 3 more for day two.
    const int table = html.indexOf(QStringLiteral("<summary>Beyond the limits (%1)</summary>").arg(beyond));
    QVERIFY(table > 0);
    // `rows` is the page from this table's summary to its closing details tag, so only this
    // table's cells are counted.
    const QString rows = html.mid(table, html.indexOf("</details>", table) - table);
    QCOMPARE(rows.count("<td class=\"n\">3400</td>"), 2);
    QVERIFY2(rows.contains(QStringLiteral("and %1 more: their units are in the figures of <code>report --json</code>.")
                               .arg(beyond - 2)),
             qPrintable(rows));
    // The offsets' table counts every value beyond.
    QVERIFY(html.contains(QStringLiteral("<td>range</td><td class=\"n\">%1</td>").arg(beyond)));
}

void TestRecordReport::reportIsTheSameWhateverOrderRecordsCameIn()
{
    // The same records stored in time order, newest first, and in time order but
    // for two of the same time whose uids come in the wrong order (both listed
    // among the units to look at, so their order shows).
    QList<QJsonObject> records = ReportFixture::records();
    // Record 11 takes record 10's time, and both get a failed box, so both appear among the units
    // to look at, where their order shows.
    records[11]["recordedAt"] = records[10]["recordedAt"];
    records[10]["checklist"] = QJsonObject{{"darknessBox", "failed"}};
    records[11]["checklist"] = QJsonObject{{"darknessBox", "failed"}};
    QList<QJsonObject> newestFirst = records;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QList<QJsonObject> tied = records;
    // Swapping the two tied records puts their uids out of order while keeping the time order.
    tied.swapItemsAt(10, 11);
    QByteArray reports[3];
    int i = 0;
    // The store is wiped before each order, so each report reflects only that import.
    for (const QList<QJsonObject> &order : {records, newestFirst, tied}) {
        QDir(path("store")).removeRecursively();
        writeFile(path("ordered.jsonl"), jsonLinesOf(order));
        QCOMPARE(qarecords({"import", path("ordered.jsonl")}).exitCode, 0);
        const Run run = qarecords({"report", "--json"});
        QCOMPARE(run.exitCode, 0);
        reports[i++] = run.out;
    }
    // All 45 records are counted, with the two tied times kept apart as records.
    QVERIFY(reports[0].contains("\"records\": 45"));
    // The reports are compared byte for byte, so the order of arrival changes nothing in them,
    // down to the order of their keys and lists.
    QCOMPARE(reports[1], reports[0]);
    QCOMPARE(reports[2], reports[0]);
}

QTEST_GUILESS_MAIN(TestRecordReport)
#include "tst_recordreport.moc"
