// Torvik's main window for a person to look at: with 12 s of live data (osc.png), at its
// design size without data (osc-minimum.png), maximised on a full-HD screen with data
// (osc-full-hd.png), and ReportIMU alone for 30 s, then both frames for 5 s (osc_time_axis.png).
#include <QApplication>
#include <cstdio>

#include "support_osc_shot.h"

namespace {
bool live() {
    OscShot::Window w;
    w.connectPort();
    w.stream(12'000);
    return w.save(QStringLiteral("osc.png"));
}

bool minimum() {
    OscShot::Window w(QSize(600, 400));  // the design size is the minimum
    return w.save(QStringLiteral("osc-minimum.png"));
}

bool fullHd() {
    OscShot::Window w(QSize(1920, 1050));
    w.connectPort();
    w.stream(30'000);
    return w.save(QStringLiteral("osc-full-hd.png"));
}

bool timeAxis() {
    OscShot::Window w;
    w.connectPort();
    for (int i = 0; i < 1500; ++i) {  // ReportIMU alone, every 20 ms
        w.port->push(TestFrames::imu(1100 + int(30 * std::sin(i / 10.0)), 700, 900));
        VirtualTime::advance(20);
    }
    w.stream(5000);
    return w.save(QStringLiteral("osc_time_axis.png"));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool ok = true;
    for (bool (*shot)() : {live, minimum, fullHd, timeAxis}) ok = shot() && ok;
    if (!ok) std::fprintf(stderr, "could not save every picture\n");
    return ok ? 0 : 1;
}
