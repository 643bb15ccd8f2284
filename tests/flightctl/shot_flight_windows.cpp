// Pictures of the flight-controller windows with the flight controller streaming, for a
// person to look at: flypid.png and optical_flow.png in $TORVIK_SCREENSHOTS. Not a test.
#include <QAction>
#include <QtTest>
#include <cmath>

#include "flightctl/flypid.h"
#include "flightctl/optical_flow.h"
#include "support/screenshots.h"
#include "support/torvik_osc.h"
#include "support_flight_frames.h"

// Each slot feeds synthetic frames through the fixture's port and saves one window; the only check
// is that the save succeeded.
class ShotFlightWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    // Shows the widget before saving it, so it is captured as displayed; the result is whatever
    // Screenshots::save reports.
    bool save(QWidget* w, const char* name) {
        w->show();
        return Screenshots::save(*w, QLatin1String(name));
    }

private slots:
    void init() {
        m_w = std::make_unique<TorvikOsc>();
        // The clock runs with the samples, so the trace spreads along the time axis.
        m_w->clockFrom(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)));
        m_w->start();
        // The port is connected once here, before either slot pushes frames into it.
        m_w->connectPort();
    }
    void cleanup() { m_w.reset(); }

    void flypid() {
        m_w->action("flycn")->trigger();
        m_w->port->push(FlightFrames::pid(0xD1, 1.5f, 0.02f, 0.8f));
        // 150 steps, each with a full set of PWM in, PWM out and PID trace frames: channel 1
        // swings from 1100 to 1900, and channel 3 climbs 4 per step from 1100 to 1696.
        for (int i = 0; i < 150; ++i) {
            const double t = i / 10.0;
            const int swing = int(400 * std::sin(t / 2));
            m_w->port->push(FlightFrames::pwmIn(
                {1500 + swing, 1500 - swing / 2, 1100 + i * 4, 1500, 1900, 1100, 1500, 1500}));
            m_w->port->push(
                Frame::build(0x13, QByteArray::fromHex("05DC060E05AA0640057805DC05DC05DC")));
            m_w->port->push(FlightFrames::pidTrace(float(20 * std::sin(t / 3)),
                                                   float(20 * std::sin(t / 3 - 0.4)),
                                                   float(10 * std::cos(t / 3))));
            // The GPS, target and status reports go out every tenth step, 15 times in all.
            if (i % 10 == 0) {
                m_w->port->push(FlightFrames::gps());
                m_w->port->push(FlightFrames::target());
                m_w->port->push(FlightFrames::status());
            }
            // Each step advances virtual time by one FlyPID refresh period.
            VirtualTime::advance(FlyPID::RefreshMs);
        }
        QVERIFY(save(m_w->osc->findChild<FlyPID*>(), "flypid.png"));
    }

    void opticalFlow() {
        for (int i = 0; i < 12; ++i) {
            m_w->port->push(FlightFrames::flow(7, -4));
            VirtualTime::advance(60);
        }
        QVERIFY(save(m_w->osc->findChild<Optical_Flow*>(), "optical_flow.png"));
    }
};

QTEST_MAIN(ShotFlightWindows)
#include "shot_flight_windows.moc"
