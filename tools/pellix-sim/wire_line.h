#pragma once
// The serial line between host and device at a baud rate, ten bits a byte (start, eight data,
// stop): at 9600 baud a byte takes 1.0417 ms and a 1029-byte loader block 1071.875 ms. A
// pseudo-terminal moves any number of bytes at once; paced by this, the device hears a block
// only as fast as a real line brings it, so its answer comes after the block's time on the
// wire, and its own bytes leave no faster than the baud rate. Both directions run at once
// (full duplex), each with its own queue. Pure: the caller hands in the time.
#include <QByteArray>
#include <functional>

class WireLine {
public:
    // A device that writes more than its line carries skips reports rather than queueing them
    // without end: a unit that would wait longer than this behind earlier bytes is dropped.
    // Single bytes (the loader's answers) always queue.
    static constexpr double MaxBacklogMs = 250;

    // baud 0: no pace, bytes pass at once.
    explicit WireLine(int baud = 0) : m_baud(baud), m_host(byteMs()), m_device(byteMs()) {}

    int baud() const { return m_baud; }
    double byteMs() const { return m_baud > 0 ? 10000.0 / m_baud : 0; }

    // The host's bytes reach the device one at a time, each at the moment its stop bit has
    // arrived (atMs).
    std::function<void(const QByteArray& bytes, double atMs)> toDevice;
    // The device's bytes as they have left the line.
    std::function<void(const QByteArray& bytes)> toHost;

    void fromHost(const QByteArray& bytes, double nowMs);
    // One unit the device writes (a frame, a loader answer); false when it was skipped.
    bool fromDevice(const QByteArray& bytes, double nowMs);
    // Delivers everything whose last bit is through by nowMs.
    void advance(double nowMs);
    int skipped() const { return m_skipped; }

private:
    // One direction: the bytes waiting, the first of them on the wire since m_head.
    class Queue {
    public:
        explicit Queue(double byteMs) : m_byteMs(byteMs) {}
        void push(const QByteArray& bytes, double nowMs);
        // How long until the last queued byte is through.
        double backlogMs(double nowMs) const;
        // The number of queued bytes through by nowMs, and the time the k-th of them is.
        qsizetype due(double nowMs) const;
        double doneAt(qsizetype k) const { return m_head + double(k + 1) * m_byteMs; }
        QByteArray take(qsizetype n);

    private:
        double m_byteMs;
        QByteArray m_bytes;
        double m_head = 0;  // the first queued byte's start bit
        double m_free = 0;  // the line's last stop bit
    };

    const int m_baud;
    Queue m_host;    // host to device
    Queue m_device;  // device to host
    int m_skipped = 0;
};
