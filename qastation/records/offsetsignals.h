// Sustained changes in an offset, found point by point against fixed limits: a
// two-sided tabular CUSUM on the values (a shift of the mean) and a one-sided
// one on the spread. Each sum is fed standard normal scores while nothing
// changes, so one formula gives how often chance alone reaches a given height,
// and the threshold is chosen from the number of points the report judges: a
// report over a steady process lists a false change about once in 20 reports,
// whatever its size.
#pragma once

#include "offsetlimits.h"

#include <QList>
#include <QString>
#include <QVector>

#include <vector>

namespace OffsetSignals {

// Reference value of every sum, in sigma: tuned to a 1-sigma change.
constexpr double k = 0.5;
// Each point adds at most this many sigma to a sum: a single stray unit is a
// point beyond the limits, listed as such, not a shift or a spread by itself.
constexpr double clip = 4;
// Chance signals a whole report may give: one report in 20.
constexpr double reportFalseRate = 0.05;
// Excursions weaker than a change but that chance gives less than this often
// per report are worth watching (never counted as changes).
constexpr double watchRate = 0.5;
// The sums per point judged: up and down on every point, the spread on every
// second one (moving ranges of separate pairs, so its scores are independent).
constexpr double sumsPerPoint = 2.5;
// Values a detector keeps to date a change once it is found.
constexpr int window = 2048;

// In-control average run length of a one-sided CUSUM (reference k) whose sum
// first passes `height`, by Siegmund's approximation.
double averageRunLength(double height);
// How many excursions reaching `height` chance gives over a report judging `points` values.
double expectedByChance(double height, double points);
// The height whose expectedByChance over `points` values is `rate`.
double thresholdFor(double points, double rate = reportFalseRate);

// The standard normal quantile (Acklam's approximation refined by one Newton step).
double normalQuantile(double p);

// An excursion of one sum that reached the watch height, by the index of the points fed.
struct Signal {
    QString rule; // "shift up", "shift down", "spread up"
    qint64 first = 0; // where the change began: the change-point estimate once alarmed
    qint64 excursionStart = 0; // where the sum last left zero
    qint64 alarm = -1; // the point at which the sum passed the threshold; -1: never (a watch)
    qint64 points = 0; // points from `first` while the sum stayed above 0
    double peak = 0; // the sum's highest value, in sigma
    double deviations = 0; // the sum of the rule's deviations over the excursion
    qint64 deviationPoints = 0;
    bool drift = false; // the change grows along a line rather than in one step
    // After entries(): the signals (by index in its list) whose first point and
    // alarm this entry took, when it took them from one folded into it.
    int firstOf = -1, alarmOf = -1;
    // Mean deviation over the excursion, in sigma (for the spread: times the usual spread).
    double size() const { return deviationPoints > 0 ? deviations / double(deviationPoints) : 0; }
    bool isChange() const { return alarm >= 0; }
};

// Where a change in the mean began in `values`: the best of a step and of a line
// that leaves a constant, by least squares, going up (direction 1) or down (-1);
// *drift says whether the line fitted best.
qint64 changePoint(const QVector<double> &values, int direction, bool *drift);

// The entries of one series' signals: one per rule (its repeats folded into the
// first, which keeps its start and alarm and takes the strongest peak), and no
// shift that overlaps a spread signal. Against limits of the range itself
// (`rangeLimits`), a line that moved all along sits first below its centre and
// then above (or the reverse): the shift from its first units is folded into the
// opposite one that follows, which takes its start and alarm. Returns the indices
// kept, in `found` updated in place.
QList<int> entries(QList<Signal> *found, bool rangeLimits = false);

// Fed one series' values in time order against fixed limits.
class Detector
{
public:
    // Excursions from `watchHeight` on are kept; from `threshold` on they are changes.
    Detector(const OffsetLimits::Limits &limits, double threshold, double watchHeight);
    void add(double value);
    qint64 count() const { return m_index; }
    // The excursions so far (an open one's growing as it goes on).
    const QList<Signal> &signalsFound() const { return m_signals; }
    // The signals whose start or alarm the last value set, by index in signalsFound().
    const QVector<int> &touched() const { return m_touched; }

private:
    struct Sum {
        QString rule;
        double value = 0;
        qint64 start = -1;
        double deviations = 0;
        qint64 count = 0;
        int signal = -1;
        qint64 fittedAt = 0; // the excursion's length at the last fit of its start
    };
    void step(Sum &sum, double increment, double deviation, qint64 index);
    OffsetLimits::Limits m_limits;
    double m_threshold;
    double m_watch;
    Sum m_up{QStringLiteral("shift up")};
    Sum m_down{QStringLiteral("shift down")};
    Sum m_spread{QStringLiteral("spread up")};
    QList<Signal> m_signals;
    QVector<int> m_touched;
    std::vector<double> m_recent; // the last `window` values, a ring
    qint64 m_index = 0;
    double m_last = 0;
    // The spread's score of a moving range that is a small whole number (offsets
    // mostly are), computed once: NaN until then.
    std::vector<double> m_rangeScores;
};

} // namespace OffsetSignals
