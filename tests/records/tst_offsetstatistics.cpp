// The offsets' statistics on their own, by tables of planted data: limits and
// moments, capability, and the detector's signals on steps, spreads, outliers
// and steady series (its false-alarm rate over many charts).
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

QList<OffsetSignals::Signal> detect(const QVector<double> &values, const OffsetLimits::Limits &limits)
{
    OffsetSignals::Detector detector(limits);
    for (double v : values)
        detector.add(v);
    QList<OffsetSignals::Signal> found = detector.signalsFound();
    std::stable_sort(found.begin(), found.end(),
                     [](const OffsetSignals::Signal &a, const OffsetSignals::Signal &b) { return a.strength() > b.strength(); });
    return found;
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
        const QJsonObject c = OffsetLimits::capability(spec, moments, std::get<2>(row));
        auto same = [](const QJsonValue &got, double wanted) {
            return std::isnan(wanted) ? got.isNull() : got.isDouble() && qFuzzyCompare(got.toDouble(), wanted);
        };
        QVERIFY(same(c["cp"], std::get<3>(row)));
        QVERIFY(same(c["cpk"], std::get<4>(row)));
        QVERIFY(same(c["ppk"], std::get<5>(row)));
        QCOMPARE(c["withinSpec"].toDouble(), std::get<2>(row) / 5.0);
    }
    // No spread: no index, but the share inside.
    OffsetLimits::Moments equal;
    for (int i = 0; i < 4; ++i)
        equal.add(2);
    const QJsonObject flat = OffsetLimits::capability({0, 4}, equal, 4);
    QVERIFY(flat["cp"].isNull() && flat["cpk"].isNull() && flat["ppk"].isNull());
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
    const QList<OffsetSignals::Signal> found = detect(values, limitsOf(0, values.first() == 0 && values.last() == 0 ? 0 : 1));
    if (rule.isEmpty()) {
        // Nothing, or only what a steady process gives: barely past the threshold.
        QVERIFY(found.isEmpty() || found.first().strength() < 2);
        return;
    }
    QVERIFY(!found.isEmpty());
    QCOMPARE(found.first().rule, rule);
    QVERIFY2(found.first().first >= from && found.first().first <= to, qPrintable(QString::number(found.first().first)));
    QVERIFY(found.first().points > 900);
    QVERIFY(found.first().strength() > 10);
}

void TestOffsetStatistics::steadyChartsRarelySignal()
{
    // Three dozen charts of 3000 points of a steady process: false signals stay
    // near one in 465 points for a shift and one in 680 for a spread, never the
    // hundreds run rules or a lower threshold would give.
    qint64 points = 0;
    int shifts = 0;
    int spreads = 0;
    for (quint32 chart = 0; chart < 36; ++chart) {
        const QVector<double> values = normal(3000, 100 + chart);
        points += values.size();
        for (const OffsetSignals::Signal &signal : detect(values, limitsOf(0, 1)))
            ++(signal.rule == QLatin1String("spread up") ? spreads : shifts);
    }
    QVERIFY2(shifts > 0 && shifts < points / 300, qPrintable(QString::number(shifts)));
    QVERIFY2(spreads < points / 400, qPrintable(QString::number(spreads)));
}

QTEST_GUILESS_MAIN(TestOffsetStatistics)
#include "tst_offsetstatistics.moc"
