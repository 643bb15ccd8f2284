#include "instruments/strip_chart_series.h"

#include <immintrin.h>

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

void StripSeries::shareTimes(std::shared_ptr<StripTimes> times) {
    if (m_size != 0 || !times) return;
    m_times = std::move(times);
    m_sharedTimes = true;
}

void StripSeries::append(double value) {
    if (hasExplicitX()) placeX(m_size == 0 ? 0.0 : m_lastX + m_interval);
    store(toStored(value));
}

void StripSeries::append(double x, double value) {
    if (!hasExplicitX()) {
        // The first explicit x: give the implicit points their x once, then keep x for all.
        if (!m_times) m_times = std::make_shared<StripTimes>();
        const qint64 n = m_size;
        m_explicitX = true;
        m_size = 0;
        for (qint64 i = 0; i < n; ++i, ++m_size) placeX(double(i) * m_interval);
    }
    placeX(std::isfinite(x) ? x : m_lastX);
    store(toStored(value));
}

void StripSeries::placeX(double at) {
    StripTimes& times = *m_times;
    if (m_size > 0 && at < m_lastX) at = m_lastX;
    if (times.size() > 0 && at < times.last()) at = times.last();
    // The newest tick when it is this point's time and this channel is not on it yet.
    const qint64 newest = times.size() - 1;
    if (newest < 0 || at != times.last() || m_lastTick == newest) times.append(at);
    const qint64 tick = times.size() - 1;
    if (m_runs.empty() || tick != m_lastTick + 1) m_runs.push_back({m_size, tick});
    for (int k = 0; k < kStartLevels && (m_size & ((qint64(1) << (kFanBits * (k + 2))) - 1)) == 0;
         ++k)
        m_blockStarts[k].push_back(times.x(tick));
    m_lastTick = tick;
    m_lastX = at;
}

qint64 StripSeries::tickOf(qint64 i) const {
    if (m_runs.size() == 1) return m_runs[0].tick + i;
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), i,
                                     [](qint64 p, const Run& r) { return p < r.point; });
    return std::prev(it)->tick + (i - std::prev(it)->point);
}

qint64 StripSeries::pointAtTick(qint64 t) const {
    if (m_runs.size() == 1) return std::clamp(t - m_runs[0].tick, qint64(0), m_size);
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), t,
                                     [](qint64 tick, const Run& r) { return tick < r.tick; });
    if (it == m_runs.begin()) return 0;
    const Run& run = *std::prev(it);
    const qint64 runEnd = it == m_runs.end() ? m_size : it->point;
    return std::min(run.point + (t - run.tick), runEnd);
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

void StripSeries::store(float v) {
    const qint64 i = m_size;
    if ((i & (kChunkSize - 1)) == 0) m_chunks.push_back(std::make_unique<Chunk>());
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
            std::vector<ValueSpan> level;
            if (k > 0) {
                level.resize(1);
                for (qint64 j = 0; j <= kFanMask; ++j) level[0].add(unit(int(k), j));
            }
            m_levels.push_back(std::move(level));
        }
        if (k == 0) continue;  // blocks of 16 are read from the values
        std::vector<ValueSpan>& level = m_levels[k];
        const auto b = std::size_t(index >> shift);
        if (b == level.size()) level.emplace_back();
        level[b].add(v);
    }
}

