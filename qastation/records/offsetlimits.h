// Control limits of an offset: the centre line and sigma of a baseline (the range
// reported, or one frozen in the store), and the capability against the
// tolerances. Pure arithmetic over values in time order.
#pragma once

#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace OffsetLimits {

// d2 and D4 of the individuals chart (moving ranges of two).
constexpr double d2 = 1.128;
constexpr double d4 = 3.267;

// Centre line and sigma, and where they come from.
struct Limits {
    double centre = 0;
    double sigma = 0;
    bool hasSigma = false; // two values or more
    QString source; // "frozen" or "range"
    QString since, until; // a frozen baseline's days (empty: open)
    double lower() const { return centre - 3 * sigma; }
    double upper() const { return centre + 3 * sigma; }
    // Equal values are never out of control: sigma 0 flags only a different value.
    bool outOfControl(double value) const { return hasSigma && std::fabs(value - centre) > 3 * sigma; }
    // The moving range's upper limit: D4 x the average moving range.
    double movingRangeUpper() const { return d4 * d2 * sigma; }
    QJsonObject toJson() const;
};

// Mean, sample standard deviation and average moving range of values fed in time
// order, in one pass and little memory. Sums are taken from the first value, so
// equal values give exactly that value and a sigma of 0, and values near the
// 32-bit range do not overflow.
class Moments
{
public:
    void add(double value);
    qint64 count() const { return m_n; }
    double mean() const;
    double sampleSd() const; // n - 1 in the denominator; 0 below two values
    double averageMovingRange() const; // 0 below two values
    double movingRangeSum() const { return m_movingRanges; }
    double last() const { return m_last; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    // Centre line the mean, sigma the average moving range / d2.
    Limits limits() const;

private:
    qint64 m_n = 0;
    double m_origin = 0;
    double m_sum = 0; // of value - origin
    double m_sumSquares = 0; // of value - origin
    double m_movingRanges = 0;
    double m_last = 0;
    double m_min = std::numeric_limits<double>::infinity();
    double m_max = -std::numeric_limits<double>::infinity();
};

// Sigma within stations: the moving ranges inside each station's own series,
// pooled (a jump from one station's unit to another's is no moving range).
class Within
{
public:
    void add(const Moments &station)
    {
        m_ranges += station.movingRangeSum();
        m_count += std::max<qint64>(0, station.count() - 1);
    }
    bool hasSigma() const { return m_count > 0; }
    double sigma() const { return m_count > 0 ? m_ranges / double(m_count) / d2 : 0; }

private:
    double m_ranges = 0;
    qint64 m_count = 0;
};

// Fewer units than this give a capability too uncertain to act on.
constexpr qint64 fewUnits = 30;

// The tolerance of one offset; a side may be open (NaN).
struct Tolerance {
    double lsl = std::numeric_limits<double>::quiet_NaN();
    double usl = std::numeric_limits<double>::quiet_NaN();
    bool isSet() const { return !std::isnan(lsl) || !std::isnan(usl); }
    bool within(double value) const
    {
        return (std::isnan(lsl) || value >= lsl) && (std::isnan(usl) || value <= usl);
    }
};

// cp and cpk with the within sigma (pooled inside the stations), ppk with the
// sample standard deviation, withinSpec the share of values inside, n the units,
// cpkInterval Cpk's 95% interval (Bissell) and tooFewUnits below 30; an index
// that cannot be had (an open side, no spread, under two values) is null.
QJsonObject capability(const Tolerance &spec, const Moments &moments, const Within &within, qint64 withinSpec);

} // namespace OffsetLimits
