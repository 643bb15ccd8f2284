/*
 * Draws a segmented LED bar whose number of lit segments follows the value's position in the
 * range. Setters store state and schedule a repaint. Value and range changes also report the
 * reading through notifyReadingChanged. The segment count comes from the widget's current length,
 * so the same value can light a different count after a resize.
 */
#include "instruments/led_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSegmentPitch = 5;  // pixels per segment along the bar, gap included
constexpr int kSegmentGap = 1;
constexpr int kFrame = 2;

QString valueText(double v) {
    // Altitudes and channel widths read naturally with at most one decimal.
    return QString::number(std::round(v * 10) / 10, 'g', 12);
}
}  // namespace

LedBar::LedBar(QWidget* parent, Direction direction) : QWidget(parent), m_direction(direction) {
    installInstrumentAccessibility();
}

void LedBar::setDirection(Direction direction) {
    if (m_direction == direction) return;
    m_direction = direction;
    // The size hint swaps its width and height between vertical and horizontal, so the layout must
    // ask again.
    updateGeometry();
    update();
}

void LedBar::setRange(double minimum, double maximum) {
    // Written as a negated comparison so that a NaN bound is rejected too; this keeps maximum
    // above minimum, and fillFraction never divides by zero.
    if (!(maximum > minimum)) return;
    m_min = minimum;
    m_max = maximum;
    update();
    notifyReadingChanged(this, true);
}

void LedBar::setValue(double value) {
    if (value == m_value || std::isnan(value)) return;
    // Taken before the change, so a repaint happens only when the lit count differs; the reading
    // is still reported for every new value.
    const int lit = litSegments();
    m_value = value;
    // The bar shows whole segments: a value that lights as many draws the same picture.
    if (litSegments() != lit) update();
    notifyReadingChanged(this, true);
}

void LedBar::setSections(double firstPercent, double secondPercent) {
    m_first = firstPercent;
    m_second = secondPercent;
    update();
}

void LedBar::setSectionColors(const QColor& low, const QColor& middle, const QColor& high) {
    m_low = low;
    m_middle = middle;
    m_high = high;
    update();
}

double LedBar::fillFraction() const {
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0, 1.0);
}

int LedBar::segmentCount() const {
    const int length = (isVertical() ? height() : width()) - 2 * kFrame;
    // The last segment needs no trailing gap, hence the added gap. At a width of 150 the length is
    // 146 and (146 + 1) / 5 = 29 segments.
    return std::max(1, (length + kSegmentGap) / kSegmentPitch);
}

int LedBar::litSegments() const {
    // Rounds half up: with 29 segments, a fraction of 0.5 gives floor(14.5 + 0.5) = 15 lit.
    return int(std::floor(fillFraction() * segmentCount() + 0.5));
}

QSize LedBar::sizeHint() const {
    return isVertical() ? QSize(20, 150) : QSize(150, 20);
}

QString LedBar::readingText() const {
    return valueText(m_value);
}

std::optional<InstrumentValue> LedBar::readingValue() const {
    return InstrumentValue{m_value, m_min, m_max};
}

QColor LedBar::segmentColor(double position, bool lit) const {
    const double percent = position * 100;
    const QColor base = percent >= m_second ? m_high : percent >= m_first ? m_middle : m_low;
    // An unlit segment keeps its section's hue at a fifth of each channel, so (255, 0, 0) becomes
    // (51, 0, 0).
    return lit ? base : QColor(base.red() / 5, base.green() / 5, base.blue() / 5);
}

void LedBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 24, 24));
    p.setPen(QColor(90, 90, 90));
    // The outline is inset by one pixel because a one-pixel pen draws the rectangle's right and
    // bottom edges one pixel outside it.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const int segments = segmentCount();
    const int lit = litSegments();
    const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    // Spread the rounding remainder over the segments so the bar fills its whole length.
    const int length = isVertical() ? inner.height() : inner.width();
    for (int k = 0; k < segments; ++k) {
        // Integer division spreads the leftover pixels. With length 146 and 29 segments, segment 0
        // spans 0 to 4 and segment 28 spans 141 to 146, which ends exactly at the inner edge.
        const int from = k * (length + kSegmentGap) / segments;
        const int to = (k + 1) * (length + kSegmentGap) / segments - kSegmentGap;
        if (to <= from) continue;
        QRect r;
        switch (m_direction) {
            case Direction::Up:
                // Up and Left mirror the offsets from the bottom or right edge, so segment 0, the
                // first one lit, sits at that end.
                r = QRect(inner.left(), inner.bottom() + 1 - to, inner.width(), to - from);
                break;
            case Direction::Down:
                r = QRect(inner.left(), inner.top() + from, inner.width(), to - from);
                break;
            case Direction::Right:
                r = QRect(inner.left() + from, inner.top(), to - from, inner.height());
                break;
            case Direction::Left:
                r = QRect(inner.right() + 1 - to, inner.top(), to - from, inner.height());
                break;
        }
        // The colour is chosen at the segment's centre, so a section boundary falling inside a
        // segment colours the whole segment by its middle.
        p.fillRect(r, segmentColor((k + 0.5) / segments, k < lit));
    }
}