ValueSpan StripSeries::rawSpan(qint64 from, qint64 to) const {
    // Four values at a time where they are aligned: minps and maxps are the selects of
    // ValueSpan::add (a NaN never wins: they return their second operand then).
    ValueSpan s;
    __m128 lo = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 hi = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    for (qint64 i = std::max<qint64>(0, from); i < to;) {
        const qint64 chunkEnd = std::min(to, ((i >> kChunkBits) + 1) << kChunkBits);
        const float* v = m_chunks[std::size_t(i >> kChunkBits)]->v + (i & (kChunkSize - 1));
        for (; i < chunkEnd && (i & 3) != 0; ++i) s.add(*v++);
        if (i + 16 <= chunkEnd) {
            // Four pairs of running values, so no min waits for the one before it.
            __m128 lo1 = lo, hi1 = hi, lo2 = lo, hi2 = hi, lo3 = lo, hi3 = hi;
            for (; i + 16 <= chunkEnd; i += 16, v += 16) {
                const __m128 a = _mm_load_ps(v), b = _mm_load_ps(v + 4);
                const __m128 c = _mm_load_ps(v + 8), d = _mm_load_ps(v + 12);
                lo = _mm_min_ps(a, lo);
                hi = _mm_max_ps(a, hi);
                lo1 = _mm_min_ps(b, lo1);
                hi1 = _mm_max_ps(b, hi1);
                lo2 = _mm_min_ps(c, lo2);
                hi2 = _mm_max_ps(c, hi2);
                lo3 = _mm_min_ps(d, lo3);
                hi3 = _mm_max_ps(d, hi3);
            }
            // The running values are never NaN, so the order of these does not matter.
            lo = _mm_min_ps(_mm_min_ps(lo, lo1), _mm_min_ps(lo2, lo3));
            hi = _mm_max_ps(_mm_max_ps(hi, hi1), _mm_max_ps(hi2, hi3));
        }
        for (; i + 4 <= chunkEnd; i += 4, v += 4) {
            const __m128 x = _mm_load_ps(v);
            lo = _mm_min_ps(x, lo);
            hi = _mm_max_ps(x, hi);
        }
        for (; i < chunkEnd; ++i) s.add(*v++);
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, lo);
    _mm_store_ps(h, hi);
    for (int k = 0; k < 4; ++k) s.add(ValueSpan{l[k], h[k]});
    return s;
}

ValueSpan StripSeries::blocks(std::size_t level, qint64 lo, qint64 hi) const {
    if (level == 0) return rawSpan(lo << kFanBits, std::min(hi << kFanBits, m_size));
    ValueSpan s;
    const ValueSpan* units = m_levels[level].data();
    for (qint64 i = lo; i < hi; ++i) s.add(units[i]);
    return s;
}

ValueSpan StripSeries::unit(int level, qint64 i) const {
    if (level == 0) {
        ValueSpan s;
        s.add(value(i));
        return s;
    }
    return blocks(std::size_t(level - 1), i, i + 1);
}

double StripSeries::x(qint64 i) const {
    if (!hasExplicitX()) return double(i) * m_interval;
    return m_times->x(tickOf(i));
}

void StripSeries::setSampleInterval(double interval) {
    if (interval > 0 && std::isfinite(interval)) m_interval = interval;
    if (!hasExplicitX() && m_size > 0) m_lastX = double(m_size - 1) * m_interval;
}

qint64 StripSeries::lowerBound(double x) const {
    if (m_size == 0 || std::isnan(x)) return m_size;
    if (!hasExplicitX()) {
        if (x <= 0) return 0;
        // The tolerance keeps x = i * interval on point i despite rounding in the division.
        const double i = std::ceil(x / m_interval - 1e-9);
        return i >= double(m_size) ? m_size : qint64(i);
    }
    return lowerBoundNear(x, m_size / 2);
}

qint64 StripSeries::upperBound(double x) const {
    if (m_size == 0 || std::isnan(x)) return m_size;
    if (!hasExplicitX()) {
        if (x < 0) return 0;
        const double i = std::floor(x / m_interval + 1e-9) + 1;
        return i >= double(m_size) ? m_size : qint64(i);
    }
    return pointAtTick(m_times->upperBound(x, tickOf(m_size / 2)));
}

qint64 StripSeries::lowerBoundNear(double target, qint64 hint) const {
    if (m_size == 0 || std::isnan(target) || !hasExplicitX()) return lowerBound(target);
    hint = std::clamp<qint64>(hint, 0, m_size - 1);
    return pointAtTick(m_times->lowerBound(target, tickOf(hint)));
}

