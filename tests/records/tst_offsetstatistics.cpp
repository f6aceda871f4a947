// The offsets' statistics on their own, by tables of planted data: limits and
// moments, capability, and the detector's signals on steps, drifts, spreads,
// outliers and steady series (its false-change rate per report, by simulation).
#include "offsetlimits.h"
#include "offsetsignals.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

QVector<double> normal(int n, quint32 seed, double sd = 1)
{
    QRandomGenerator random(seed);
    QVector<double> values;
    for (int i = 0; i < n; ++i) {
        const double u = std::max(random.generateDouble(), 1e-12);
        values << sd * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble());
    }
    return values;
}

OffsetLimits::Limits limitsOf(double centre, double sigma)
{
    OffsetLimits::Limits limits;
    limits.centre = centre;
    limits.sigma = sigma;
    limits.hasSigma = true;
    limits.source = QStringLiteral("frozen");
    return limits;
}

// The changes (no watches) one series gives, one entry per change, strongest first;
// the threshold that of a report judging `judged` values.
QList<OffsetSignals::Signal> detect(const QVector<double> &values, const OffsetLimits::Limits &limits,
                                    double judged = 10000)
{
    const bool range = limits.source == QLatin1String("range");
    const double h = OffsetSignals::thresholdFor(judged);
    OffsetSignals::Detector detector(limits, h, h);
    for (double v : values)
        detector.add(v);
    QList<OffsetSignals::Signal> found = detector.signalsFound();
    QList<OffsetSignals::Signal> changes;
    for (int i : OffsetSignals::entries(&found, range))
        changes << found[i];
    std::stable_sort(changes.begin(), changes.end(),
                     [](const OffsetSignals::Signal &a, const OffsetSignals::Signal &b) { return a.peak > b.peak; });
    return changes;
}

// Reports over a steady process, each of `judged` values in charts of `perChart`:
// how many list a change.
int falseReports(int reports, qint64 judged, int perChart, quint32 seed)
{
    const double h = OffsetSignals::thresholdFor(double(judged));
    QRandomGenerator random(seed);
    int withChange = 0;
    for (int report = 0; report < reports; ++report) {
        bool changed = false;
        for (qint64 done = 0; done < judged; done += perChart) {
            OffsetSignals::Detector detector(limitsOf(0, 1), h, h);
            for (int i = 0; i < perChart; ++i) {
                const double u = std::max(random.generateDouble(), 1e-300);
                detector.add(std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble()));
            }
            changed = changed || !detector.signalsFound().isEmpty();
        }
        withChange += changed ? 1 : 0;
    }
    return withChange;
}

// Units from a step of `size` sigma (at unit 0 of the changed values) to its alarm,
// averaged over `runs` series whose threshold is that of a report of `judged` values.
double detectionDelay(double size, double judged, int runs, quint32 seed)
{
    const double h = OffsetSignals::thresholdFor(judged);
    qint64 total = 0;
    for (int run = 0; run < runs; ++run) {
        QVector<double> values = normal(600, seed + run);
        for (int i = 400; i < values.size(); ++i)
            values[i] += size;
        OffsetSignals::Detector detector(limitsOf(0, 1), h, h);
        for (double v : values)
            detector.add(v);
        qint64 alarm = values.size();
        for (const OffsetSignals::Signal &s : detector.signalsFound()) {
            if (s.isChange() && s.alarm >= 400 && s.rule == QLatin1String("shift up"))
                alarm = std::min(alarm, s.alarm);
        }
        total += alarm - 400 + 1;
    }
    return double(total) / runs;
}

} // namespace

class TestOffsetStatistics : public QObject
{
    Q_OBJECT

private slots:
    void moments_data();
    void moments();
    void capability();
    void plantedChanges_data();
    void plantedChanges();
    void steadyChartsRarelySignal();
    void thresholdFollowsTheValuesJudged();
    void falseChangesPerReportBySimulation();
    void stepsAreFoundWithinTheirDelays();
};

