// What changed, as qarecords reports it over generated stores of 90 days at three
// stations: a steady process lists nothing; a step, a drift and a doubled spread
// planted on one station each are one entry each, of the right rule, dated near
// where they began; freezes refuse a short baseline and one holding a change;
// a start date after a step still finds it against frozen limits.
#include "recordstestsupport.h"
#include "reportfixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using namespace RecordsTest;

namespace {

using Changes = QMap<QString, QString>;

const QStringList stations = {"line-1", "line-2", "line-3"};
const QStringList offsetNames = {"backstop", "gapOffset"};
constexpr int days = 90;
constexpr int perDay = 20; // units a day at each station
constexpr double sd = 10; // of every offset, in the printer's steps

// A fault planted on one offset at one station.
struct Fault {
    QString station, offset;
    QString kind; // "step", "drift", "spread"
    double size = 0; // sigma for a step, sigma at the end of a drift, times the spread
    int fromDay = 0;
    int overDays = 0; // a drift's length; it stays where it ends
};

struct Store {
    QList<QJsonObject> records;
    // Per station and offset, the serial numbers in time order: where a unit stands.
    QMap<QPair<QString, QString>, QStringList> serials;
    QMap<QPair<QString, QString>, int> firstFaulty; // the index of a fault's first unit
};

Store generate(const QList<Fault> &faults, quint32 seed)
{
    QRandomGenerator random(seed);
    auto normal = [&] {
        const double u = std::max(random.generateDouble(), 1e-300);
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble());
    };
    Store store;
    const QDateTime start(QDate(2026, 8, 1), QTime(6, 0), Qt::UTC);
    int unit = 0;
    for (int day = 0; day < days; ++day) {
        for (int i = 0; i < perDay * 3; ++i) {
            const QString station = stations[i % 3];
            const QString serial = QStringLiteral("VKQM%1").arg(30000000 + unit);
            QJsonObject offsets;
            for (const QString &name : offsetNames) {
                double shift = 0, spread = 1;
                for (const Fault &f : faults) {
                    if (f.station != station || f.offset != name || day < f.fromDay)
                        continue;
                    const auto key = qMakePair(station, name);
                    if (!store.firstFaulty.contains(key))
                        store.firstFaulty.insert(key, store.serials[key].size());
                    if (f.kind == "step")
                        shift += f.size;
                    else if (f.kind == "spread")
                        spread *= f.size;
                    else // a drift along the day's fraction, then staying
                        shift += f.size * std::min(1.0, (day - f.fromDay + double(i) / (perDay * 3)) / f.overDays);
                }
                const double centre = name == "backstop" ? 3300 : -20;
                offsets.insert(name, QString::number(qRound(centre + sd * (normal() * spread + shift))));
                store.serials[qMakePair(station, name)] << serial;
            }
            const QDateTime at = start.addDays(day).addSecs(i * 960);
            store.records << ReportFixture::record(QStringLiteral("g-%1").arg(unit, 6, 10, QLatin1Char('0')),
                                                   at.toString(Qt::ISODateWithMs), "ship", serial, "QuillonMax",
                                                   station, QJsonObject{{"headOffsetsBox", "passed"}}, offsets);
            ++unit;
        }
    }
    return store;
}

void writeStore(const Store &store, const QString &file)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    for (const QJsonObject &record : store.records)
        out.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

QString dayOf(int day)
{
    return QDate(2026, 8, 1).addDays(day).toString(Qt::ISODate);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestRecordReportChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void generatedStores_data();
    void generatedStores();
    void freezesCheckTheirBaseline();
    void stepFoundFromAnyLaterStart();

private:
    QString path(const QString &name) const { return QDir::tempPath() + "/" + name; }
    void importStore(const Store &store);
};

void TestRecordReportChanges::init()
{
    QDir(path("store")).removeRecursively();
    qputenv("QL_RECORDS_DIR", QFile::encodeName(path("store")));
    qunsetenv("QL_RECORDS_SERVER");
}

