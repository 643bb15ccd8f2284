// Layout and drawing of the strip chart.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstring>

#include "instruments/axis_ticks.h"
#include "instruments/strip_chart.h"

namespace {
constexpr int kEdge = 4;        // free border around everything
constexpr int kSwatch = 10;     // legend colour square
constexpr int kLegendGap = 14;  // between legend entries
constexpr int kValueRowPixels = 28;
constexpr int kTimeLabelPixels = 75;   // "14:00:15" plus room between labels
constexpr double kAutoPadding = 0.05;  // share of the data span kept free above and below

int timeLabelGap(const QFontMetrics& fm) {
    return fm.height() / 2 + 1;
}

int valueRows(int plotHeight) {
    return std::max(2, plotHeight / kValueRowPixels);
}

}  // namespace

QColor StripChart::textColor() const {
    return qGray(m_background.rgb()) < 140 ? QColor(235, 235, 235) : QColor(20, 20, 20);
}

QColor StripChart::gridColor() const {
    return qGray(m_background.rgb()) < 140 ? m_background.lighter(135) : m_background.darker(115);
}

LegendLayout StripChart::legendLayout(int width) const {
    if (!m_legendVisible) return {};
    const QFontMetrics fm = fontMetrics();
    std::vector<int> widths;
    widths.reserve(m_channels.size());
    for (const Channel& c : m_channels) widths.push_back(kSwatch + 4 + advance(c.title));
    return layoutLegend(widths, width, kLegendGap);
}

int StripChart::legendRowHeight() const {
    return fontMetrics().height() + 2;
}

std::pair<AxisRange, double> StripChart::scaledValueRange(const AxisRange& time,
                                                          int plotHeight) const {
    const int rows = valueRows(plotHeight);
    auto manual = [&] {
        const AxisRange r = m_view.valueRange();
        return std::pair{r, niceTicks(r.from, r.to, rows).step};
    };
    if (!m_view.isAutoScaling()) return manual();
    ValueSpan data;
    for (const Channel& c : m_channels) {
        if (!c.visible || c.series.isEmpty()) continue;
        data.add(c.series.span(c.series.lowerBound(time.from), c.series.upperBound(time.to)));
    }
    if (data.empty()) return manual();
    double lo = data.min;
    double hi = data.max;
    const double spread = hi - lo;
    // A flat line sits in the middle of a span around it.
    const double pad = spread > 1e-9 * std::max(1.0, std::abs(lo))
                           ? spread * kAutoPadding
                           : std::max(1.0, std::abs(lo) * 0.1);
    lo -= pad;
    hi += pad;
    // Whole ticks at both ends: the axis moves in tick steps instead of jittering with
    // every new sample, and both edges carry a label.
    const double step = niceTicks(lo, hi, rows).step;
    return {{std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step}, step};
}

StripChart::Frame StripChart::frame() const {
    Frame f;
    const QFontMetrics fm = fontMetrics();
    int top = kEdge;
    if (m_titleVisible && !m_title.isEmpty()) {
        f.title = QRect(0, top, width(), fm.height());
        top += fm.height() + 2;
    }
    const int legendWidth = width() - 2 * kEdge;
    const int legend = legendLayout(legendWidth).rows * legendRowHeight();
    if (legend > 0) {
        f.legend = QRect(kEdge, top, legendWidth, legend);
        top += legend;
    }
    // Room for the upper half of the top value label, which sits on the plot's edge.
    top += fm.height() / 2;
    // Time labels sit below the lower half of the bottom value label.
    const int bottom = height() - kEdge - fm.height() - timeLabelGap(fm);
    const int plotHeight = std::max(1, bottom - top);

    f.time = dataTimeRange();
    const auto [value, step] = scaledValueRange(f.time, plotHeight);
    f.value = value;
    f.valueTicks = ticksWithStep(value.from, value.to, step);

    // A floor under the label width keeps the plot from shifting sideways each time the
    // automatic scale changes between, say, "50" and "-100".
    int labelWidth = advance(QStringLiteral("-000"));
    for (int i = 0; i < f.valueTicks.count; ++i)
        labelWidth =
            std::max(labelWidth, advance(tickText(f.valueTicks.at(i), f.valueTicks.decimals)));
    const int left = kEdge + labelWidth + 6;
    // Room on the right for half of the newest time label.
    const int right = width() - kEdge - advance(QStringLiteral("00:00:00")) / 2;
    f.plot = QRect(left, top, std::max(1, right - left), plotHeight);

    if (m_view.isFollowing() && newest() > origin() + f.time.length()) {
        // While following a history longer than the window, the right edge sits on a whole
        // device-pixel column of a grid fixed in time: a new tick moves the picture by whole
        // columns, so a redraw can shift the image and draw only the new columns, and still
        // match a redraw from scratch. (A shorter history keeps its window where it is.)
        const double columns = std::max(1.0, std::round(f.plot.width() * devicePixelRatioF()));
        const double step = f.time.length() / columns;
        const double right = std::ceil(f.time.to / step) * step;
        f.time = {right - f.time.length(), right};
        f.gridded = true;
        f.columnStep = step;
        f.firstColumn = std::round(f.time.from / step);
    }
    const int columns = std::max(2, f.plot.width() / kTimeLabelPixels);
    if (m_timeLabels == TimeLabels::Clock) {
        f.clock = LocalClockAxis(f.time.from, f.time.to);
        f.timeTicks = f.clock.ticks(columns);
    } else {
        f.timeTicks = niceTicks(f.time.from, f.time.to, columns);
    }
    return f;
}

