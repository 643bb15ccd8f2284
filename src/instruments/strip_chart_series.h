#pragma once
// The history of one strip-chart channel, kept for the whole session. Values are floats in
// fixed-size chunks (no reallocation of the history as it grows, no copy spikes); x is
// implicit (sample index times the sample interval) unless the channel is given explicit x
// values. Explicit x live in a column of tick times (StripTimes) that all channels of a chart
// share: a point refers to its tick, and a channel fed on every tick keeps that reference as
// one run (first point, first tick) for its whole history, so the times cost nothing per
// channel. A tick a channel has no point on starts a new run of it (16 bytes).
//
// A min/max pyramid over the values (blocks of 256, 4096, ... points; a block of 16 is read
// from the values themselves, one cache line) answers "lowest and highest value of points
// [from, to)" in O(16 * levels), so drawing a column of the chart costs the same for ten
// points as for ten million. At 24 hours of 25 samples per second (2.16 million points) a
// channel takes about 8.7 MB, plus 9.7 MB for the chart's tick times.
//
// A line break (breakLine) keeps the chart from joining two points across a time without
// data: it costs 8 bytes per break, nothing per point.
#include <QtGlobal>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "instruments/strip_chart_times.h"

// Lowest and highest value of a set of points; empty when the set holds no plottable value.
struct ValueSpan {
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();

    bool empty() const { return !(min <= max); }
    // Comparisons with NaN are false, so gaps never enter a span. Written as selects, these
    // become single min/max instructions: noisy data makes a branch here a coin toss.
    void add(float v) {
        min = v < min ? v : min;
        max = v > max ? v : max;
    }
    void add(const ValueSpan& s) {
        min = s.min < min ? s.min : min;
        max = s.max > max ? s.max : max;
    }
};

class StripSeries {
public:
    static constexpr int kChunkBits = 12;
    static constexpr qint64 kChunkSize = qint64(1) << kChunkBits;
    static constexpr int kFanBits = 4;  // each pyramid level summarises 16 of the level below

    StripSeries() = default;
    StripSeries(StripSeries&&) noexcept = default;
    StripSeries& operator=(StripSeries&&) noexcept = default;
    ~StripSeries();

    // Appends at x = the previous point's x plus the sample interval (the first point at 0).
    // Infinite or NaN values are kept as gaps: they take their place in the history but are
    // never drawn and never widen the value axis.
    void append(double value);
    // Appends at an explicit x. x never runs backwards: an x below the previous one (the
    // clock was set back) is taken as the previous one, in this channel and in the shared
    // tick times. A point at the time of the newest tick joins that tick unless this channel
    // has a point on it already.
    void append(double x, double value);
    // Explicit x go into `times`, shared with the other channels of a chart (instead of a
    // column of this series' own). Only for an empty series; clear() then leaves the shared
    // times to their owner.
    void shareTimes(std::shared_ptr<StripTimes> times);
    // The next point starts a new line: nothing joins it to the point before, however far
    // apart in time they lie (the device fell silent, the link was opened again, a log began
    // to play). Several calls before that point make one break; a call on an empty history
    // does nothing.
    void breakLine();
    // Whether no line joins point i to point i - 1 (a break was made just before it).
    [[nodiscard]] bool startsLine(qint64 i) const;
    // The first point at or after i that starts a line (size() when none does).
    [[nodiscard]] qint64 nextLineStart(qint64 i) const;

    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The value as stored (NaN for a gap).
    float value(qint64 i) const { return m_chunks[i >> kChunkBits]->v[i & (kChunkSize - 1)]; }
    double x(qint64 i) const;
    bool hasExplicitX() const { return m_explicitX; }

    double sampleInterval() const { return m_interval; }
    // Scales the x of every implicit point; must be > 0.
    void setSampleInterval(double interval);

