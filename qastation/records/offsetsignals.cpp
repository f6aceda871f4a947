#include "offsetsignals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OffsetSignals {

namespace {

// In sigma, clipped; a baseline of equal values has no spread: any other value is far out.
double standardized(double deviation, double sigma)
{
    if (sigma > 0)
        return std::max(-clip, std::min(clip, deviation / sigma));
    return deviation > 0 ? clip : deviation < 0 ? -clip : 0;
}

} // namespace

double averageRunLength(double height)
{
    const double b = height + 1.166;
    const double kb = 2 * k * b;
    return (std::exp(kb) - kb - 1) / (2 * k * k);
}

double expectedByChance(double height, double points)
{
    return sumsPerPoint * points / averageRunLength(height);
}

double thresholdFor(double points, double rate)
{
    // expectedByChance falls as the height grows: halve the interval until it is tight.
    double low = 0, high = 100;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (expectedByChance(middle, std::max(points, 1.0)) > rate ? low : high) = middle;
    }
    return high;
}

double normalQuantile(double p)
{
    if (!(p > 0))
        return -std::numeric_limits<double>::infinity();
    if (!(p < 1))
        return std::numeric_limits<double>::infinity();
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                               1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01, -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    const double low = 0.02425;
    double x;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - low) {
        const double q = p - 0.5;
        const double r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q
            / (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // One Newton step against the exact distribution function.
    const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - p;
    const double u = e * std::sqrt(2 * M_PI) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

qint64 changePoint(const QVector<double> &values, int direction, bool *drift)
{
    *drift = false;
    const int m = values.size();
    if (m < 3)
        return 0;
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= m;
    // Sums over t >= tau of 1, t, t², y and t·y (y about the mean), tau from the end.
    double a = 0, t1 = 0, t2 = 0, y = 0, ty = 0;
    double best = -1;
    qint64 at = 0;
    for (int tau = m - 1; tau >= 1; --tau) {
        const double v = values[tau] - mean;
        a += 1;
        t1 += tau;
        t2 += double(tau) * tau;
        y += v;
        ty += tau * v;
        // A step at tau: the explained sum of squares of two means (y sums to 0 over all).
        const double step = y * y / a + y * y / (m - a);
        if (step > best && y * direction > 0) {
            best = step;
            at = tau;
            *drift = false;
        }
        // A line from tau - 1 on (regressor t - (tau - 1) past it, 0 before).
        const double from = tau - 1;
        const double g = t1 - from * a;
        const double gg = t2 - 2 * from * t1 + from * from * a;
        const double gy = ty - from * y;
        const double ggCentred = gg - g * g / m;
        if (ggCentred > 0) {
            const double line = gy * gy / ggCentred;
            if (line > best && gy * direction > 0) {
                best = line;
                at = tau;
                *drift = true;
            }
        }
    }
    return at;
}

QList<int> entries(QList<Signal> *found, bool rangeLimits)
{
    for (int i = 0; i < found->size(); ++i) {
        (*found)[i].firstOf = i;
        (*found)[i].alarmOf = i;
    }
    QList<QPair<qint64, qint64>> spreads;
    for (const Signal &s : qAsConst(*found)) {
        if (s.rule == QLatin1String("spread up"))
            spreads << qMakePair(std::min(s.first, s.excursionStart), s.first + s.points);
    }
    QList<int> order;
    for (int i = 0; i < found->size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return (*found)[a].first < (*found)[b].first; });
    QList<int> kept;
    for (int i : qAsConst(order)) {
        const Signal &s = (*found)[i];
        const qint64 end = s.first + s.points;
        if (s.rule != QLatin1String("spread up")) {
            const bool overlaps = std::any_of(spreads.cbegin(), spreads.cend(), [&](const QPair<qint64, qint64> &r) {
                return std::min(s.first, s.excursionStart) < r.second && r.first < end;
            });
            if (overlaps)
                continue;
        }
        const auto same = std::find_if(kept.begin(), kept.end(), [&](int k) { return (*found)[k].rule == s.rule; });
        if (same == kept.end()) {
            kept << i;
            continue;
        }
        Signal &into = (*found)[*same];
        into.peak = std::max(into.peak, s.peak);
        into.points = std::max(into.first + into.points, end) - into.first;
        into.deviations += s.deviations;
        into.deviationPoints += s.deviationPoints;
        into.drift = into.drift || s.drift;
    }
    if (rangeLimits) {
        auto isShift = [&](int i) { return (*found)[i].rule != QLatin1String("spread up"); };
        for (int a = 0; a < kept.size(); ++a) {
            const Signal &early = (*found)[kept[a]];
            // From the range's first units: within a tenth of its own length.
            if (!isShift(kept[a]) || early.excursionStart > std::max<qint64>(20, early.points / 10))
                continue;
            for (int b = 0; b < kept.size(); ++b) {
                Signal &late = (*found)[kept[b]];
                if (b == a || !isShift(kept[b]) || late.rule == early.rule || late.first <= early.first)
                    continue;
                late.points += late.first - early.first;
                late.first = early.first;
                late.firstOf = early.firstOf;
                late.alarm = early.alarm;
                late.alarmOf = early.alarmOf;
                late.drift = true;
                kept.removeAt(a);
                a = -1;
                break;
            }
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

Detector::Detector(const OffsetLimits::Limits &limits, double threshold, double watchHeight)
    : m_limits(limits)
    , m_threshold(threshold)
    , m_watch(std::min(watchHeight, threshold))
{
}

void Detector::step(Sum &sum, double increment, double deviation, qint64 index)
{
    const double next = sum.value + increment;
    if (next <= 0) {
        // The excursion is over; the next one is another.
        sum = Sum{sum.rule};
        return;
    }
    if (sum.start < 0)
        sum.start = index;
    sum.value = next;
    sum.deviations += deviation;
    ++sum.count;
    if (sum.signal < 0 && sum.value >= m_watch) {
        sum.signal = m_signals.size();
        Signal found;
        found.rule = sum.rule;
        found.first = found.excursionStart = sum.start;
        m_signals.append(found);
        m_touched << sum.signal;
    }
    if (sum.signal < 0)
        return;
    Signal &s = m_signals[sum.signal];
    const bool alarmNow = s.alarm < 0 && sum.value >= m_threshold;
    if (alarmNow) {
        s.alarm = index;
        m_touched << sum.signal;
    }
    // A shift is dated by the best fit over the values kept, at the alarm and again
    // each time the excursion has doubled in length (a drift shows its line only
    // after a while), as long as the values kept reach back before it by as many
    // again; else (a change older than the values kept, or than the range) and for
    // a spread, it is dated from where its sum left zero.
    const qint64 kept = std::min<qint64>(window, index + 1);
    const qint64 length = index - sum.start + 1;
    const bool refit = s.alarm >= 0 && &sum != &m_spread && (alarmNow || length >= 2 * sum.fittedAt)
                       && sum.start - (index - kept + 1) >= std::max<qint64>(length, 20);
    if (refit) {
        QVector<double> recent(static_cast<int>(kept));
        for (qint64 i = 0; i < kept; ++i)
            recent[int(i)] = m_recent[size_t((index - kept + 1 + i) % window)];
        bool drift = false;
        s.first = index - kept + 1 + changePoint(recent, &sum == &m_up ? 1 : -1, &drift);
        s.drift = drift;
        sum.fittedAt = length;
        if (!alarmNow)
            m_touched << sum.signal;
    }
    s.points = index - s.first + 1;
    s.peak = std::max(s.peak, sum.value);
    s.deviations = sum.deviations;
    s.deviationPoints = sum.count;
}

void Detector::add(double value)
{
    m_touched.clear();
    if (m_recent.empty())
        m_recent.resize(window);
    m_recent[size_t(m_index % window)] = value;
    if (m_limits.hasSigma) {
        const double z = standardized(value - m_limits.centre, m_limits.sigma);
        step(m_up, z - k, z, m_index);
        step(m_down, -z - k, -z, m_index);
        if (m_index % 2 == 1) {
            // The moving range of this pair as the normal score of its probability
            // while the spread holds: independent of the other pairs' and of a shift.
            const double range = std::fabs(value - m_last);
            double u;
            const bool small = range < 256 && range == std::floor(range);
            if (m_limits.sigma > 0 && small) {
                if (m_rangeScores.empty())
                    m_rangeScores.assign(256, std::numeric_limits<double>::quiet_NaN());
                double &score = m_rangeScores[size_t(range)];
                if (std::isnan(score))
                    score = -normalQuantile(std::erfc(range / m_limits.sigma / 2));
                u = score;
            } else if (m_limits.sigma > 0)
                u = -normalQuantile(std::erfc(range / m_limits.sigma / 2));
            else
                u = range > 0 ? clip : -clip;
            u = std::max(-clip, std::min(clip, u));
            const double ratio = m_limits.sigma > 0 ? range / (OffsetLimits::d2 * m_limits.sigma) : 0;
            step(m_spread, u - k, ratio, m_index);
        }
    }
    m_last = value;
    ++m_index;
}

} // namespace OffsetSignals
