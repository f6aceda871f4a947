/*
 * Builds control limits and capability figures from running sums. Moments keeps sums of each value
 * minus the first value. Its limits() centres on the mean and takes sigma as the average moving
 * range over d2. capability() uses the pooled within-station sigma for cp and cpk and the overall
 * sample standard deviation for ppk. Any figure that cannot be had becomes JSON null through
 * number().
 */
#include "offsetlimits.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace OffsetLimits {

namespace {

QJsonValue number(double value, bool valid = true)
{
    // JSON cannot hold NaN or infinity, so these become null, as does anything flagged invalid.
    return valid && std::isfinite(value) ? QJsonValue(value) : QJsonValue();
}

} // namespace

QJsonObject Limits::toJson() const
{
    QJsonObject json{{QStringLiteral("centre"), number(centre)},
                     {QStringLiteral("sigma"), number(sigma, hasSigma)},
                     {QStringLiteral("lower"), number(lower(), hasSigma)},
                     {QStringLiteral("upper"), number(upper(), hasSigma)},
                     {QStringLiteral("source"), source}};
    if (source == QLatin1String("frozen")) {
        // An empty day means the frozen baseline is open on that side, written as null.
        json.insert(QStringLiteral("since"), since.isEmpty() ? QJsonValue() : QJsonValue(since));
        json.insert(QStringLiteral("until"), until.isEmpty() ? QJsonValue() : QJsonValue(until));
    }
    return json;
}

void Moments::add(double value)
{
    if (m_n == 0)
        m_origin = value;
    else
        m_movingRanges += std::fabs(value - m_last);
    // For example, 1000, 1001, 1002 give origin 1000, deviations 0, 1, 2, sum 3 and sum of squares
    // 5. The mean is 1000 + 3/3 = 1001.
    const double d = value - m_origin;
    m_sum += d;
    m_sumSquares += d * d;
    m_last = value;
    m_min = std::min(m_min, value);
    m_max = std::max(m_max, value);
    ++m_n;
}

double Moments::mean() const
{
    return m_n > 0 ? m_origin + m_sum / double(m_n) : 0;
}

double Moments::sampleSd() const
{
    if (m_n < 2)
        return 0;
    const double n = double(m_n);
    // With the same values, (5 − 9/3)/2 = 1 and the standard deviation is 1. Rounding can push the
    // variance of equal values slightly below zero, so such a result becomes 0.
    const double variance = (m_sumSquares - m_sum * m_sum / n) / (n - 1);
    return variance > 0 ? std::sqrt(variance) : 0;
}

double Moments::averageMovingRange() const
{
    return m_n > 1 ? m_movingRanges / double(m_n - 1) : 0;
}

Limits Moments::limits() const
{
    Limits limits;
    limits.centre = mean();
    limits.hasSigma = m_n > 1;
    // In the example the moving ranges are 1 and 1, their average is 1, and sigma is 1/1.128 ≈
    // 0.887.
    limits.sigma = averageMovingRange() / d2;
    limits.source = QStringLiteral("range");
    return limits;
}

QJsonObject capability(const Tolerance &spec, const Moments &moments, const Within &pooled, qint64 withinSpec)
{
    const double mean = moments.mean();
    const double within = pooled.sigma();
    const double overall = moments.sampleSd();
    const bool two = moments.count() > 1;
    const bool bothSides = !std::isnan(spec.lsl) && !std::isnan(spec.usl);
    // The distance to the nearer side of the tolerance, in units of 3 sigma.
    auto nearer = [&](double sigma) {
        // An open side is skipped, and with both sides open the distance stays infinite. For
        // example, usl 10, lsl 4, mean 8 and sigma 0.5 give min(2, 4)/1.5 ≈ 1.33.
        double distance = std::numeric_limits<double>::infinity();
        if (!std::isnan(spec.usl))
            distance = std::min(distance, spec.usl - mean);
        if (!std::isnan(spec.lsl))
            distance = std::min(distance, mean - spec.lsl);
        return distance / (3 * sigma);
    };
    const bool hasCpk = two && pooled.hasSigma() && within > 0;
    const double cpk = nearer(within);
    const double n = double(moments.count());
    // 1.96 is the two-sided 95% normal quantile.
    const double halfWidth = 1.96 * std::sqrt(1 / (9 * n) + cpk * cpk / (2 * (n - 1)));
    return {{QStringLiteral("lsl"), number(spec.lsl)},
            {QStringLiteral("usl"), number(spec.usl)},
            {QStringLiteral("n"), n},
            {QStringLiteral("tooFewUnits"), moments.count() < fewUnits},
            {QStringLiteral("cp"), number((spec.usl - spec.lsl) / (6 * within), hasCpk && bothSides)},
            {QStringLiteral("cpk"), number(cpk, hasCpk)},
            {QStringLiteral("cpkInterval"), hasCpk && std::isfinite(cpk)
                 ? QJsonValue(QJsonArray{cpk - halfWidth, cpk + halfWidth}) : QJsonValue()},
            {QStringLiteral("ppk"), number(nearer(overall), two && overall > 0)},
            {QStringLiteral("withinSpec"), number(double(withinSpec) / double(moments.count()), moments.count() > 0)}};
}

} // namespace OffsetLimits