    // The first index whose x is at or above `x` (size() when there is none).
    [[nodiscard]] qint64 lowerBound(double x) const;
    // The first index whose x is above `x` (size() when there is none).
    [[nodiscard]] qint64 upperBound(double x) const;
    // lowerBound(x), searched outward from `hint`: a few steps when the answer lies near it,
    // as it does for the next pixel column of a chart, where a search over the whole history
    // would touch a far-away cache line at every step.
    [[nodiscard]] qint64 lowerBoundNear(double x, qint64 hint) const;
    // The same to the precision of coarseSpan at `level` (> 0): the first block of 16^level
    // points whose first x is at or above `x`, as a point index (size() when none is). It
    // reads only the compact x list of that block size, never the points.
    [[nodiscard]] qint64 blockLowerBoundNear(double x, int level, qint64 hint) const;
    // Asks the processor to fetch point i's value and x ahead of their use: a chart drawing
    // column by column knows where the next columns will read.
    void prefetch(qint64 i) const {
        if (i < 0 || i >= m_size) return;
        __builtin_prefetch(&m_chunks[std::size_t(i >> kChunkBits)]->v[i & (kChunkSize - 1)]);
        if (m_explicitX) m_times->prefetch(tickOf(i));
    }
    // Lowest and highest value of points [from, to), clamped to the history.
    [[nodiscard]] ValueSpan span(qint64 from, qint64 to) const;
    // The same with both ends rounded to the nearest multiple of 16^level points, so the
    // answer comes from the pyramid alone, at a cost that does not grow with the range.
    // Drawing uses it where a column holds at least 8 such blocks: the ends then move by
    // less than a sixteenth of a column.
    [[nodiscard]] ValueSpan coarseSpan(qint64 from, qint64 to, int level) const;
    // The coarsest level at which a range of `points` points still spans 8 blocks.
    [[nodiscard]] static int levelForRange(qint64 points);

    void clear();
    // Bytes held for the history, summaries and bookkeeping.
    std::size_t memoryBytes() const;

private:
    // alignas: a block of 16 values is one cache line.
    struct alignas(64) Chunk {
        float v[kChunkSize];
    };
    // Points [point, next run's point) lie on ticks tick, tick + 1, ...
    struct Run {
        qint64 point;
        qint64 tick;
    };

    // The tick of point i, and the first point on or after tick t (size() when none is).
    qint64 tickOf(qint64 i) const;
    qint64 pointAtTick(qint64 t) const;
    void placeX(double x);
    void store(float v);
    void addToLevels(qint64 index, float v);
    // Lowest and highest value of the values [from, to).
    ValueSpan rawSpan(qint64 from, qint64 to) const;
    // Lowest and highest value of blocks [lo, hi) of 16^(level+1) points.
    ValueSpan blocks(std::size_t level, qint64 lo, qint64 hi) const;
    ValueSpan unit(int level, qint64 i) const;
    ValueSpan levelSpan(std::size_t level, qint64 lo, qint64 hi, ValueSpan s) const;

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    bool m_explicitX = false;
    std::shared_ptr<StripTimes> m_times;  // null until the first explicit x of a lone series
    bool m_sharedTimes = false;
    std::vector<Run> m_runs;  // ascending; empty while x is implicit
    qint64 m_lastTick = -1;
    // m_blockStarts[k]: the x of points 0, 16^(k+2), 2 * 16^(k+2), ... (256 points and up):
    // compact lists for the coarse searches of dense drawing.
    static constexpr int kStartLevels = 4;
    std::vector<double> m_blockStarts[kStartLevels];
    // m_levels[k] summarises blocks of 16^(k+1) points; level k+1 appears once the history
    // holds 16^(k+1) points, so the top level never has more than 16 blocks to scan. Level 0
    // (blocks of 16) is never stored: it is read from the values, which saves half a byte a
    // point.
    std::vector<std::vector<ValueSpan>> m_levels;
    std::vector<qint64> m_lineStarts;  // ascending: the points right after a breakLine()
    qint64 m_size = 0;
    double m_interval = 1;
    double m_lastX = 0;
};