void TestOffsetStatistics::moments_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sigma"); // average moving range / 1.128
    QTest::addColumn<double>("sd");
    QTest::newRow("ten of 0.1") << QVector<double>(10, 0.1) << 0.1 << 0.0 << 0.0;
    QTest::newRow("ten of 2938") << QVector<double>(10, 2938) << 2938.0 << 0.0 << 0.0;
    QTest::newRow("one to five") << QVector<double>{1, 2, 3, 4, 5} << 3.0 << 1 / 1.128 << std::sqrt(2.5);
    QTest::newRow("at the 32-bit edges") << QVector<double>{2147483647, -2147483648.0} << -0.5 << 4294967295 / 1.128
                                         << 4294967295 / std::sqrt(2.0);
    QTest::newRow("one value") << QVector<double>{7} << 7.0 << 0.0 << 0.0;
}

void TestOffsetStatistics::moments()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, mean);
    QFETCH(double, sigma);
    QFETCH(double, sd);
    OffsetLimits::Moments moments;
    for (double v : values)
        moments.add(v);
    const OffsetLimits::Limits limits = moments.limits();
    QCOMPARE(limits.centre, mean);
    QCOMPARE(limits.sigma, sigma);
    QCOMPARE(limits.hasSigma, values.size() > 1);
    QVERIFY(qFuzzyCompare(1 + moments.sampleSd(), 1 + sd));
    // Equal values are never out of control; another value beyond 3 sigma is.
    for (double v : values)
        QVERIFY(!limits.outOfControl(v) || std::fabs(v - mean) > 3 * sigma);
    if (sigma == 0 && limits.hasSigma)
        QVERIFY(limits.outOfControl(mean + 1));
}

void TestOffsetStatistics::capability()
{
    OffsetLimits::Moments moments;
    for (double v : {1, 2, 3, 4, 5})
        moments.add(v);
    OffsetLimits::Within pooled;
    pooled.add(moments);
    const double within = 1 / 1.128, overall = std::sqrt(2.5);
    // lsl, usl, within spec -> cp, cpk, ppk (NaN: null)
    const QList<std::tuple<double, double, qint64, double, double, double>> table = {
        {0, 6, 5, 6 / (6 * within), 3 / (3 * within), 3 / (3 * overall)},
        {2, 8, 4, 6 / (6 * within), 1 / (3 * within), 1 / (3 * overall)},
        {NAN, 4, 4, NAN, 1 / (3 * within), 1 / (3 * overall)},
        {2.5, NAN, 3, NAN, 0.5 / (3 * within), 0.5 / (3 * overall)},
    };
    for (const auto &row : table) {
        OffsetLimits::Tolerance spec{std::get<0>(row), std::get<1>(row)};
        const QJsonObject c = OffsetLimits::capability(spec, moments, pooled, std::get<2>(row));
        auto same = [](const QJsonValue &got, double wanted) {
            return std::isnan(wanted) ? got.isNull() : got.isDouble() && qFuzzyCompare(got.toDouble(), wanted);
        };
        QVERIFY(same(c["cp"], std::get<3>(row)));
        QVERIFY(same(c["cpk"], std::get<4>(row)));
        QVERIFY(same(c["ppk"], std::get<5>(row)));
        QCOMPARE(c["withinSpec"].toDouble(), std::get<2>(row) / 5.0);
        // Five units: flagged, and Cpk's interval (Bissell) wide around it.
        QCOMPARE(c["n"].toDouble(), 5.0);
        QCOMPARE(c["tooFewUnits"].toBool(), true);
        const double cpk = std::get<4>(row);
        const double half = 1.96 * std::sqrt(1 / 45.0 + cpk * cpk / 8);
        QVERIFY(qFuzzyCompare(c["cpkInterval"][0].toDouble(), cpk - half));
        QVERIFY(qFuzzyCompare(c["cpkInterval"][1].toDouble(), cpk + half));
    }
    // Two stations, each steady about its own level, units alternating: the
    // within sigma is their own jumps', not the jumps from one station to the other.
    OffsetLimits::Moments all, a, b;
    OffsetLimits::Within stations;
    const QVector<double> noise = normal(2000, 5);
    for (int i = 0; i < noise.size(); ++i) {
        const double v = noise[i] + (i % 2 ? 3 : 0);
        all.add(v);
        (i % 2 ? b : a).add(v);
    }
    stations.add(a);
    stations.add(b);
    QVERIFY(std::fabs(stations.sigma() - 1) < 0.05);
    QVERIFY(all.averageMovingRange() / 1.128 > 2.5);
    const QJsonObject many = OffsetLimits::capability({-6, 9}, all, stations, 2000);
    QCOMPARE(many["cp"].toDouble(), 15 / (6 * stations.sigma()));
    QVERIFY(many["cpk"].toDouble() > many["ppk"].toDouble()); // the between-station difference lowers Ppk only
    QCOMPARE(many["tooFewUnits"].toBool(), false);
    const double wide = many["cpkInterval"][1].toDouble() - many["cpkInterval"][0].toDouble();
    QVERIFY(wide > 0.05 && wide < 0.3);
    // No spread: no index, but the share inside.
    OffsetLimits::Moments equal;
    for (int i = 0; i < 4; ++i)
        equal.add(2);
    OffsetLimits::Within flatWithin;
    flatWithin.add(equal);
    const QJsonObject flat = OffsetLimits::capability({0, 4}, equal, flatWithin, 4);
    QVERIFY(flat["cp"].isNull() && flat["cpk"].isNull() && flat["ppk"].isNull() && flat["cpkInterval"].isNull());
    QCOMPARE(flat["withinSpec"].toDouble(), 1.0);
}

