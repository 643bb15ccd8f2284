#pragma once
// For the shot_* programs: Torvik's main window (support/torvik_osc.h) started, with the clock
// running from 2024-05-03 14:00:00, frames streamed into it, and its picture saved.
#include <QDateTime>
#include <cmath>

#include "support/screenshots.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

namespace OscShot {

// ReportIMU and ReportMotion of moment i (i / 25 s), slow waves on every channel.
inline void pushFrames(FakeSerialPort& port, int i) {
    const double t = i / 25.0;
    port.push(TestFrames::imu(int(1800 + 900 * std::sin(t / 3)), int(150 * std::sin(t)),
                              int(250 * std::cos(t / 2)), 1234, 253, 10132, 200));
    port.push(TestFrames::motion(int(3000 * std::sin(t)), int(2000 * std::cos(t)), 16000,
                                 int(800 * std::cos(t * 2)), -300, 150, 300, -200,
                                 int(400 * std::sin(t / 2))));
}

struct Window : TorvikOsc {
    int frames = 0;

    explicit Window(QSize size = QSize(1017, 640)) {
        clockFrom(QDateTime(QDate(2024, 5, 3), QTime(14, 0, 0)));
        start(size);
    }
    // Both frames every 40 ms for ms milliseconds.
    void stream(int ms) {
        for (int t = 0; t < ms; t += 40, ++frames) {
            pushFrames(*port, frames);
            VirtualTime::advance(40);
        }
    }
    bool save(const QString& file) {
        osc->show();
        return Screenshots::save(*osc, file);
    }
};

}  // namespace OscShot
