#include "offsetsignals.h"

#include <algorithm>
#include <cmath>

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

Detector::Detector(const OffsetLimits::Limits &limits)
    : m_limits(limits)
{
}

void Detector::Sum::add(double step, double deviation, qint64 index, QList<Signal> *found)
{
    const double next = std::max(0.0, value + step);
    if (next <= 0) {
        // The excursion is over; the next one may signal again.
        value = 0;
        start = -1;
        deviations = 0;
        signalled = false;
        signal = -1;
        return;
    }
    if (start < 0)
        start = index;
    value = next;
    deviations += deviation;
    if (!signalled && value > threshold) {
        signalled = true;
        signal = found->size();
        found->append(Signal{rule, start, 0, 0, 0});
    }
    if (signalled) {
        Signal &s = (*found)[signal];
        s.points = index - start + 1;
        s.peak = std::max(s.peak, value);
        s.size = deviations / double(s.points);
    }
}

void Detector::add(double value)
{
    if (m_limits.hasSigma) {
        const double z = standardized(value - m_limits.centre, m_limits.sigma);
        m_up.add(z - k, z, m_index, &m_signals);
        m_down.add(-z - k, -z, m_index, &m_signals);
        if (m_index > 0) {
            // In units of the moving range's standard deviation around its in-control mean.
            const double w = standardized(std::fabs(value - m_last), m_limits.sigma);
            m_spread.add((w - OffsetLimits::d2) / d3 - k, w / OffsetLimits::d2, m_index, &m_signals);
        }
    }
    m_last = value;
    ++m_index;
}

} // namespace OffsetSignals
