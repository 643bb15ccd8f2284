// A picture of the accelerometer calibration window for a person to look at (run by
// scripts/screenshots.sh into $TORVIK_SCREENSHOTS): the module's readings, three extremes
// captured, and the save refused for the fourth. tst_acc_window tests the window.
#include "moduletool/acc.h"
#include "support/screenshots.h"
#include "support_vantor_osc.h"

using namespace Qt::StringLiterals;

class ShotAccWindow : public QObject {
    Q_OBJECT
private slots:
    void acc() {
        VantorOsc v;
        v.connectPort();
        v.click("Command10");  // "标定": start, then the window
        v.port->push(moduleFrame(0xA2, "8032061E3FD0000000000000000000000000"));
        // ReportAccExtreme: -16500 on selector 0, 16300 on 1, -16500 on 2.
        for (const char* extreme : {"C07400", "3FAC01", "C07402"})
            v.port->push(moduleFrame(0xA5, extreme));
        v.osc->acc().Command7->click();
        VirtualTime::advance(vantor::OSC::ReadingsMs);
        QVERIFY(Screenshots::save(v.osc->acc(), u"acc.png"_s));
    }
};

QTEST_MAIN(ShotAccWindow)
#include "shot_acc_window.moc"
