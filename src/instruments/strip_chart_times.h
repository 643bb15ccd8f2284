#pragma once
// The times of a strip chart's ticks, one entry per tick, shared by every channel that has a
// point on it: twelve channels fed on one display tick store its time once, not twelve times.
// A time is kept as a double base per 16 ticks plus a float offset per tick (ms since 1970 to
// well under a microsecond, at 4.5 bytes per tick); the bases sit side by side, so a search
// walks a compact array and reads one block of offsets at most.
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class StripTimes {
public:
    StripTimes() = default;
    StripTimes(StripTimes&&) noexcept = default;
    StripTimes& operator=(StripTimes&&) noexcept = default;
    ~StripTimes();

    qint64 size() const { return m_size; }
    // The time of tick i as stored.
    double x(qint64 i) const {
        return m_bases[std::size_t(i >> kBaseBits)] +
               double(m_chunks[std::size_t(i >> kChunkBits)]->offset[i & (kChunkSize - 1)]);
    }
    // The time last appended, exactly as given (the stored one may differ in the last bits).
    double last() const { return m_last; }
    // A new tick at x; the caller keeps the times in order (x at or above last()).
    void append(double x);

    // The first tick whose time is at or above `x`, searched outward from tick `hint` (size()
    // when there is none).
    [[nodiscard]] qint64 lowerBound(double x, qint64 hint) const;
    // The first tick whose time is above `x`.
    [[nodiscard]] qint64 upperBound(double x, qint64 hint) const;
    void prefetch(qint64 i) const {
        if (i >= 0 && i < m_size)
            __builtin_prefetch(
                &m_chunks[std::size_t(i >> kChunkBits)]->offset[i & (kChunkSize - 1)]);
    }

    void clear();
    std::size_t memoryBytes() const;

private:
    static constexpr int kChunkBits = 12;
    static constexpr qint64 kChunkSize = qint64(1) << kChunkBits;
    static constexpr int kBaseBits = 4;  // one base per 16 ticks
    struct Chunk {
        float offset[kChunkSize];  // time minus the base of the tick's block of 16
    };
    template <typename Before>
    qint64 search(Before before, qint64 hint) const;

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::vector<double> m_bases;
    qint64 m_size = 0;
    double m_last = 0;
};

// The first of a[0..n) that is not `before` (n when all are), for a list ordered so that those
// that are come first; galloping out from `start`, then halving.
template <typename Before>
qint64 gallopSearch(const double* a, qint64 n, qint64 start, Before before) {
    qint64 lo = 0;  // everything below lo is `before`
    qint64 hi = n;  // hi is n or not `before`
    start = std::clamp<qint64>(start, 0, n - 1);
    if (before(a[start])) {
        lo = start + 1;
        for (qint64 step = 1; lo + step - 1 < n; step *= 2) {
            if (!before(a[lo + step - 1])) {
                hi = lo + step - 1;
                break;
            }
            lo += step;
        }
    } else {
        hi = start;
        for (qint64 step = 1; hi - step >= 0; step *= 2) {
            if (before(a[hi - step])) {
                lo = hi - step + 1;
                break;
            }
            hi -= step;
        }
    }
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (before(a[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