void TestOffsetStatistics::plantedChanges_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QString>("rule"); // of the strongest signal; empty: none stronger than chance
    QTest::addColumn<int>("from"); // where the strongest may begin
    QTest::addColumn<int>("to");

    auto stepped = [](double by, double spread) {
        QVector<double> v = normal(2000, 11);
        for (int i = 1000; i < v.size(); ++i)
            v[i] = v[i] * spread + by;
        return v;
    };
    QTest::newRow("2 sigma up") << stepped(2, 1) << "shift up" << 996 << 1004;
    QTest::newRow("1 sigma down") << stepped(-1, 1) << "shift down" << 980 << 1020;
    QTest::newRow("spread doubled") << stepped(0, 2) << "spread up" << 980 << 1040;
    // 3 sigma over 900 units, from unit 1000 on, then staying there.
    QVector<double> drift = normal(2000, 14);
    for (int i = 1000; i < drift.size(); ++i)
        drift[i] += 3.0 * std::min(1.0, (i - 1000) / 900.0);
    QTest::newRow("3 sigma drift") << drift << "shift up" << 900 << 1100;
    // 3 sigma over the whole range, judged against the range's own centre: first
    // below it, then above, one drift from the first value.
    QVector<double> across = normal(2000, 15);
    for (int i = 0; i < across.size(); ++i)
        across[i] += 3.0 * i / across.size() - 1.5;
    QTest::newRow("3 sigma drift across the range's centre") << across << "shift up" << 0 << 0;
    QVector<double> outliers = normal(2000, 12);
    for (int i = 100; i < outliers.size(); i += 200)
        outliers[i] += 4;
    QTest::newRow("single 4 sigma outliers") << outliers << QString() << 0 << 0;
    QVector<double> strays = normal(2000, 13);
    for (int i = 50; i < strays.size(); i += 150)
        strays[i] += i % 300 == 50 ? 8 : -8;
    QTest::newRow("single 8 sigma strays") << strays << QString() << 0 << 0;
    QTest::newRow("equal values") << QVector<double>(500, 0.0) << QString() << 0 << 0;
}

void TestOffsetStatistics::plantedChanges()
{
    QFETCH(QVector<double>, values);
    QFETCH(QString, rule);
    QFETCH(int, from);
    QFETCH(int, to);
    OffsetLimits::Limits limits = limitsOf(0, values.first() == 0 && values.last() == 0 ? 0 : 1);
    if (QByteArray(QTest::currentDataTag()).contains("range"))
        limits.source = QStringLiteral("range");
    const QList<OffsetSignals::Signal> found = detect(values, limits);
    if (rule.isEmpty()) {
        QCOMPARE(found.size(), 0);
        return;
    }
    // One entry, of its rule, dated from where it began, raised after that.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().rule, rule);
    QVERIFY2(found.first().first >= from && found.first().first <= to, qPrintable(QString::number(found.first().first)));
    QVERIFY(found.first().alarm > found.first().first);
    QCOMPARE(found.first().drift, QByteArray(QTest::currentDataTag()).contains("drift"));
    QVERIFY(found.first().points > 900);
    QVERIFY(OffsetSignals::expectedByChance(found.first().peak, 10000) < 1e-6);
}

