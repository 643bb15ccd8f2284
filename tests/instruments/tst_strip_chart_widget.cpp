// The strip chart as the user meets it: following the newest samples, zooming and dragging
// with the mouse, hidden channels that keep collecting, automatic scaling, and what lands
// on screen (pixels of a grab).
#include <QAccessible>
#include <QHash>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "instruments/strip_chart.h"

namespace {
const QColor kBackground(84, 84, 84);

void wheel(QWidget& w, QPoint pos, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWheelEvent e(QPointF(pos), QPointF(w.mapToGlobal(pos)), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

void drag(QWidget& w, QPoint from, QPoint to) {
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, from);
    // Several moves, as a real drag delivers them.
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(&w, from + (to - from) * i / 4);
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, to);
}

int countColor(const QImage& img, const QRect& area, const QColor& c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// The 12-channel chart of the main window, 793 x 337.
struct MainChart {
    StripChart chart{nullptr, 12};
    MainChart() {
        chart.resize(793, 337);
        chart.setBackgroundColor(kBackground);
        for (int i = 0; i < 12; ++i) chart.setChannelColor(i, QColor::fromHsv(i * 30, 255, 255));
    }
    void feed(int samples, double (*f)(int ch, int i)) {
        for (int i = 0; i < samples; ++i)
            for (int ch = 0; ch < 12; ++ch) chart.addPoint(ch, f(ch, i));
    }
};
double sine(int ch, int i) {
    return 100 * std::sin(i * 0.05 + ch);
}
}  // namespace

class TestStripChartWidget : public QObject {
    Q_OBJECT
private slots:
    void followsTheNewestSample() {
        MainChart m;
        m.chart.setTimeSpan(500);
        m.feed(100, sine);
        // A short history starts at the left edge...
        QCOMPARE(m.chart.visibleTimeRange(), (AxisRange{0, 500}));
        m.feed(900, sine);
        // ...a long one keeps the newest sample at the right edge.
        QCOMPARE(m.chart.visibleTimeRange(), (AxisRange{499, 999}));
        m.chart.addPoint(0, 1.0);
        QCOMPARE(m.chart.visibleTimeRange().to, 1000.0);
    }