double StripChart::Frame::pointColumn(double x, int w) const {
    if (gridded) return std::floor(x / columnStep) - firstColumn;
    return std::floor((x - time.from) * (w / time.length()));
}

int StripChart::Frame::lineColumn(double x, int w) const {
    if (gridded) return int(std::lround(x / columnStep) - std::lround(firstColumn));
    return int(std::lround((x - time.from) / time.length() * w));
}

void StripChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Frame f = frame();
    renderPlot(f);
    // The plot image covers its own rectangle; only the margins around it need the fill.
    p.setClipRegion(QRegion(rect()).subtracted(QRegion(f.plot)));
    p.fillRect(rect(), m_background);
    p.setClipping(false);
    p.drawImage(f.plot.topLeft(), m_plotImage);
    drawAxes(p, f);
    drawLegend(p, f);
    if (m_readingChanged) {
        m_readingChanged = false;
        notifyReadingChanged(this, false);
    }
    if (!f.title.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(textColor());
        p.drawText(f.title, Qt::AlignCenter, m_title);
    }
}

StripChart::PlotKey StripChart::plotKey(const Frame& f) const {
    PlotKey key;
    key.size = m_plotImage.size();
    key.dpr = m_plotImage.devicePixelRatio();
    key.value = f.value;
    key.valueStep = f.valueTicks.step;
    key.span = f.time.length();
    key.timeStep = f.timeTicks.step;
    key.timeDecimals = f.timeTicks.decimals;
    key.background = m_background.rgb();
    key.channels.reserve(m_channels.size());
    for (const Channel& c : m_channels) key.channels.push_back(c.visible ? c.color.rgb() : 0);
    return key;
}

void StripChart::renderPlot(const Frame& f) {
    // Device pixels: on a scaled screen the strokes stay one device pixel wide and sharp.
    const qreal dpr = devicePixelRatioF();
    const QSize size = (QSizeF(f.plot.size()) * dpr).toSize();
    if (m_plotImage.size() != size) m_plotImage = QImage(size, QImage::Format_RGB32);
    m_plotImage.setDevicePixelRatio(dpr);
    PlotKey key = plotKey(f);
    if (!scrollPlot(f, key)) {
        m_plotImage.fill(m_background);
        drawGrid(f, 0);
        // Every channel is drawn straight into the image: dense ones as per-column strokes,
        // sparse ones as one-pixel lines between their points. Through QPainter the twelve
        // polylines were a fifth of the program's time at 25 redraws a second.
        m_plotCache.dense = false;
        for (const Channel& c : m_channels) {
            if (!c.visible || c.series.isEmpty()) continue;
            const qint64 first = c.series.lowerBound(f.time.from);
            const qint64 end = c.series.upperBound(f.time.to);
            if (end - first > m_plotImage.width()) {
                drawDense(f, c, first, end);
                m_plotCache.dense = true;
            } else {
                drawSparse(f, c, first, end, 0);
            }
        }
    }
    m_plotCache.valid = true;
    m_plotCache.key = std::move(key);
    m_plotCache.firstColumn = f.firstColumn;
    m_plotCache.gridded = f.gridded;
    m_plotCache.from = f.time.from;
    m_plotCache.counts.resize(m_channels.size());
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_plotCache.counts[i] = m_channels[i].series.size();
}

