#pragma once
// A strip chart with numbered channels (12 for the attitude and sensor values, 3 for the PID
// trace). Each channel has a title and a colour and keeps its whole history for the session
// (StripSeries). All channels share one time axis: a point is placed at the x it is given
// (the time of the tick that added it), so channels fed at different rates stay aligned. The
// time axis follows the newest point and scrolls with it; the value axis scales itself to
// the data in view. The mouse wheel zooms (over the plot: time; over the value axis or with
// Ctrl/Shift: values), dragging pans both axes, a double click or followNewest() returns to
// following the newest data with automatic scaling.
//
// Drawing works per pixel column: each column shows the lowest and highest value of the
// points under it, found in the series' min/max pyramid, so a redraw costs the same for an
// hour of history as for a day. Sparse views (fewer points than pixels) draw the points as
// a line. Both honour a channel's line breaks. A hidden channel keeps collecting points and shows
// them when shown again.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

#include "instruments/axis_ticks.h"
#include "instruments/instrument_reading.h"
#include "instruments/strip_chart_legend.h"
#include "instruments/strip_chart_series.h"
#include "instruments/strip_chart_viewport.h"

class StripChart : public QWidget, public InstrumentReading {
    Q_OBJECT
public:
    // Number: x as a number (sample index, or seconds with a sample interval);
    // Clock: x in milliseconds since 1970-01-01 UTC, labelled with the local time of day
    // (hh:mm:ss); the time span is then in milliseconds too.
    enum class TimeLabels { Number, Clock };

    explicit StripChart(QWidget* parent = nullptr, int channelCount = 1);
    ~StripChart() override;

    int channelCount() const { return int(m_channels.size()); }
    // Adding channels keeps the existing ones and their history.
    void setChannelCount(int count);

    QString channelTitle(int channel) const;
    void setChannelTitle(int channel, const QString& title);
    QColor channelColor(int channel) const;
    void setChannelColor(int channel, const QColor& color);
    bool isChannelVisible(int channel) const;
    void setChannelVisible(int channel, bool visible);

    // x = the channel's own next sample position (its point count times the sample interval):
    // for a chart whose channels are always fed together.
    void addPoint(int channel, double value);
    // x given: the time of the tick that adds the point, the same for every channel of that
    // tick, which then stores it once. x never runs backwards (an earlier x is taken as the
    // last one).
    void addPoint(int channel, double x, double value);
    // Every channel's next point starts a new line: a time without data stays empty instead
    // of being bridged by a straight line.
    void breakLines();
    qint64 pointCount(int channel) const;
    // The channel's history (an empty one for a channel number out of range).
    const StripSeries& series(int channel) const;
    void clear();

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    bool isTitleVisible() const { return m_titleVisible; }
    void setTitleVisible(bool visible);
    bool isLegendVisible() const { return m_legendVisible; }
    void setLegendVisible(bool visible);

    TimeLabels timeLabels() const { return m_timeLabels; }
    void setTimeLabels(TimeLabels labels);
    double sampleInterval() const { return m_sampleInterval; }
    void setSampleInterval(double interval);
    double timeSpan() const { return m_view.timeSpan(); }
    void setTimeSpan(double span);
    // Where the time axis of a chart without points starts: a Clock axis that waits for its
    // first sample shows the time it was set up, not midnight of 1970.
    void setEmptyStart(double x);

    // The value range shown while no data is in view, and whenever automatic scaling is off.
    void setValueRange(double minimum, double maximum);
    void setAutoScaling(bool on);
    bool isAutoScaling() const { return m_view.isAutoScaling(); }
    bool isFollowing() const { return m_view.isFollowing(); }

    AxisRange visibleTimeRange() const;
    AxisRange visibleValueRange() const;
    // The data area inside the axes and the legend.
    QRect plotRect() const;
    // The room kept above the plot for the legend (empty when it is hidden).
    QRect legendRect() const;
    // Where a point at (x, value) is drawn, in widget pixels.
    QPointF mapToPixel(double x, double value) const;

    std::size_t memoryBytes() const;

    QSize sizeHint() const override { return {793, 337}; }
    QSize minimumSizeHint() const override { return {160, 100}; }

