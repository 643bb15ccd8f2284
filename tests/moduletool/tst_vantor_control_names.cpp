// Every control Vantor's replies address by name is found on its window (and on the
// accelerometer calibration window once that exists), and every reply writes only to those.
#include <QtTest>

#include "instruments/control_sink.h"
#include "moduletool/acc.h"
#include "support_vantor_osc.h"

class TestVantorControlNames : public QObject {
    Q_OBJECT
private slots:
    void everyNameHasItsControl() {
        VantorOsc v;
        QCOMPARE(v.osc->controlSink().unresolved(), QStringList());
        v.connectPort();
        v.port->push(moduleFrame(0xA2, "000100020003000400050006000700080009"));
        QCOMPARE(v.osc->accControlSink().unresolved(), QStringList());
    }

    void repliesWriteOnlyNamedControls() {
        VantorOsc v;
        v.connectPort();
        v.port->push(moduleFrame(0xA1, "0384803700960064001400C8000A"));  // ReportIMU
        v.port->push(moduleFrame(0xA2, "000100020003000400050006000700080009"));
        for (const char* extreme : {"81F400", "81F401", "81F402", "81F403", "81F404", "81F405"})
            v.port->push(moduleFrame(0xA5, extreme));
        v.port->push(moduleFrame(0xB1, "010307"));        // ReportConfig
        v.port->push(moduleFrame(0xB5, "007B800A0708"));  // ReportOffsets
        VirtualTime::advance(vantor::OSC::ReadingsMs);
        QCOMPARE(v.osc->controlSink().unknown(), QStringList());
        QCOMPARE(v.osc->accControlSink().unknown(), QStringList());
        QCOMPARE(v.text("Label16"), QStringLiteral("高度:10m"));
        QCOMPARE(v.osc->acc().label(QStringLiteral("Label14"))->text(), QStringLiteral("-500"));
    }
};

QTEST_MAIN(TestVantorControlNames)
#include "tst_vantor_control_names.moc"
