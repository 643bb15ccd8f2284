#pragma once
// For the shot_* programs: Torvik's main window on a fake port, started and connected, on
// virtual time with the clock at 2024-05-03 14:00:00, and where its pictures go.
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "instruments/switch_led.h"
#include "platform/fake_serial_port.h"
#include "platform/local_clock.h"
#include "platform/program_dir.h"
#include "platform/timer.h"
#include "shell/osc.h"
#include "support_osc_frames.h"

namespace OscShot {

// A file in TORVIK_SCREENSHOTS (the working directory when unset).
inline QString path(const QString& file) {
    const QByteArray dir = qgetenv("TORVIK_SCREENSHOTS");
    return QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir)).filePath(file);
}

// ReportIMU and ReportMotion of moment i (i / 25 s), slow waves on every channel.
inline void pushFrames(FakeSerialPort& port, int i) {
    const double t = i / 25.0;
    port.push(TestFrames::imu(int(1800 + 900 * std::sin(t / 3)), int(150 * std::sin(t)),
                              int(250 * std::cos(t / 2)), 1234, 253, 10132, 200));
    port.push(TestFrames::motion(int(3000 * std::sin(t)), int(2000 * std::cos(t)), 16000,
                                 int(800 * std::cos(t * 2)), -300, 150, 300, -200,
                                 int(400 * std::sin(t / 2))));
}

struct Window {
    QTemporaryDir dir;
    FakeSerialPort* port = nullptr;
    std::unique_ptr<OSC> osc;
    int frames = 0;

    explicit Window(QSize size = QSize(1017, 640)) {
        VirtualTime::install();
        LocalClock::runWithVirtualTime(QDateTime(QDate(2024, 5, 3), QTime(14, 0, 0)));
        ProgramDir::setOverride(dir.path());
        auto p = std::make_unique<FakeSerialPort>();
        port = p.get();
        osc = std::make_unique<OSC>(std::move(p));
        osc->resize(size);
        VirtualTime::advance(200);  // StartUp
    }
    ~Window() {
        osc.reset();
        ProgramDir::setOverride(QString());
        LocalClock::runWithVirtualTime({});
        VirtualTime::uninstall();
    }
    void connect() {
        osc->findChild<SwitchLed*>(QStringLiteral("iSwitchLedX1"))->click();
        VirtualTime::advance(200);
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
        return osc->grab().save(path(file));
    }
};

}  // namespace OscShot
