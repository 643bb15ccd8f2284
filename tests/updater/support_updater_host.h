#pragma once
// The module tool's side of the updater for tests: an open or closed port at a baud rate that
// records what is written, and the receive and lost-device hooks the updater installs while
// an upgrade is active.
#include <QByteArray>
#include <QList>
#include <functional>

#include "updater/updater_host.h"

class FakeUpdaterHost : public UpdaterHost {
public:
    bool open = true;
    int baud = 115200;
    QList<QByteArray> writes;  // one entry per write, in order
    std::function<void(quint8)> hook;
    int hookChanges = 0;
    std::function<void()> lostHook;

    bool portOpen() const override { return open; }
    void write(const QByteArray& bytes) override { writes.append(bytes); }
    int baudRate() const override { return baud; }
    void setDeviceLostHook(std::function<void()> h) override { lostHook = std::move(h); }
    void setByteHook(std::function<void(quint8)> h) override {
        hook = std::move(h);
        ++hookChanges;
    }
    // The module answers: every byte reaches the hook while one is set, as the receive
    // handler hands them over.
    void receive(const QByteArray& bytes) {
        for (char b : bytes) {
            // A copy, as the receiver makes one: the hook may remove itself while it runs.
            if (const auto h = hook) h(quint8(b));
        }
    }
    // The device vanishes: the port closes, then the hook hears of it.
    void unplug() {
        open = false;
        if (const auto h = lostHook) h();
    }
    QByteArray all() const {
        QByteArray out;
        for (const QByteArray& w : writes) out += w;
        return out;
    }
};
