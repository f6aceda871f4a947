// Sustained changes in an offset, found point by point against fixed limits: a
// two-sided tabular CUSUM on the values (a shift of the mean) and a one-sided
// one on the moving ranges (a spread that grows). One signal for each excursion
// of a sum past its threshold, however long the shift lasts, so a step shows once
// and keeps showing from its first point.
#pragma once

#include "offsetlimits.h"

#include <QList>
#include <QString>
#include <QVector>

namespace OffsetSignals {

// In sigma: reference value k and decision interval h of the mean's CUSUM. At
// h = 5 an in-control chart gives a false signal about once in 465 points; a
// 2-sigma step is found within about 4 points.
constexpr double k = 0.5;
constexpr double h = 5;
// The moving range's CUSUM, in the moving range's own standard deviation
// (d3 = 0.853 sigma): moving ranges are skewed and follow each other, so a
// higher h keeps its false signals as rare as the mean's (about one in 680
// points); a doubled spread is found in about 12 points.
constexpr double d3 = 0.853;
constexpr double spreadH = 8;
// Each point adds at most this many sigma to a sum: a single stray unit is a
// point beyond the limits, listed as such, not a shift or a spread by itself.
constexpr double clip = 4;

// A signal, by the index of the points in the series fed.
struct Signal {
    QString rule; // "shift up", "shift down", "spread up"
    qint64 first = 0; // the first point of the excursion: where the change began
    qint64 points = 0; // points from there while the sum stayed above 0
    double peak = 0; // the sum's highest value, in its own units: the signal's strength
    double size = 0; // mean deviation over the excursion, in sigma (moving range over d2 sigma for the spread)
    double strength() const { return peak / (rule == QLatin1String("spread up") ? spreadH : h); }
};

// Fed one series' values in time order against fixed limits.
class Detector
{
public:
    explicit Detector(const OffsetLimits::Limits &limits);
    void add(double value);
    qint64 count() const { return m_index; }
    // The signals so far (an open excursion's growing as it goes on).
    const QList<Signal> &signalsFound() const { return m_signals; }
    // Where the sums' open excursions began: a signal raised later starts there.
    QVector<qint64> openStarts() const { return {m_up.start, m_down.start, m_spread.start}; }
    bool startsAt(qint64 index) const
    {
        return m_up.start == index || m_down.start == index || m_spread.start == index;
    }

private:
    struct Sum {
        QString rule;
        double threshold = h;
        double value = 0;
        qint64 start = -1;
        double deviations = 0;
        bool signalled = false;
        int signal = -1;
        void add(double step, double deviation, qint64 index, QList<Signal> *found);
    };
    OffsetLimits::Limits m_limits;
    Sum m_up{QStringLiteral("shift up")};
    Sum m_down{QStringLiteral("shift down")};
    Sum m_spread{QStringLiteral("spread up"), spreadH};
    QList<Signal> m_signals;
    qint64 m_index = 0;
    double m_last = 0;
};

} // namespace OffsetSignals