bool StripChart::scrollPlot(const Frame& f, const PlotKey& key) {
    const PlotCache& cache = m_plotCache;
    // Shifted while scrolling on the column grid; as it is while the window stays put (a
    // history shorter than the window).
    const bool still = !f.gridded && !cache.gridded && f.time.from == cache.from;
    if (!cache.valid || cache.dense || (!(f.gridded && cache.gridded) && !still) ||
        !m_view.isFollowing() || !(cache.key == key))
        return false;
    const int w = m_plotImage.width();
    const int h = m_plotImage.height();
    const double xScale = w / f.time.length();
    const double shift = still ? 0.0 : f.firstColumn - cache.firstColumn;
    if (shift < 0 || shift >= w) return false;
    const int n = int(shift);
    // The first column that new points (or the line to them) reach.
    int dirty = w - n;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const Channel& c = m_channels[i];
        const StripSeries& s = c.series;
        if (s.size() < cache.counts[i]) return false;  // cleared
        if (!c.visible || s.isEmpty()) continue;
        const qint64 first = s.lowerBound(f.time.from);
        if (s.upperBound(f.time.to) - first > w) return false;  // dense now
        // A line from a point beyond the clamp left of the plot takes another slope at
        // every shift.
        if (first > 0 && (f.time.from - s.x(first - 1)) * xScale > 2.0 * w) return false;
        if (s.size() > cache.counts[i]) {
            const qint64 k = std::max<qint64>(0, cache.counts[i] - 1);
            dirty = std::min(dirty, int(std::max(-1.0, f.pointColumn(s.x(k), w))));
        }
    }
    dirty = std::max(0, dirty);
    QRgb* pixels = reinterpret_cast<QRgb*>(m_plotImage.bits());
    const qsizetype stride = m_plotImage.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb background = m_background.rgb();
    for (int y = 0; y < h; ++y) {
        QRgb* row = pixels + y * stride;
        if (n > 0) std::memmove(row, row + n, std::size_t(w - n) * sizeof(QRgb));
        std::fill(row + dirty, row + w, background);
    }
    drawGrid(f, dirty);
    for (const Channel& c : m_channels) {
        if (!c.visible || c.series.isEmpty()) continue;
        drawSparse(f, c, c.series.lowerBound(f.time.from), c.series.upperBound(f.time.to), dirty);
    }
    return true;
}

void StripChart::drawGrid(const Frame& f, int fromColumn) {
    // In image coordinates.
    const QRgb grid = gridColor().rgb();
    const int w = m_plotImage.width();
    const int h = m_plotImage.height();
    // bits() once: scanLine() on a non-const image checks for sharing on every call.
    QRgb* pixels = reinterpret_cast<QRgb*>(m_plotImage.bits());
    const qsizetype stride = m_plotImage.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int i = 0; i < f.valueTicks.count; ++i) {
        const int y = int(std::lround((f.value.to - f.valueTicks.at(i)) / f.value.length() * h));
        if (y >= 0 && y < h)
            std::fill(pixels + y * stride + fromColumn, pixels + y * stride + w, grid);
    }
    for (int i = 0; i < f.timeTicks.count; ++i) {
        const int x = f.lineColumn(f.timeTicks.at(i), w);
        if (x < fromColumn || x >= w) continue;
        for (int y = 0; y < h; ++y) pixels[y * stride + x] = grid;
    }
}

void StripChart::drawSparse(const Frame& f, const Channel& c, qint64 first, qint64 end,
                            int fromColumn) {
    const StripSeries& s = c.series;
    const int w = m_plotImage.width();
    const int h = m_plotImage.height();
    const double xScale = w / f.time.length();
    const double yScale = h / f.value.length();
    const QRgb color = c.color.rgb();
    QRgb* pixels = reinterpret_cast<QRgb*>(m_plotImage.bits());
    const qsizetype stride = m_plotImage.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto plot = [&](int x, int y) {
        if (x >= fromColumn && x < w && y >= 0 && y < h) pixels[y * stride + x] = color;
    };
    // Bresenham between neighbouring points. Rows are clamped to just outside the plot, so a
    // value off the scale still draws its way to the edge.
    auto line = [&](int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    };
    // One point beyond each edge, so the line runs off the plot instead of stopping short.
    qint64 from = std::max<qint64>(0, first - 1);
    // Drawing from a column on: start at a point two columns short of it, so every line that
    // reaches the column is drawn (x never falls along the line).
    if (fromColumn > 0)
        from = std::max(from, s.lowerBound(f.time.from + (fromColumn - 2) / xScale) - 1);
    const qint64 to = std::min(s.size(), end + 1);
    bool havePrevious = false;
    int px = 0, py = 0;
    qint64 lineStart = s.nextLineStart(from + 1);
    for (qint64 i = from; i < to; ++i) {
        if (i == lineStart) {
            havePrevious = false;  // a break: nothing joins this point to the one before
            lineStart = s.nextLineStart(i + 1);
        }
        const float v = s.value(i);
        if (std::isnan(v)) {
            havePrevious = false;  // a gap: the line stops and starts again after it
            continue;
        }
        const int x = int(std::clamp(f.pointColumn(s.x(i), w), -2.0 * w, 3.0 * w));
        const int y = int(std::floor(std::clamp((f.value.to - v) * yScale, -1.0, double(h))));
        if (havePrevious)
            line(px, py, x, y);
        else
            plot(x, y);
        px = x;
        py = y;
        havePrevious = true;
    }
}

