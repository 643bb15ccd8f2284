#include "instruments/strip_chart_series.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kFanMask = (qint64(1) << StripSeries::kFanBits) - 1;
constexpr float kGap = std::numeric_limits<float>::quiet_NaN();

float toStored(double value) {
    const auto f = float(value);  // a double beyond the float range becomes infinite here
    return std::isfinite(f) ? f : kGap;
}
}  // namespace

StripSeries::~StripSeries() = default;

void StripSeries::append(double value) {
    if (hasExplicitX()) storeX(m_size == 0 ? 0.0 : m_lastX + m_interval);
    store(toStored(value));
}

void StripSeries::append(double x, double value) {
    if (!hasExplicitX()) {
        // The first explicit x: give the implicit points their x once, then keep x for all.
        const qint64 n = m_size;
        m_explicitX = true;
        m_size = 0;
        for (qint64 i = 0; i < n; ++i, ++m_size) storeX(double(i) * m_interval);
    }
    double at = std::isfinite(x) ? x : m_lastX;
    if (m_size > 0 && at < m_lastX) at = m_lastX;
    storeX(at);
    store(toStored(value));
}

void StripSeries::breakLine() {
    if (m_size > 0 && (m_lineStarts.empty() || m_lineStarts.back() != m_size))
        m_lineStarts.push_back(m_size);
}

bool StripSeries::startsLine(qint64 i) const {
    return std::binary_search(m_lineStarts.begin(), m_lineStarts.end(), i);
}

qint64 StripSeries::nextLineStart(qint64 i) const {
    const auto it = std::lower_bound(m_lineStarts.begin(), m_lineStarts.end(), i);
    return it == m_lineStarts.end() ? m_size : std::min(*it, m_size);
}

void StripSeries::storeX(double x) {
    const qint64 i = m_size;
    const auto chunk = std::size_t(i >> kChunkBits);
    if (chunk == m_xChunks.size()) m_xChunks.push_back(std::make_unique<XChunk>());
    for (int k = 0; k < kXLevels && (i & ((qint64(1) << (kBaseBits * (k + 1))) - 1)) == 0; ++k)
        m_xStarts[k].push_back(x);
    m_xChunks[chunk]->offset[i & (kChunkSize - 1)] = float(x - m_xStarts[0].back());
    m_lastX = x;
}

void StripSeries::store(float v) {
    const qint64 i = m_size;
    if ((i & (kChunkSize - 1)) == 0) m_chunks.push_back(std::unique_ptr<Chunk>(new Chunk));
    m_chunks.back()->v[i & (kChunkSize - 1)] = v;
    addToLevels(i, v);
    ++m_size;
    if (!hasExplicitX()) m_lastX = double(i) * m_interval;
}

void StripSeries::addToLevels(qint64 index, float v) {
    for (std::size_t k = 0;; ++k) {
        const int shift = kFanBits * int(k + 1);
        if (k == m_levels.size()) {
            if (index < (qint64(1) << shift)) break;
            // The level is needed from now on: summarise what lies below it.
            std::vector<ValueSpan> level(1);
            for (qint64 j = 0; j <= kFanMask; ++j) level[0].add(unit(int(k), j));
            m_levels.push_back(std::move(level));
        }
        std::vector<ValueSpan>& level = m_levels[k];
        const auto block = std::size_t(index >> shift);
        if (block == level.size()) level.emplace_back();
        level[block].add(v);
    }
}

ValueSpan StripSeries::unit(int level, qint64 i) const {
    if (level == 0) {
        ValueSpan s;
        s.add(value(i));
        return s;
    }
    return m_levels[std::size_t(level - 1)][std::size_t(i)];
}

double StripSeries::x(qint64 i) const {
    if (!hasExplicitX()) return double(i) * m_interval;
    return m_xStarts[0][std::size_t(i >> kBaseBits)] +
           double(m_xChunks[std::size_t(i >> kChunkBits)]->offset[i & (kChunkSize - 1)]);
}

void StripSeries::setSampleInterval(double interval) {
    if (interval > 0 && std::isfinite(interval)) m_interval = interval;
    if (!hasExplicitX() && m_size > 0) m_lastX = double(m_size - 1) * m_interval;
}