    QString readingText() const override;
    QAccessible::Role readingRole() const override { return QAccessible::Chart; }
    QString readingDefaultName() const override { return m_title; }

public slots:
    void followNewest();

signals:
    // Following, automatic scaling or the visible ranges were changed by the user.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Channel {
        QString title;
        QColor color;
        bool visible = true;
        StripSeries series;
    };
    // Where everything goes at the current size, and what is in view.
    struct Frame {
        QRect title;
        QRect legend;
        QRect plot;
        AxisRange time;
        AxisRange value;
        AxisTicks timeTicks;
        AxisTicks valueTicks;
        LocalClockAxis clock;  // labels of a Clock axis
        // While following a history longer than the window: the plot's device-pixel columns
        // lie on a grid fixed in time, columns of `columnStep` numbered from time 0, the first
        // one `firstColumn`. A point or tick then lands in the column its own time gives,
        // whatever the window's start, so a picture shifted by whole columns matches one
        // drawn afresh.
        bool gridded = false;
        double columnStep = 1;
        double firstColumn = 0;
        // The image column of time x (w: the image's width): rounded for a grid line, cut
        // for a point.
        double pointColumn(double x, int w) const;
        int lineColumn(double x, int w) const;
    };
    enum class Zone { Plot, ValueAxis, TimeAxis, Other };

    bool validChannel(int channel) const { return channel >= 0 && channel < channelCount(); }
    double origin() const;
    double newest() const;
    AxisRange dataTimeRange() const;
    // The value range in view and the step of its labels.
    std::pair<AxisRange, double> scaledValueRange(const AxisRange& time, int plotHeight) const;
    LegendLayout legendLayout(int width) const;
    int legendRowHeight() const;
    Frame frame() const;
    Zone zoneAt(const QPoint& pos, const Frame& f) const;
    void markChanged();

    // What the plot image was drawn with: a redraw with the same view (size, scales, grid,
    // channels) while following shifts the image by whole columns and draws only the columns
    // that new points reach.
    struct PlotKey {
        QSize size;
        qreal dpr = 0;
        AxisRange value;
        double valueStep = 0;
        double span = 0;
        double timeStep = 0;
        int timeDecimals = 0;
        QRgb background = 0;
        std::vector<QRgb> channels;  // colour of each channel, 0 for a hidden one
        bool operator==(const PlotKey&) const = default;
    };
    struct PlotCache {
        bool valid = false;
        bool dense = false;  // a channel was drawn per column: no shifting then
        PlotKey key;
        bool gridded = false;
        double firstColumn = 0;
        double from = 0;
        std::vector<qint64> counts;
    };
    PlotKey plotKey(const Frame& f) const;
    void renderPlot(const Frame& f);
    bool scrollPlot(const Frame& f, const PlotKey& key);
    void drawGrid(const Frame& f, int fromColumn);
    void drawDense(const Frame& f, const Channel& c, qint64 first, qint64 end);
    // fromColumn: the image's columns left of it are left alone.
    void drawSparse(const Frame& f, const Channel& c, qint64 first, qint64 end, int fromColumn);
    void drawAxes(QPainter& p, const Frame& f) const;
    void drawLegend(QPainter& p, const Frame& f);
    void paintLegend(QPainter& p, const QRect& legend) const;
    QColor textColor() const;
    // The width of a text in the widget's font, measured once while the font stays.
    int advance(const QString& text) const;
    // An axis label drawn in `box` with `flags`, from a picture of it kept while the font and
    // colours stay: shaping the same numbers on every tick was most of a scrolled redraw.
    // The picture carries the background, as the margins the labels sit in do.
    void drawLabel(QPainter& p, const QRect& box, int flags, const QString& text) const;
    QColor gridColor() const;

    std::vector<Channel> m_channels;
    // The times of the ticks that added points, shared by all channels.
    std::shared_ptr<StripTimes> m_times = std::make_shared<StripTimes>();
    StripChartViewport m_view;
    QColor m_background{84, 84, 84};
    QString m_title;
    bool m_titleVisible = false;
    bool m_legendVisible = true;
    // The legend as last drawn, and what it was drawn from: shaping twelve titles on every
    // redraw cost a tenth of it.
    QPixmap m_legendCache;
    QString m_legendKey;
    struct TextCache {
        QFont font;
        QHash<QString, int> advances;
        QString labelKey;  // font, colours and pixel ratio of the label pictures
        QHash<QString, QPixmap> labels;
    };
    mutable TextCache m_text;
    TimeLabels m_timeLabels = TimeLabels::Number;
    double m_sampleInterval = 1;
    double m_emptyStart = 0;

    struct Drag {
        bool active = false;
        Zone zone = Zone::Other;
        QPoint start;
        Frame frame;
        bool timeEngaged = false;
        bool valueEngaged = false;
    } m_drag;

    // The data area is drawn into this image with direct pixel writes where a trace is a
    // vertical stroke per column (a rasteriser works in horizontal spans and pays per call
    // for one-pixel-wide ones), then copied to the screen in one go.
    QImage m_plotImage;
    PlotCache m_plotCache;
    // New points since the last redraw: assistive technology hears of them once per redraw,
    // not once per point.
    bool m_readingChanged = false;
};