qint64 StripSeries::blockLowerBoundNear(double target, int level, qint64 hint) const {
    if (level >= 2 && hasExplicitX() && m_size > 0 && !std::isnan(target)) {
        // The x of every 256th, 4096th, ... point, kept with the channel: a compact list.
        const int k = std::min(level - 2, kStartLevels - 1);
        const int shift = kFanBits * (k + 2);
        const std::vector<double>& starts = m_blockStarts[k];
        qint64 b = gallopSearch(starts.data(), qint64(starts.size()), hint >> shift,
                                [target](double xi) { return xi < target; });
        b <<= shift;
        // A level above the lists: the next block of that level at or after the answer.
        const qint64 size = qint64(1) << (kFanBits * level);
        return std::min(m_size, (b + size - 1) / size * size);
    }
    const qint64 exact = lowerBoundNear(target, hint);
    if (level <= 0) return exact;
    // Blocks start at multiples of 16^level points and x never falls: the first block whose
    // first x is at or above the target starts at the first multiple at or after the answer.
    const qint64 size = qint64(1) << (kFanBits * level);
    return std::min(m_size, (exact + size - 1) / size * size);
}

ValueSpan StripSeries::span(qint64 from, qint64 to) const {
    const qint64 lo = std::max<qint64>(0, from);
    const qint64 hi = std::min(to, m_size);
    if (lo >= hi) return {};
    // The values themselves up to whole blocks of 256, the stored pyramid above that.
    constexpr int kShift = 2 * kFanBits;
    constexpr qint64 kMask = (qint64(1) << kShift) - 1;
    const qint64 loUp = std::min(hi, (lo + kMask) & ~kMask);
    const qint64 hiDown = std::max(loUp, hi & ~kMask);
    if (m_levels.size() < 2 || loUp >= hiDown) return rawSpan(lo, hi);
    ValueSpan s = rawSpan(lo, loUp);
    s.add(rawSpan(hiDown, hi));
    return levelSpan(1, loUp >> kShift, hiDown >> kShift, s);
}

// Adds the units [lo, hi) of pyramid level `level` (blocks of 16^(level+1) points) to s.
ValueSpan StripSeries::levelSpan(std::size_t level, qint64 lo, qint64 hi, ValueSpan s) const {
    // Peel the ragged ends off each level, then go up with what is left.
    for (; lo < hi && level < m_levels.size(); ++level) {
        if (level + 1 == m_levels.size()) {
            s.add(blocks(level, lo, hi));
            break;
        }
        const qint64 loUp = std::min(hi, (lo + kFanMask) & ~kFanMask);
        s.add(blocks(level, lo, loUp));
        lo = loUp;
        const qint64 hiDown = std::max(lo, hi & ~kFanMask);
        s.add(blocks(level, hiDown, hi));
        hi = hiDown;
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
    const qint64 hi = std::min(to, m_size) >= m_size ? (m_size + (half << 1) - 1) >> shift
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
    m_runs.clear();
    m_runs.shrink_to_fit();
    for (std::vector<double>& starts : m_blockStarts) {
        starts.clear();
        starts.shrink_to_fit();
    }
    m_lastTick = -1;
    if (!m_sharedTimes) m_times.reset();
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
    bytes += m_runs.capacity() * sizeof(Run);
    for (const std::vector<double>& starts : m_blockStarts)
        bytes += starts.capacity() * sizeof(double);
    if (m_times && !m_sharedTimes) bytes += m_times->memoryBytes();
    bytes += m_levels.capacity() * sizeof(m_levels[0]);
    for (const auto& level : m_levels) bytes += level.capacity() * sizeof(ValueSpan);
    bytes += m_lineStarts.capacity() * sizeof(qint64);
    return bytes;
}