    // A clock chart waiting for its first sample shows the time it was set up; the first
    // samples then take over the axis.
    void emptyChartStartsWhereItIsTold() {
        MainChart m;
        m.chart.setTimeSpan(20'000);
        const double setUp = 1'700'000'000'000.0;
        m.chart.setEmptyStart(setUp);
        QCOMPARE(m.chart.visibleTimeRange(), (AxisRange{setUp, setUp + 20'000}));
        m.chart.addPoint(0, setUp + 30'000, 1.0);
        QCOMPARE(m.chart.visibleTimeRange(), (AxisRange{setUp + 30'000, setUp + 50'000}));
        m.chart.addPoint(0, setUp + 55'000, 1.0);
        QCOMPARE(m.chart.visibleTimeRange(), (AxisRange{setUp + 35'000, setUp + 55'000}));
    }

    void dragLeavesFollowingUntilFollowNewest() {
        MainChart m;
        m.feed(2000, sine);
        const QRect plot = m.chart.plotRect();
        const AxisRange before = m.chart.visibleTimeRange();
        drag(m.chart, plot.center(), plot.center() + QPoint(plot.width() / 2, 0));
        QVERIFY(!m.chart.isFollowing());
        const AxisRange panned = m.chart.visibleTimeRange();
        // Dragging right by half the plot shows data half a window older.
        QVERIFY(std::abs(panned.from - (before.from - before.length() / 2)) < 2);
        QVERIFY(m.chart.isAutoScaling());  // a level drag leaves the value axis alone
        m.feed(100, sine);
        QCOMPARE(m.chart.visibleTimeRange(), panned);  // the past stays put as data arrives
        m.chart.followNewest();
        QVERIFY(m.chart.isFollowing());
        QCOMPARE(m.chart.visibleTimeRange().to, 2099.0);
    }

    void verticalDragPansTheValues() {
        MainChart m;
        m.feed(600, sine);
        const QRect plot = m.chart.plotRect();
        const AxisRange before = m.chart.visibleValueRange();
        drag(m.chart, plot.center(), plot.center() + QPoint(0, plot.height() / 4));
        QVERIFY(!m.chart.isAutoScaling());
        const AxisRange after = m.chart.visibleValueRange();
        // The trace moves down with the pointer: the range moves up by a quarter.
        QVERIFY(std::abs(after.from - (before.from + before.length() / 4)) < before.length() / 50);
        QVERIFY(std::abs(after.length() - before.length()) < 1e-9);
        m.chart.followNewest();
        QVERIFY(m.chart.isAutoScaling());
    }

    void wheelZoomsTheAxisUnderThePointer() {
        MainChart m;
        m.chart.setTimeSpan(500);
        m.feed(3000, sine);
        const QRect plot = m.chart.plotRect();
        // Following: zooming keeps the newest sample at the right edge.
        wheel(m.chart, plot.center(), 2);
        QVERIFY(m.chart.isFollowing());
        QVERIFY(std::abs(m.chart.timeSpan() - 500 * 0.8 * 0.8) < 1e-6);
        QCOMPARE(m.chart.visibleTimeRange().to, 2999.0);
        // In the past: the x under the pointer stays under it.
        drag(m.chart, plot.center(), plot.center() + QPoint(100, 0));
        const QPoint at(plot.left() + plot.width() / 4, plot.center().y());
        const AxisRange r = m.chart.visibleTimeRange();
        const double anchor = r.from + r.length() / 4;
        wheel(m.chart, at, -3);  // zoom out
        const AxisRange z = m.chart.visibleTimeRange();
        QVERIFY(z.length() > r.length() * 1.9);
        QVERIFY(std::abs((z.from + z.length() / 4) - anchor) < z.length() / 100);
        // Over the value axis the wheel zooms the values and stops automatic scaling.
        const AxisRange v = m.chart.visibleValueRange();
        wheel(m.chart, QPoint(plot.left() - 10, plot.center().y()), 1);
        QVERIFY(!m.chart.isAutoScaling());
        QVERIFY(std::abs(m.chart.visibleValueRange().length() - v.length() * 0.8) < 1e-6);
        QCOMPARE(m.chart.visibleTimeRange(), z);
    }

    void valueAxisScalesToTheVisibleChannelsOnly() {
        StripChart chart(nullptr, 2);
        chart.resize(400, 200);
        for (int i = 0; i < 100; ++i) {
            chart.addPoint(0, 10 + i % 10);  // 10..19
            chart.addPoint(1, 5000);
        }
        QVERIFY(chart.visibleValueRange().to > 5000);
        chart.setChannelVisible(1, false);
        const AxisRange r = chart.visibleValueRange();
        QVERIFY(r.from <= 10 && r.from > 5);
        QVERIFY(r.to >= 19 && r.to < 25);
        // Hidden, channel 1 still collects.
        chart.addPoint(1, 5000);
        QCOMPARE(chart.pointCount(1), qint64(101));
        QCOMPARE(chart.pointCount(0), qint64(100));
    }

    void noDataShowsTheInitialValueRange() {
        StripChart chart(nullptr, 3);
        chart.resize(400, 200);
        chart.setValueRange(1, 361);
        QCOMPARE(chart.visibleValueRange(), (AxisRange{1, 361}));
        chart.addPoint(0, 50);
        QVERIFY(chart.visibleValueRange().to < 100);
    }

    void gapsNeitherDrawNorScale() {
        StripChart chart(nullptr, 1);
        chart.resize(400, 200);
        for (int i = 0; i < 50; ++i) chart.addPoint(0, i == 25 ? std::nan("") : 3.0);
        chart.addPoint(0, std::numeric_limits<double>::infinity());
        const AxisRange r = chart.visibleValueRange();
        QVERIFY(r.from < 3 && r.to > 3 && r.length() < 10);
    }

    // Pixels: a flat line at a known value lands on its row; the plot is the background.
    void flatLineLandsOnItsRow() {
        StripChart chart(nullptr, 1);
        chart.resize(793, 337);
        chart.setBackgroundColor(kBackground);
        chart.setChannelColor(0, QColor(255, 0, 0));
        chart.setAutoScaling(false);
        chart.setValueRange(0, 100);
        chart.setTimeSpan(100);
        for (int i = 0; i <= 100; ++i) chart.addPoint(0, 25.0);
        const QImage img = chart.grab().toImage();
        const QRect plot = chart.plotRect();
        const int expectedRow = int(std::lround(plot.top() + 0.75 * plot.height()));
        const int x = plot.left() + plot.width() / 3;
        int reddest = -1;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            if (img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).green() < 80)
                reddest = reddest < 0 ? y : reddest;
        QVERIFY2(std::abs(reddest - expectedRow) <= 1,
                 qPrintable(QStringLiteral("row %1, expected %2").arg(reddest).arg(expectedRow)));
        // Away from the trace and the grid lines the plot shows the background colour.
        QVERIFY(countColor(img, plot.adjusted(2, 2, -2, -2), kBackground) >
                plot.width() * plot.height() / 2);
        QCOMPARE(img.pixelColor(1, chart.height() - 1), kBackground);
    }

    // With far more points than pixels, a one-sample spike must still reach the screen: the
    // per-column min/max keeps it where decimation would drop it.
    void denseViewKeepsASingleSpike() {
        StripChart chart(nullptr, 1);
        chart.resize(793, 337);
        chart.setBackgroundColor(kBackground);
        chart.setChannelColor(0, QColor(0, 255, 0));
        chart.setAutoScaling(false);
        chart.setValueRange(-10, 110);
        const int n = 500'000;
        chart.setTimeSpan(n);
        for (int i = 0; i < n; ++i) chart.addPoint(0, i == 123'457 ? 100.0 : 0.0);
        const QImage img = chart.grab().toImage();
        const QPointF spike = chart.mapToPixel(123'457, 100);
        const int col = int(spike.x());
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            found = img.pixelColor(col + dx, int(spike.y()) + 1) == QColor(0, 255, 0);
        QVERIFY(found);
        // And nowhere else does the trace leave 0.
        const QPointF zero = chart.mapToPixel(0, 0);
        const int aboveZero = int(zero.y()) - 5;
        const QRect plot = chart.plotRect();
        int greenAbove = 0;
        for (int x = plot.left(); x < plot.right(); ++x)
            if (std::abs(x - col) > 1 && img.pixelColor(x, aboveZero) == QColor(0, 255, 0))
                ++greenAbove;
        QCOMPARE(greenAbove, 0);
    }

    void hiddenChannelComesBackWithItsPoints() {
        StripChart chart(nullptr, 2);
        chart.resize(400, 200);
        chart.setChannelColor(0, QColor(255, 0, 0));
        chart.setChannelColor(1, QColor(0, 0, 255));
        chart.setChannelVisible(1, false);
        for (int i = 0; i < 200; ++i) {
            chart.addPoint(0, 0);
            chart.addPoint(1, i % 2 ? 10 : -10);
        }
        const QRect plot = chart.plotRect();
        QCOMPARE(countColor(chart.grab().toImage(), plot, QColor(0, 0, 255)), 0);
        chart.setChannelVisible(1, true);
        QVERIFY(countColor(chart.grab().toImage(), plot, QColor(0, 0, 255)) > 100);
    }

    // Three channels fed on every tick, three on every fifth only: each point sits at its
    // tick's time, so the sparse channels' points line up with the dense ones' and the newest
    // of both sits at the right edge while the chart follows.
    void channelsFedAtDifferentRatesShareOneTimeAxis() {
        StripChart chart(nullptr, 6);
        chart.resize(600, 250);
        chart.setTimeLabels(StripChart::TimeLabels::Clock);
        chart.setTimeSpan(20'000);
        const double t0 = 1'714'744'800'000.0;     // 2024-05-03 14:00:00 UTC
        for (int tick = 0; tick < 1000; ++tick) {  // 40 s at 25 ticks a second
            const double x = t0 + tick * 40.0;
            for (int ch = 0; ch < 3; ++ch) chart.addPoint(ch, x, ch);
            if (tick % 5 == 4 && tick >= 500)
                for (int ch = 3; ch < 6; ++ch) chart.addPoint(ch, x, ch);
        }
        QCOMPARE(chart.pointCount(0), qint64(1000));
        QCOMPARE(chart.pointCount(3), qint64(100));
        QCOMPARE(chart.series(3).x(0), t0 + 20'160.0);
        QCOMPARE(chart.series(0).x(504), t0 + 20'160.0);
        QCOMPARE(chart.visibleTimeRange(), (AxisRange{t0 + 19'960.0, t0 + 39'960.0}));
        for (int ch = 0; ch < 6; ++ch) {
            const StripSeries& s = chart.series(ch);
            QCOMPARE(s.x(s.size() - 1), t0 + 39'960.0);
            // In the last pixel column: the right edge sits on a column grid fixed in time.
            const double px = chart.mapToPixel(s.x(s.size() - 1), ch).x();
            QVERIFY2(px > chart.plotRect().right() && px <= chart.plotRect().right() + 1,
                     qPrintable(QString::number(px)));
        }
        // An earlier time than the channel's last is placed at the last: the axis never runs back.
        chart.addPoint(3, t0, 9);
        QCOMPARE(chart.series(3).x(100), t0 + 39'960.0);
    }

    // While following, a redraw shifts the picture and draws only the columns new points
    // reach: after many ticks drawn that way it must equal the same data drawn from scratch,
    // pixel for pixel, with ticks that carry only some channels, a line break and gaps.
    void scrolledPictureEqualsAFullRedraw_data() {
        QTest::addColumn<bool>("someChannelsOnly");
        QTest::addColumn<bool>("breakAndGaps");
        QTest::addColumn<bool>("autoScale");
        QTest::addColumn<int>("firstTicks");  // drawn once, then one redraw a tick up to 900
        QTest::newRow("every channel on every tick") << false << false << false << 700;
        QTest::newRow("ticks with attitude points only") << true << false << false << 700;
        QTest::newRow("a break and gaps") << false << true << false << 700;
        QTest::newRow("scaled to the data") << true << true << true << 700;
        // 36 s: the first 20 s fill a window that stays put, then it scrolls.
        QTest::newRow("shorter than the window, then longer") << true << true << false << 0;
    }
    void scrolledPictureEqualsAFullRedraw() {
        QFETCH(bool, someChannelsOnly);
        QFETCH(bool, breakAndGaps);
        QFETCH(bool, autoScale);
        QFETCH(int, firstTicks);
        auto setUp = [&](MainChart& m) {
            m.chart.setTimeLabels(StripChart::TimeLabels::Clock);
            m.chart.setTimeSpan(20'000);
            if (!autoScale) {
                m.chart.setAutoScaling(false);
                m.chart.setValueRange(-150, 150);
            }
        };
        const double t0 = 1'714'744'800'000.0;
        auto tick = [&](MainChart& m, int i) {
            if (breakAndGaps && i == 820) m.chart.breakLines();
            // Ticks 40 ms apart with a jitter, as a timer delivers them.
            const double x = t0 + i * 40.0 + (i % 3) * 7.0;
            const bool attitudeOnly = someChannelsOnly && i % 7 == 3;
            for (int ch = 0; ch < (attitudeOnly ? 3 : 12); ++ch) {
                double v = 100 * std::sin(i * 0.05 + ch) + (i % 5) * 3;
                if (breakAndGaps && ch == 4 && i % 40 < 3) v = std::nan("");
                m.chart.addPoint(ch, x, v);
            }
        };
        MainChart scrolled;
        setUp(scrolled);
        for (int i = 0; i < firstTicks; ++i) tick(scrolled, i);
        scrolled.chart.grab();
        for (int i = firstTicks; i < 900; ++i) {
            tick(scrolled, i);
            scrolled.chart.grab();
        }
        MainChart fresh;
        setUp(fresh);
        for (int i = 0; i < 900; ++i) tick(fresh, i);
        const QImage a = scrolled.chart.grab().toImage();
        const QImage b = fresh.chart.grab().toImage();
        QCOMPARE(a.size(), b.size());
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
        QCOMPARE(differ, 0);
    }

    // A dense view draws each column from the points of its time slice, not from a share of the
    // point count: 20 s at 100 points a second, then 20 s at 10, and the value steps from 0 to
    // 100 at 30 s. Drawn by point count, the step would land at 91 % of the width, not 75 %.
    void denseColumnsAreTimeSlices() {
        StripChart chart(nullptr, 1);
        chart.resize(793, 337);
        chart.setBackgroundColor(kBackground);
        chart.setChannelColor(0, QColor(0, 255, 0));
        chart.setAutoScaling(false);
        chart.setValueRange(-10, 110);
        chart.setTimeSpan(40'000);
        const double t0 = 1'714'744'800'000.0;
        for (int i = 0; i < 2000; ++i) chart.addPoint(0, t0 + i * 10.0, 0);
        for (int i = 0; i < 200; ++i) chart.addPoint(0, t0 + 20'000 + i * 100.0, i < 100 ? 0 : 100);
        chart.setTimeSpan(40'000);
        const QImage img = chart.grab().toImage();
        const int high = int(chart.mapToPixel(t0, 100).y()) + 1;
        const QRect plot = chart.plotRect();
        int rise = -1;
        for (int x = plot.left(); x <= plot.right() && rise < 0; ++x)
            if (img.pixelColor(x, high) == QColor(0, 255, 0)) rise = x;
        const int expected = int(chart.mapToPixel(t0 + 30'000, 0).x());
        QVERIFY2(std::abs(rise - expected) <= 2,
                 qPrintable(QStringLiteral("rise at %1, expected %2").arg(rise).arg(expected)));
    }

    // A line at 20, a time without data, a break, a line at 80. Nothing may be drawn in the
    // silence nor anywhere between the two levels (a straight line across the silence, a
    // stroke stretched to meet the old level, a column that mixes both sides), and both lines
    // run up to the silence. Sparse (fewer points than pixels), dense, and dense enough for
    // the columns to read whole blocks of 16 points.
    void breakLeavesTheSilenceEmpty_data() {
        QTest::addColumn<int>("points");   // on each side
        QTest::addColumn<double>("step");  // x between points
        QTest::addColumn<double>("silence");
        QTest::newRow("sparse") << 150 << 40.0 << 4000.0;
        QTest::newRow("dense") << 4000 << 4.0 << 8000.0;
        QTest::newRow("dense, whole blocks") << 100'009 << 1.0 << 60'000.0;
    }
    void breakLeavesTheSilenceEmpty() {
        QFETCH(int, points);
        QFETCH(double, step);
        QFETCH(double, silence);
        const QColor green(0, 255, 0);
        StripChart chart(nullptr, 1);
        chart.resize(793, 337);
        chart.setBackgroundColor(kBackground);
        chart.setChannelColor(0, green);
        chart.setAutoScaling(false);
        chart.setValueRange(0, 100);
        const double t0 = 1'714'744'800'000.0;
        const double end1 = t0 + (points - 1) * step;  // the last point before the silence
        const double start2 = end1 + silence;          // the first after it
        for (int i = 0; i < points; ++i) chart.addPoint(0, t0 + i * step, 20);
        chart.breakLines();
        for (int i = 0; i < points; ++i) chart.addPoint(0, start2 + i * step, 80);
        chart.setTimeSpan(start2 + (points - 1) * step - t0);
        QCOMPARE(chart.visibleTimeRange().from, t0);

        const QImage img = chart.grab().toImage();
        const QRect plot = chart.plotRect();
        const int row20 = int(chart.mapToPixel(t0, 20).y());
        const int row80 = int(chart.mapToPixel(t0, 80).y());
        const int silenceFrom = int(chart.mapToPixel(end1, 0).x());
        const int silenceTo = int(chart.mapToPixel(start2, 0).x());
        QVERIFY(silenceTo - silenceFrom > 20);
        // Nothing between the levels, anywhere; nothing at all in the silence.
        QCOMPARE(
            countColor(img, QRect(QPoint(plot.left(), row80 + 2), QPoint(plot.right(), row20 - 2)),
                       green),
            0);
        QCOMPARE(countColor(img,
                            QRect(QPoint(silenceFrom + 2, plot.top()),
                                  QPoint(silenceTo - 2, plot.bottom())),
                            green),
                 0);
        // Both lines reach the silence, without a hole.
        auto lit = [&](int x, int row) {
            for (int y = row - 1; y <= row + 1; ++y)
                if (img.pixelColor(x, y) == green) return true;
            return false;
        };
        for (int x = plot.left() + 1; x <= silenceFrom - 1; ++x)
            QVERIFY2(lit(x, row20), qPrintable(QStringLiteral("hole at column %1").arg(x)));
        for (int x = silenceTo + 1; x <= plot.right() - 1; ++x)
            QVERIFY2(lit(x, row80), qPrintable(QStringLiteral("hole at column %1").arg(x)));
    }

    void legendWrapsWhenAnEntryPassesTheEdge_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("thirdX");
        // Entries 50, 50 and 50 wide, 14 apart: the third ends at 50 + 14 + 50 + 14 + 50 = 178.
        QTest::newRow("fits exactly") << 178 << 1 << 128;
        QTest::newRow("one pixel short") << 177 << 2 << 0;
        QTest::newRow("narrower than an entry: one a row") << 30 << 3 << 0;
    }
    void legendWrapsWhenAnEntryPassesTheEdge() {
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(int, thirdX);
        const LegendLayout layout = layoutLegend({50, 50, 50}, width, 14);
        QCOMPARE(layout.rows, rows);
        QCOMPARE(layout.places[2].x, thirdX);
        QCOMPARE(layout.places[2].row, rows - 1);
        QCOMPARE(layoutLegend({}, 100, 14).rows, 0);
    }

    // The legend wraps by one rule for the room it keeps and for the entries it paints: at every
    // width each entry's swatch is painted inside the legend's room, and its last row is used.
    void legendRowsMatchTheRoomKeptForThem() {
        StripChart chart(nullptr, 12);
        chart.setBackgroundColor(kBackground);
        const char* titles[12] = {"YAW", "Roll", "Pitch", "Ax", "Ay", "Az",
                                  "Gx",  "Gy",   "Gz",    "hx", "hy", "hz"};
        for (int i = 0; i < 12; ++i) {
            chart.setChannelTitle(i, QString::fromLatin1(titles[i]));
            chart.setChannelColor(i, QColor(QColor::fromHsv(i * 30, 255, 255).rgb()));
        }
        for (int width = 120; width <= 700; ++width) {
            chart.resize(width, 300);
            const QImage img = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect legend = chart.legendRect();
            // Pixels and lowest row of each swatch colour inside the room kept for the legend.
            QHash<QRgb, int> pixels;
            int lowest = -1;
            for (int y = legend.top(); y <= legend.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
                for (int x = legend.left(); x <= legend.right(); ++x) {
                    const QRgb p = line[x] | 0xff000000;
                    if (qGray(p) != qRed(p) || qRed(p) != qBlue(p)) {  // not a grey: a swatch
                        ++pixels[p];
                        lowest = y;
                    }
                }
            }
            for (int i = 0; i < 12; ++i) {
                // A swatch is 10 x 10; one painted past the room's edge loses pixels.
                const int n = pixels.value(QColor::fromHsv(i * 30, 255, 255).rgb());
                if (n != 100)
                    QFAIL(qPrintable(QStringLiteral("width %1: entry %2 has %3 of 100 pixels")
                                         .arg(width)
                                         .arg(i)
                                         .arg(n)));
            }
            const int rowHeight = chart.fontMetrics().height() + 2;
            if (lowest < legend.bottom() - rowHeight)
                QFAIL(qPrintable(QStringLiteral("width %1: an empty legend row").arg(width)));
        }
    }

    void clearStartsOverAndFollows() {
        MainChart m;
        m.feed(1000, sine);
        drag(m.chart, m.chart.plotRect().center(), m.chart.plotRect().center() + QPoint(50, 0));
        m.chart.clear();
        QCOMPARE(m.chart.pointCount(3), qint64(0));
        QVERIFY(m.chart.isFollowing());
        QCOMPARE(m.chart.visibleTimeRange().from, 0.0);
    }

    void accessibleReadingListsTheNewestValues() {
        StripChart chart(nullptr, 2);
        chart.setAccessibleName(QStringLiteral("iPlotX1"));
        chart.setChannelTitle(0, QStringLiteral("YAW"));
        chart.setChannelTitle(1, QStringLiteral("Roll"));
        chart.addPoint(0, 12.5);
        chart.addPoint(1, -3);
        chart.setChannelVisible(1, false);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&chart);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("iPlotX1"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QStringLiteral("YAW 12.5; Roll -3 (hidden)"));
    }
};

QTEST_MAIN(TestStripChartWidget)
#include "tst_strip_chart_widget.moc"
