/*
 * Keeps tick times as one double base per 16 ticks plus a float offset per tick, in chunks of
 * 4096, and finds a tick by time in two stages: a gallop over the compact bases picks the block,
 * then a scan of that block's offsets picks the tick. lowerBound and upperBound differ only in the
 * predicate they hand to search.
 */
#include "instruments/strip_chart_times.h"

#include <algorithm>

StripTimes::~StripTimes() = default;

void StripTimes::append(double x) {
    const qint64 i = m_size;
    if ((i & (kChunkSize - 1)) == 0) m_chunks.push_back(std::make_unique<Chunk>());
    // The base is the block's first time, so that tick's offset is exactly 0.
    if ((i & ((qint64(1) << kBaseBits) - 1)) == 0) m_bases.push_back(x);
    m_chunks.back()->offset[i & (kChunkSize - 1)] = float(x - m_bases.back());
    m_last = x;
    ++m_size;
}

template <typename Before>
qint64 StripTimes::search(Before before, qint64 hint) const {
    // Also keeps gallopSearch from clamping its start to n - 1 = -1.
    if (m_size == 0) return 0;
    // First the block: the first whose base is not `before`.
    const qint64 block =
        gallopSearch(m_bases.data(), qint64(m_bases.size()), hint >> kBaseBits, before);
    if (block == 0) return 0;
    // The answer lies in the block before it (whose base is `before`) or is that block's end.
    const qint64 first = (block - 1) << kBaseBits;
    // The last block may hold fewer than 16 ticks.
    const qint64 end = std::min(m_size, block << kBaseBits);
    const double base = m_bases[std::size_t(block - 1)];
    const float* offsets = m_chunks[std::size_t(first >> kChunkBits)]->offset;
    // Tick first equals the base, already known to be `before`; with block 2, ticks 17 to 31 are
    // scanned and 32 returned when all are before.
    for (qint64 i = first + 1; i < end; ++i)
        if (!before(base + double(offsets[i & (kChunkSize - 1)]))) return i;
    return end;
}

qint64 StripTimes::lowerBound(double x, qint64 hint) const {
    return search([x](double xi) { return xi < x; }, hint);
}

qint64 StripTimes::upperBound(double x, qint64 hint) const {
    return search([x](double xi) { return xi <= x; }, hint);
}

void StripTimes::clear() {
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_bases.clear();
    m_bases.shrink_to_fit();
    m_size = 0;
    m_last = 0;
}

std::size_t StripTimes::memoryBytes() const {
    return sizeof(*this) + m_chunks.capacity() * sizeof(m_chunks[0]) +
           m_chunks.size() * sizeof(Chunk) + m_bases.capacity() * sizeof(double);
}