namespace {
// The first of a[0..n) that is not `before` (n when all are), for a list ordered so that those
// that are come first; galloping out from `start`, then halving.
template <typename Before>
qint64 gallop(const double* a, qint64 n, qint64 start, Before before) {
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
}  // namespace

template <typename Before>
qint64 StripSeries::search(Before before, qint64 hint) const {
    // First the block: the first whose base is not `before`.
    const std::vector<double>& bases = m_xStarts[0];
    const qint64 block = gallop(bases.data(), qint64(bases.size()), hint >> kBaseBits, before);
    if (block == 0) return 0;
    // The answer lies in the block before it (whose base is `before`) or is that block's end.
    const qint64 first = (block - 1) << kBaseBits;
    const qint64 end = std::min(m_size, block << kBaseBits);
    const double base = bases[std::size_t(block - 1)];
    const float* offsets = m_xChunks[std::size_t(first >> kChunkBits)]->offset;
    for (qint64 i = first + 1; i < end; ++i)
        if (!before(base + double(offsets[i & (kChunkSize - 1)]))) return i;
    return end;
}

qint64 StripSeries::lowerBound(double x) const {
    if (m_size == 0 || std::isnan(x)) return m_size;
    if (!hasExplicitX()) {
        if (x <= 0) return 0;
        // The tolerance keeps x = i * interval on point i despite rounding in the division.
        const double i = std::ceil(x / m_interval - 1e-9);
        return i >= double(m_size) ? m_size : qint64(i);
    }
    return search([x](double xi) { return xi < x; }, m_size / 2);
}

qint64 StripSeries::upperBound(double x) const {
    if (m_size == 0 || std::isnan(x)) return m_size;
    if (!hasExplicitX()) {
        if (x < 0) return 0;
        const double i = std::floor(x / m_interval + 1e-9) + 1;
        return i >= double(m_size) ? m_size : qint64(i);
    }
    return search([x](double xi) { return xi <= x; }, m_size / 2);
}

qint64 StripSeries::lowerBoundNear(double target, qint64 hint) const {
    if (m_size == 0 || std::isnan(target) || !hasExplicitX()) return lowerBound(target);
    return search([target](double xi) { return xi < target; }, hint);
}

qint64 StripSeries::blockLowerBoundNear(double target, int level, qint64 hint) const {
    if (m_size == 0 || std::isnan(target) || !hasExplicitX() || level <= 0)
        return lowerBoundNear(target, hint);
    const int k = std::min(level, kXLevels) - 1;
    const int shift = kBaseBits * (k + 1);
    const std::vector<double>& starts = m_xStarts[k];
    const qint64 block = gallop(starts.data(), qint64(starts.size()), hint >> shift,
                                [target](double xi) { return xi < target; });
    return std::min(m_size, block << shift);
}

ValueSpan StripSeries::span(qint64 from, qint64 to) const {
    ValueSpan s;
    qint64 lo = std::max<qint64>(0, from);
    qint64 hi = std::min(to, m_size);
    if (lo >= hi) return s;
    // Level 0: the raw values at the ragged ends. A run of up to 15 values never crosses a
    // chunk border, because 16 divides the chunk size.
    auto addRaw = [&](qint64 a, qint64 b) {
        const float* v = m_chunks[std::size_t(a >> kChunkBits)]->v + (a & (kChunkSize - 1));
        for (qint64 i = a; i < b; ++i) s.add(*v++);
    };
    if (m_levels.empty()) {
        addRaw(lo, hi);
        return s;
    }
    const qint64 loUp = std::min(hi, (lo + kFanMask) & ~kFanMask);
    addRaw(lo, loUp);
    lo = loUp;
    const qint64 hiDown = std::max(lo, hi & ~kFanMask);
    if (hiDown < hi) addRaw(hiDown, hi);
    hi = hiDown;
    return levelSpan(0, lo >> kFanBits, hi >> kFanBits, s);
}

// Adds the units [lo, hi) of pyramid level `level` (blocks of 16^(level+1) points) to s.
ValueSpan StripSeries::levelSpan(std::size_t level, qint64 lo, qint64 hi, ValueSpan s) const {
    // Peel the ragged ends off each level, then go up with what is left.
    for (; lo < hi && level < m_levels.size(); ++level) {
        const ValueSpan* units = m_levels[level].data();
        if (level + 1 == m_levels.size()) {
            for (qint64 i = lo; i < hi; ++i) s.add(units[i]);
            break;
        }
        while (lo < hi && (lo & kFanMask) != 0) s.add(units[lo++]);
        while (lo < hi && (hi & kFanMask) != 0) s.add(units[--hi]);
        lo >>= kFanBits;
        hi >>= kFanBits;
    }
    return s;
}

ValueSpan StripSeries::coarseSpan(qint64 from, qint64 to, int level) const {
    if (level <= 0 || std::size_t(level) > m_levels.size()) return span(from, to);
    const int shift = kFanBits * level;
    const qint64 half = (qint64(1) << shift) / 2;
    const qint64 lo = (std::max<qint64>(0, from) + half) >> shift;
    // The partial block at the end of the history is complete for the points it holds.
    const qint64 hi = std::min(to, m_size) >= m_size
                          ? qint64(m_levels[std::size_t(level - 1)].size())
                          : (std::min(to, m_size) + half) >> shift;
    return levelSpan(std::size_t(level - 1), lo, hi, ValueSpan{});
}

int StripSeries::levelForRange(qint64 points) {
    int level = 0;
    while ((points >> (kFanBits * (level + 1))) >= 8) ++level;
    return level;
}

void StripSeries::clear() {
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_xChunks.clear();
    m_xChunks.shrink_to_fit();
    for (std::vector<double>& starts : m_xStarts) {
        starts.clear();
        starts.shrink_to_fit();
    }
    m_explicitX = false;
    m_levels.clear();
    m_levels.shrink_to_fit();
    m_lineStarts.clear();
    m_lineStarts.shrink_to_fit();
    m_size = 0;
    m_lastX = 0;
}

std::size_t StripSeries::memoryBytes() const {
    std::size_t bytes = sizeof(*this);
    bytes += m_chunks.capacity() * sizeof(m_chunks[0]) + m_chunks.size() * sizeof(Chunk);
    bytes += m_xChunks.capacity() * sizeof(m_xChunks[0]) + m_xChunks.size() * sizeof(XChunk);
    for (const std::vector<double>& starts : m_xStarts) bytes += starts.capacity() * sizeof(double);
    bytes += m_levels.capacity() * sizeof(m_levels[0]);
    for (const auto& level : m_levels) bytes += level.capacity() * sizeof(ValueSpan);
    bytes += m_lineStarts.capacity() * sizeof(qint64);
    return bytes;
}