void StripChart::drawDense(const Frame& f, const Channel& c, qint64 first, qint64 end) {
    // Per pixel column, a vertical stroke over the column's lowest to highest value. Where
    // two neighbouring strokes do not overlap, the new one is stretched to meet the old, so
    // the trace stays connected without looking at single points.
    const StripSeries& s = c.series;
    const int w = m_plotImage.width();
    const int h = m_plotImage.height();
    const double yScale = h / f.value.length();
    auto rowOf = [&](float v) {
        return int(std::floor(std::clamp((f.value.to - v) * yScale, -1.0, double(h))));
    };
    const int level = StripSeries::levelForRange((end - first) / w);
    const double xStep = f.time.length() / w;
    const QRgb color = c.color.rgb();
    QRgb* pixels = reinterpret_cast<QRgb*>(m_plotImage.bits());
    const qsizetype stride = m_plotImage.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Ticks come at a nearly steady rate: the next column ends about as many points on as the
    // average column holds, and the search starts there.
    const qint64 perColumn = (end - first) / w;
    qint64 a = first;
    // The next point that starts a line of its own (a break lies before it).
    qint64 lineStart = s.nextLineStart(first);
    int previousTop = 0;
    int previousBottom = 0;
    bool connected = false;
    for (int col = 0; col < w; ++col) {
        // At level 0 a column reads the values and x at its ends; later columns' ends are
        // fetched while this one is drawn.
        if (level == 0) s.prefetch(a + 3 * perColumn);
        const bool last = col + 1 == w;
        const double columnEnd = f.time.from + (col + 1) * xStep;
        qint64 b = last ? end : s.blockLowerBoundNear(columnEnd, level, a + perColumn);
        if (b <= a) continue;
        // Ends rounded to whole blocks would carry points across a break, into the time
        // without data: the columns on either side of one read their exact ranges.
        bool exact = false;
        if (a == lineStart) {
            // The silence before a new line lies under every column short of its first point.
            if (!last && s.x(a) >= columnEnd) continue;
            connected = false;
            exact = true;
            lineStart = s.nextLineStart(a + 1);
        }
        while (lineStart < b) {
            if (!last && s.x(lineStart) >= columnEnd) {
                b = lineStart;  // the new line begins in a later column
                exact = true;
                break;
            }
            lineStart = s.nextLineStart(lineStart + 1);  // a break within one column
        }
        const ValueSpan span = exact ? s.span(a, b) : s.coarseSpan(a, b, level);
        a = b;
        if (span.empty()) {
            connected = false;
            continue;
        }
        int top = rowOf(span.max);
        int bottom = rowOf(span.min);
        if (connected) {
            if (top > previousBottom) top = previousBottom;
            if (bottom < previousTop) bottom = previousTop;
        }
        previousTop = top;
        previousBottom = bottom;
        connected = true;
        top = std::max(top, 0);
        bottom = std::min(bottom, h - 1);
        for (QRgb* px = pixels + top * stride + col; top <= bottom; ++top, px += stride)
            *px = color;
    }
}

