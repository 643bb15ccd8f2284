#include "wire_line.h"

#include <algorithm>
#include <cmath>

void WireLine::Queue::push(const QByteArray& bytes, double nowMs) {
    // An idle line starts the first byte now; a busy one sends it after the last.
    if (m_bytes.isEmpty()) m_head = std::max(nowMs, m_free);
    m_bytes.append(bytes);
}

double WireLine::Queue::backlogMs(double nowMs) const {
    if (m_bytes.isEmpty()) return 0;
    return std::max(0.0, doneAt(m_bytes.size() - 1) - nowMs);
}

qsizetype WireLine::Queue::due(double nowMs) const {
    if (m_bytes.isEmpty() || nowMs < m_head) return 0;
    // A hair of slack, so that a byte due exactly now is not held back by rounding.
    const double n = std::floor((nowMs - m_head) / m_byteMs + 1e-9);
    return std::min<qsizetype>(m_bytes.size(), qsizetype(n));
}

QByteArray WireLine::Queue::take(qsizetype n) {
    const QByteArray out = m_bytes.left(n);
    m_bytes.remove(0, n);
    m_head += double(n) * m_byteMs;
    m_free = m_head;
    return out;
}

void WireLine::fromHost(const QByteArray& bytes, double nowMs) {
    if (m_baud <= 0) {
        if (toDevice) toDevice(bytes, nowMs);
        return;
    }
    m_host.push(bytes, nowMs);
}

bool WireLine::fromDevice(const QByteArray& bytes, double nowMs) {
    if (m_baud <= 0) {
        if (toHost) toHost(bytes);
        return true;
    }
    if (bytes.size() > 1 && m_device.backlogMs(nowMs) > MaxBacklogMs) {
        ++m_skipped;
        return false;
    }
    m_device.push(bytes, nowMs);
    return true;
}

void WireLine::advance(double nowMs) {
    if (m_baud <= 0) return;
    // Byte by byte: the device may answer the last byte of a block before the next arrives.
    for (qsizetype n = m_host.due(nowMs); n > 0; --n) {
        const double at = m_host.doneAt(0);
        const QByteArray b = m_host.take(1);
        if (toDevice) toDevice(b, at);
    }
    const qsizetype out = m_device.due(nowMs);
    if (out > 0) {
        const QByteArray bytes = m_device.take(out);
        if (toHost) toHost(bytes);
    }
}