void TestOffsetStatistics::steadyChartsRarelySignal()
{
    // Three dozen charts of 3000 points of a steady process, as one report: at
    // most the one change chance gives a report in 20, never the hundreds run
    // rules or a fixed low threshold would give; at the watch height, about what
    // chance gives (0.5 a report).
    const double judged = 36 * 3000;
    const double h = OffsetSignals::thresholdFor(judged);
    const double watch = OffsetSignals::thresholdFor(judged, OffsetSignals::watchRate);
    int changes = 0, watches = 0;
    for (quint32 chart = 0; chart < 36; ++chart) {
        OffsetSignals::Detector detector(limitsOf(0, 1), h, watch);
        for (double v : normal(3000, 100 + chart))
            detector.add(v);
        for (const OffsetSignals::Signal &signal : detector.signalsFound())
            ++(signal.isChange() ? changes : watches);
    }
    QVERIFY2(changes <= 1, qPrintable(QString::number(changes)));
    QVERIFY2(watches <= 3, qPrintable(QString::number(watches)));
}

void TestOffsetStatistics::thresholdFollowsTheValuesJudged()
{
    // Siegmund's run length against a simulated one, at a height short runs can check.
    const double height = 4;
    QRandomGenerator random(31);
    qint64 points = 0;
    const int runs = 400;
    for (int run = 0; run < runs; ++run) {
        double sum = 0;
        while (sum < height) {
            const double u = std::max(random.generateDouble(), 1e-300);
            sum = std::max(0.0, sum + std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble()) - OffsetSignals::k);
            ++points;
        }
    }
    const double simulated = double(points) / runs;
    QVERIFY2(std::fabs(simulated / OffsetSignals::averageRunLength(height) - 1) < 0.15,
             qPrintable(QStringLiteral("%1 %2").arg(simulated).arg(OffsetSignals::averageRunLength(height))));
    // The threshold gives 0.05 chance changes a report, and grows slowly with its size.
    // values judged, threshold about
    const QList<QPair<double, double>> table = {{1e4, 11.2}, {1e5, 13.5}, {1e6, 15.8}, {1e7, 18.1}};
    for (const auto &row : table) {
        const double h = OffsetSignals::thresholdFor(row.first);
        QVERIFY2(std::fabs(h - row.second) < 0.2, qPrintable(QString::number(h)));
        QVERIFY(qFuzzyCompare(OffsetSignals::expectedByChance(h, row.first), OffsetSignals::reportFalseRate));
    }
    // The normal scores the spread's sum is fed.
    for (double p : {1e-12, 0.001, 0.025, 0.5, 0.9, 0.999999})
        QVERIFY(std::fabs(0.5 * std::erfc(-OffsetSignals::normalQuantile(p) / std::sqrt(2.0)) / p - 1) < 1e-9);
}

void TestOffsetStatistics::falseChangesPerReportBySimulation()
{
    // Steady reports of about 10,000 values (three charts) and of 1,000,000 (72
    // charts): a change listed in about 1 report in 20 whatever the size.
    const int small = falseReports(400, 10000, 3334, 41);
    const int large = falseReports(20, 1000000, 13889, 42);
    qInfo("false changes: %d of 400 reports of 10,000 values, %d of 20 reports of 1,000,000", small, large);
    QVERIFY2(small >= 5 && small <= 40, qPrintable(QString::number(small)));
    QVERIFY2(large <= 3, qPrintable(QString::number(large)));
}

void TestOffsetStatistics::stepsAreFoundWithinTheirDelays()
{
    // Units from the step to its alarm, averaged: the threshold of a larger report
    // takes a few units more.
    // step, values judged, at most
    const QList<std::tuple<double, double, double>> table = {
        {1, 1e4, 32}, {2, 1e4, 11}, {1, 1e6, 40}, {2, 1e6, 14}};
    for (const auto &row : table) {
        const double delay = detectionDelay(std::get<0>(row), std::get<1>(row), 200, 500);
        qInfo("a %g sigma step is found after %.1f units in a report of %g values", std::get<0>(row), delay,
              std::get<1>(row));
        QVERIFY2(delay <= std::get<2>(row), qPrintable(QString::number(delay)));
    }
}

QTEST_GUILESS_MAIN(TestOffsetStatistics)
#include "tst_offsetstatistics.moc"