void TestRecordReportChanges::importStore(const Store &store)
{
    writeStore(store, path("generated.jsonl"));
    const Run run = qarecords({"import", path("generated.jsonl")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
}

void TestRecordReportChanges::generatedStores_data()
{
    QTest::addColumn<QList<Fault>>("faults");
    // rule per "station offset" that changed; nothing else may be listed
    QTest::addColumn<Changes>("changes");
    // how many units from the fault's first unit the reported start may lie (either way)
    QTest::addColumn<int>("within");

    const Fault step{"line-2", "backstop", "step", 1, 45, 0};
    const Fault drift{"line-3", "gapOffset", "drift", 3, 30, 30};
    const Fault spread{"line-1", "backstop", "spread", 2, 45, 0};
    QTest::newRow("steady") << QList<Fault>() << Changes() << 0;
    QTest::newRow("1 sigma step") << QList<Fault>{step} << Changes{{"line-2 backstop", "shift up"}} << 5;
    // A drift starts slowly: dated within two days of its start (40 units).
    QTest::newRow("3 sigma drift over 30 days")
        << QList<Fault>{drift} << Changes{{"line-3 gapOffset", "shift up"}} << 40;
    QTest::newRow("doubled spread") << QList<Fault>{spread} << Changes{{"line-1 backstop", "spread up"}}
                                    << 20;
    QTest::newRow("all three") << QList<Fault>{step, drift, spread}
                               << Changes{{"line-2 backstop", "shift up"},
                                                         {"line-3 gapOffset", "shift up"},
                                                         {"line-1 backstop", "spread up"}}
                               << 40;
}

void TestRecordReportChanges::generatedStores()
{
    QFETCH(QList<Fault>, faults);
    QFETCH(Changes, changes);
    QFETCH(int, within);
    const Store store = generate(faults, 90210);
    importStore(store);
    const Run run = qarecords({"report", "--json"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(report["detection"]["valuesJudged"].toInt(), days * perDay * 3 * offsetNames.size());

    // One entry per change, of its rule, dated near its first unit, raised after it.
    const QJsonArray signalList = report["signals"].toArray();
    Changes found;
    for (const QJsonValue &signal : signalList) {
        const QString key = signal["station"].toString() + " " + signal["offset"].toString();
        QVERIFY2(!found.contains(key), qPrintable("two entries for " + key));
        found.insert(key, signal["rule"].toString());
        QVERIFY(signal["expectedByChance"].toDouble() <= 0.05);
        const QStringList &serials = store.serials[qMakePair(signal["station"].toString(), signal["offset"].toString())];
        const int fault = store.firstFaulty.value(qMakePair(signal["station"].toString(), signal["offset"].toString()), -1);
        const int first = int(serials.indexOf(signal["firstSerialNumber"].toString()));
        const int alarm = int(serials.indexOf(signal["alarmSerialNumber"].toString()));
        QVERIFY2(fault >= 0 && std::abs(first - fault) <= within,
                 qPrintable(QStringLiteral("%1 dated at unit %2, began at %3").arg(key).arg(first).arg(fault)));
        QVERIFY(alarm > first);
        qInfo("%s: %s from unit %d (planted at %d), found at unit %d: %d units after the change began",
              qPrintable(key), qPrintable(signal["rule"].toString()), first, fault, alarm, alarm - fault);
    }
    QCOMPARE(found, changes);
    QCOMPARE(report["offsets"]["QuillonMax"]["backstop"]["limits"]["source"].toString(), QStringLiteral("range"));

    // The page: nothing changed, or the changes first, each with its charts.
    const QString page = path(QStringLiteral("%1.html").arg(QString(QTest::currentDataTag()).replace(' ', '-')));
    QCOMPARE(qarecords({"report", "--html", page}).exitCode, 0);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const int ships = html.indexOf("<h2>Ships</h2>");
    QVERIFY(html.contains(QStringLiteral("changes found<br><span class=\"big\">%1</span>").arg(changes.size())));
    if (changes.isEmpty()) {
        QVERIFY(html.indexOf("Nothing changed") > 0 && html.indexOf("Nothing changed") < ships);
    } else {
        QVERIFY(!html.contains("Nothing changed"));
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            const QStringList where = it.key().split(' ');
            const int chart = html.indexOf(QStringLiteral("alt=\"Control chart of %1 on QuillonMax at %2\"")
                                               .arg(where[1], where[0]));
            QVERIFY2(chart > 0 && chart < ships, qPrintable(it.key()));
        }
    }
    // Kept for a person to look at (QA_KEEP_PAGES=folder).
    const QString keep = qEnvironmentVariable("QA_KEEP_PAGES");
    if (!keep.isEmpty()) {
        QFile::remove(keep + "/" + QFileInfo(page).fileName());
        QFile::copy(page, keep + "/" + QFileInfo(page).fileName());
    }
}

void TestRecordReportChanges::freezesCheckTheirBaseline()
{
    const Fault step{"line-2", "backstop", "step", 1, 40, 0};
    const Store store = generate({step}, 4711);
    importStore(store);
    // Three days: 60 units a station, too few to know a spread.
    const Run tooShort = qarecords({"limits", "freeze", "--until", dayOf(2)});
    QCOMPARE(tooShort.exitCode, 1);
    QVERIFY2(tooShort.err.contains("qarecords: QuillonMax backstop at line-1 has 60 unit(s) in the baseline, fewer than 100\n"),
             tooShort.err.constData());
    QVERIFY(tooShort.err.endsWith("qarecords: nothing frozen: pick a longer or steadier baseline, or --force\n"));
    QCOMPARE(qarecords({"limits", "list", "--json"}).out.count("\"centre\""), 0);

    // Days 0 to 60 hold the step of day 40: refused, naming where it began.
    const Run holdsStep = qarecords({"limits", "freeze", "--until", dayOf(60)});
    QCOMPARE(holdsStep.exitCode, 1);
    QCOMPARE(holdsStep.err.count('\n'), 2);
    QVERIFY2(holdsStep.err.startsWith("qarecords: QuillonMax backstop at line-2 changed in the baseline: shift up from "
                                      + dayOf(39).toUtf8())
                 || holdsStep.err.startsWith("qarecords: QuillonMax backstop at line-2 changed in the baseline: shift up from "
                                             + dayOf(40).toUtf8()),
             holdsStep.err.constData());
    // ... the unit where it began, within a few of the step's first.
    const QString named = QString::fromUtf8(holdsStep.err).section('(', 1, 1).section(')', 0, 0);
    const auto line2 = qMakePair(QStringLiteral("line-2"), QStringLiteral("backstop"));
    QVERIFY2(std::abs(int(store.serials[line2].indexOf(named)) - store.firstFaulty[line2]) <= 5, qPrintable(named));

    // Forced, it freezes, and every report says so.
    const Run forced = qarecords({"limits", "freeze", "--until", dayOf(60), "--force"});
    QCOMPARE(forced.exitCode, 0);
    QVERIFY(forced.err.contains(": frozen anyway (--force)\n"));
    const QJsonObject report = QJsonDocument::fromJson(qarecords({"report", "--json"}).out).object();
    QCOMPARE(report["detection"]["forcedLimits"].toBool(), true);
    QCOMPARE(qarecords({"report", "--html", path("forced.html")}).exitCode, 0);
    QFile page(path("forced.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().contains("The frozen limits were forced"));

    // A steady baseline before the step freezes without a word.
    const Run steady = qarecords({"limits", "freeze", "--until", dayOf(35)});
    QCOMPARE(steady.exitCode, 0);
    QCOMPARE(steady.err, QByteArray());
    QCOMPARE(QJsonDocument::fromJson(qarecords({"report", "--json"}).out)["detection"]["forcedLimits"].toBool(), false);
}

void TestRecordReportChanges::stepFoundFromAnyLaterStart()
{
    // A 2-sigma step on day 45, limits frozen before it: a report from any day after
    // the step still finds it, dated from the range's first unit of that station.
    const Fault step{"line-2", "backstop", "step", 2, 45, 0};
    const Store store = generate({step}, 1234);
    importStore(store);
    QCOMPARE(qarecords({"limits", "freeze", "--until", dayOf(30)}).exitCode, 0);
    for (int since = 44; since <= 60; ++since) {
        const QJsonObject report = QJsonDocument::fromJson(qarecords({"report", "--json", "--since", dayOf(since)}).out).object();
        QCOMPARE(report["offsets"]["QuillonMax"]["backstop"]["limits"]["source"].toString(), QStringLiteral("frozen"));
        const QJsonArray signalList = report["signals"].toArray();
        QVERIFY2(signalList.size() == 1, qPrintable(QStringLiteral("from %1: %2 signal(s)").arg(dayOf(since)).arg(signalList.size())));
        QCOMPARE(signalList[0]["station"].toString(), QStringLiteral("line-2"));
        QCOMPARE(signalList[0]["rule"].toString(), QStringLiteral("shift up"));
        const QString began = signalList[0]["firstRecordedAt"].toString();
        QVERIFY2(began >= dayOf(std::max(since, 45)) && began < dayOf(std::max(since, 45)) + "T09", qPrintable(began));
    }
}

QTEST_GUILESS_MAIN(TestRecordReportChanges)
#include "tst_recordreportchanges.moc"
