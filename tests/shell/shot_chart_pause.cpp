// The main window's chart after the device paused: 8 s of frames, 4 s without any, 6 s of
// frames again. The pause must show as empty columns, no straight line across it.
// Writes chart_pause.png (the window) and chart_pause_chart.png (the chart alone).
#include <QApplication>
#include <cstdio>

#include "instruments/strip_chart.h"
#include "support_osc_shot.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OscShot::Window w;
    w.connectPort();
    w.stream(8000);
    VirtualTime::advance(4000);
    w.stream(6000);
    bool ok = w.save(QStringLiteral("chart_pause.png"));
    auto* chart = w.osc->findChild<StripChart*>(QStringLiteral("iPlotX1"));
    ok = chart->grab().save(Screenshots::path(QStringLiteral("chart_pause_chart.png"))) && ok;
    if (!ok) std::fprintf(stderr, "could not save the pictures\n");
    return ok ? 0 : 1;
}
