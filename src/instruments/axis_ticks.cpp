/*
 * Places ticks on numeric and time-of-day axes and formats their labels. niceTicks divides the
 * range by the wanted tick count, rounds that up with niceStep and lays the ticks with
 * ticksWithStep; clockTicks does the same with clock steps. LocalClockAxis shifts a millisecond
 * range into local seconds, takes clockTicks there and shifts the first tick back.
 */
#include "instruments/axis_ticks.h"

#include <QDateTime>
#include <array>
#include <cmath>

AxisTicks ticksWithStep(double lo, double hi, double step) {
    AxisTicks t;
    t.step = step;
    // A tick that lands a rounding error below `lo` still belongs to the range.
    const double eps = step * 1e-9;
    // Example: lo 0.3, hi 2.1, step 0.5 gives first 0.5, count floor(3.2)+1 = 4 (0.5 to 2.0) and
    // decimals 1, since floor(log10 0.5) is -1.
    t.first = std::ceil((lo - eps) / step) * step;
    t.count = hi >= t.first - eps ? int(std::floor((hi - t.first + eps) / step)) + 1 : 0;
    t.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return t;
}

double niceStep(double rawStep) {
    if (!(rawStep > 0) || !std::isfinite(rawStep)) return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rawStep)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        // Example: 0.37 has magnitude 0.1; 1 and 2 times it fall short, so 0.5 is returned.
        if (m * magnitude >= rawStep * (1 - 1e-9)) return m * magnitude;
    }
    return 10 * magnitude;
}

AxisTicks niceTicks(double lo, double hi, int maxTicks) {
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
    return ticksWithStep(lo, hi, niceStep((hi - lo) / std::max(1, maxTicks)));
}

AxisTicks clockTicks(double lo, double hi, int maxTicks) {
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
    static constexpr std::array<double, 17> kSteps = {
        1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200};
    const double raw = (hi - lo) / std::max(1, maxTicks);
    // Below one second the decimal steps, with their decimals, give fractional-second labels.
    if (raw < 1) return ticksWithStep(lo, hi, niceStep(raw));
    for (const double s : kSteps) {
        // Example: an hour over 10 ticks gives raw 360 s, and the first listed step not below it
        // is 600 s.
        if (s >= raw) {
            AxisTicks t = ticksWithStep(lo, hi, s);
            t.decimals = 0;
            return t;
        }
    }
    // Beyond 12 h per tick the step is a 1-2-5 number of days.
    AxisTicks t = ticksWithStep(lo, hi, 86400 * niceStep(raw / 86400));
    t.decimals = 0;
    return t;
}

QString tickText(double value, int decimals) {
    // Rounding can leave -0.0, which would print as "-0".
    const double rounded = std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    return QString::number(rounded, 'f', decimals);
}

QString clockText(double seconds, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const qint64 ticksPerDay = qint64(86400 * scale);
    // Example: 3725.4 s with 1 decimal is 37254 tenths, printed 01:02:05.4; -1 s with 0 decimals
    // wraps to 86399, printed 23:59:59.
    qint64 t = qint64(std::llround(seconds * scale)) % ticksPerDay;
    if (t < 0) t += ticksPerDay;
    const qint64 s = t / qint64(scale);
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(s / 3600, 2, 10, QLatin1Char('0'))
                       .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'));
    if (decimals > 0)
        text += QLatin1Char('.') +
                QStringLiteral("%1").arg(t % qint64(scale), decimals, 10, QLatin1Char('0'));
    return text;
}

namespace {
int utcOffsetAt(double ms) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(ms))).offsetFromUtc();
}
}  // namespace

LocalClockAxis::LocalClockAxis(double fromMs, double toMs)
    : m_from(fromMs), m_to(toMs), m_offset(std::isfinite(fromMs) ? utcOffsetAt(fromMs) : 0) {
    m_oneOffset = !std::isfinite(toMs) || utcOffsetAt(toMs) == m_offset;
}

AxisTicks LocalClockAxis::ticks(int maxTicks) const {
    AxisTicks t = clockTicks(m_from / 1000 + m_offset, m_to / 1000 + m_offset, maxTicks);
    // Only first and step go back to milliseconds; count and decimals stay as computed.
    t.first = (t.first - m_offset) * 1000;
    t.step *= 1000;
    return t;
}

QString LocalClockAxis::text(double ms, int decimals) const {
    const int offset = m_oneOffset ? m_offset : utcOffsetAt(ms);
    return clockText(ms / 1000 + offset, decimals);
}
