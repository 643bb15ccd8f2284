// Every control Torvik's decoders and playback address by name is found on the window when it
// is created, and a frame of each kind writes only to those.
#include <QLabel>
#include <QtTest>

#include "instruments/control_sink.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class TestOscControlNames : public QObject {
    Q_OBJECT
private slots:
    void everyNameHasItsControl() {
        const auto w = TorvikOsc::started();
        QCOMPARE(w->osc->controlSink().unresolved(), QStringList());
    }

    void framesWriteOnlyNamedControls() {
        const auto w = TorvikOsc::connected();
        w->port->push(TestFrames::imu(900, -55, 300, 123, 251));
        w->port->push(TestFrames::motion(1, -2, 3, 4, -5, 6, 7, -8, 9));
        VirtualTime::advance(40);
        QCOMPARE(w->osc->controlSink().unknown(), QStringList());
        QCOMPARE(w->text("Label16"), QStringLiteral("高度:12.3m"));
        QCOMPARE(w->text("Label15"), QStringLiteral(" MZ:9"));
    }
};

QTEST_MAIN(TestOscControlNames)
#include "tst_osc_control_names.moc"