void StripChart::drawAxes(QPainter& p, const Frame& f) const {
    const QFontMetrics fm = fontMetrics();
    const QColor text = textColor();
    const QRect& plot = f.plot;

    p.setPen(text);
    for (int i = 0; i < f.valueTicks.count; ++i) {
        const double v = f.valueTicks.at(i);
        const int y =
            plot.top() + int(std::lround((f.value.to - v) / f.value.length() * plot.height()));
        drawLabel(p, QRect(kEdge, y - fm.height() / 2, plot.left() - kEdge - 5, fm.height()),
                  Qt::AlignRight | Qt::AlignVCenter, tickText(v, f.valueTicks.decimals));
    }

    const QColor grid = gridColor();
    for (int i = 0; i < f.timeTicks.count; ++i) {
        const double x = f.timeTicks.at(i);
        const int px =
            plot.left() +
            int(std::lround(f.lineColumn(x, m_plotImage.width()) / m_plotImage.devicePixelRatio()));
        p.setPen(grid);
        p.drawLine(px, plot.bottom() + 1, px, plot.bottom() + 3);
        const QString label = m_timeLabels == TimeLabels::Clock
                                  ? f.clock.text(x, f.timeTicks.decimals)
                                  : tickText(x, f.timeTicks.decimals);
        const int w = advance(label);
        // Labels that would be cut by the widget's edge are left out, not squeezed.
        if (px - w / 2 < 0 || px + w - w / 2 > width()) continue;
        drawLabel(p, QRect(px - w / 2, plot.bottom() + timeLabelGap(fm), w, fm.height()),
                  Qt::AlignCenter, label);
    }

    p.setPen(m_background.lighter(170));
    p.drawRect(plot.adjusted(-1, -1, 0, 0));
}

int StripChart::advance(const QString& text) const {
    if (m_text.font != font() || m_text.advances.size() > 512) {
        m_text.font = font();
        m_text.advances.clear();
    }
    auto it = m_text.advances.constFind(text);
    if (it == m_text.advances.constEnd())
        it = m_text.advances.insert(text, fontMetrics().horizontalAdvance(text));
    return *it;
}

void StripChart::drawLabel(QPainter& p, const QRect& box, int flags, const QString& text) const {
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(font().key())
                            .arg(m_background.rgba())
                            .arg(textColor().rgba())
                            .arg(dpr);
    if (key != m_text.labelKey || m_text.labels.size() > 512) {
        m_text.labelKey = key;
        m_text.labels.clear();
    }
    const QString entry =
        QStringLiteral("%1x%2 %3 ").arg(box.width()).arg(box.height()).arg(flags) + text;
    auto it = m_text.labels.constFind(entry);
    if (it == m_text.labels.constEnd()) {
        QPixmap picture(box.size() * dpr);
        picture.setDevicePixelRatio(dpr);
        picture.fill(m_background);
        QPainter lp(&picture);
        lp.setFont(font());
        lp.setPen(textColor());
        lp.drawText(QRect(QPoint(0, 0), box.size()), flags, text);
        lp.end();
        it = m_text.labels.insert(entry, picture);
    }
    p.drawPixmap(box.topLeft(), *it);
}

void StripChart::drawLegend(QPainter& p, const Frame& f) {
    if (f.legend.isEmpty()) return;
    QString key = QStringLiteral("%1x%2 %3 %4 %5 ")
                      .arg(f.legend.width())
                      .arg(f.legend.height())
                      .arg(font().key())
                      .arg(devicePixelRatioF())
                      .arg(m_background.rgba());
    for (const Channel& c : m_channels)
        key += c.title + QChar(c.visible ? u'+' : u'-') + QString::number(c.color.rgba()) + u'|';
    if (key != m_legendKey) {
        const qreal dpr = devicePixelRatioF();
        m_legendCache = QPixmap(f.legend.size() * dpr);
        m_legendCache.setDevicePixelRatio(dpr);
        m_legendCache.fill(Qt::transparent);
        QPainter lp(&m_legendCache);
        lp.setFont(font());
        paintLegend(lp, QRect(QPoint(0, 0), f.legend.size()));
        m_legendKey = key;
    }
    p.drawPixmap(f.legend.topLeft(), m_legendCache);
}

void StripChart::paintLegend(QPainter& p, const QRect& legend) const {
    const QFontMetrics fm = fontMetrics();
    const QColor text = textColor();
    const QColor dim = m_background.lighter(180);
    const LegendLayout layout = legendLayout(legend.width());
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const Channel& c = m_channels[i];
        const int w = kSwatch + 4 + fm.horizontalAdvance(c.title);
        const int x = legend.left() + layout.places[i].x;
        const int y = legend.top() + layout.places[i].row * legendRowHeight();
        const QRect swatch(x, y + (fm.height() - kSwatch) / 2, kSwatch, kSwatch);
        // A hidden channel keeps its entry, hollow and dimmed.
        if (c.visible) {
            p.fillRect(swatch, c.color);
        } else {
            p.setPen(c.color);
            p.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        p.setPen(c.visible ? text : dim);
        p.drawText(QRect(x + kSwatch + 4, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   c.title);
    }
}
