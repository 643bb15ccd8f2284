// Pictures of the flight-controller windows with the flight controller streaming, for a
// person to look at: flypid.png and optical_flow.png in $TORVIK_SCREENSHOTS. Not a test.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "flightctl/flypid.h"
#include "flightctl/optical_flow.h"
#include "instruments/switch_led.h"
#include "platform/fake_serial_port.h"
#include "platform/local_clock.h"
#include "platform/pointer_service.h"
#include "platform/program_dir.h"
#include "shell/osc.h"
#include "support_flight_frames.h"

class ShotFlightWindows : public QObject {
    Q_OBJECT

    QString m_out;
    QTemporaryDir m_dir;
    std::unique_ptr<OSC> m_osc;
    FakeSerialPort* m_port = nullptr;

    bool save(QWidget* w, const char* name) {
        w->show();
        return w->grab().save(m_out + u'/' + QLatin1String(name));
    }

private slots:
    void initTestCase() {
        m_out = qEnvironmentVariable("TORVIK_SCREENSHOTS");
        QVERIFY2(!m_out.isEmpty(), "TORVIK_SCREENSHOTS names the directory for the pictures");
        QVERIFY(QDir().mkpath(m_out));
    }
    void init() {
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        // The clock runs with the samples, so the trace spreads along the time axis.
        LocalClock::runWithVirtualTime(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)));
        // Flow reports place the pointer: not the real one.
        PointerService::setScript([](const QPoint&) {});
        auto port = std::make_unique<FakeSerialPort>();
        m_port = port.get();
        m_osc = std::make_unique<OSC>(std::move(port));
        VirtualTime::advance(200);  // StartUp
        m_osc->findChild<SwitchLed*>(QStringLiteral("iSwitchLedX1"))->click();
        VirtualTime::advance(200);
        QVERIFY(m_port->isOpen());
    }
    void cleanup() {
        m_osc.reset();
        PointerService::setScript({});
        LocalClock::setFixed(QDateTime());
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    void flypid() {
        m_osc->findChild<QAction*>(QStringLiteral("flycn"))->trigger();
        m_port->push(FlightFrames::pid(0xD1, 1.5f, 0.02f, 0.8f));
        for (int i = 0; i < 150; ++i) {
            const double t = i / 10.0;
            const int swing = int(400 * std::sin(t / 2));
            m_port->push(FlightFrames::pwmIn(
                {1500 + swing, 1500 - swing / 2, 1100 + i * 4, 1500, 1900, 1100, 1500, 1500}));
            m_port->push(
                Frame::build(0x13, QByteArray::fromHex("05DC060E05AA0640057805DC05DC05DC")));
            m_port->push(FlightFrames::pidTrace(float(20 * std::sin(t / 3)),
                                                float(20 * std::sin(t / 3 - 0.4)),
                                                float(10 * std::cos(t / 3))));
            if (i % 10 == 0) {
                m_port->push(FlightFrames::gps());
                m_port->push(FlightFrames::target());
                m_port->push(FlightFrames::status());
            }
            VirtualTime::advance(FlyPID::RefreshMs);
        }
        QVERIFY(save(m_osc->findChild<FlyPID*>(), "flypid.png"));
    }

    void opticalFlow() {
        for (int i = 0; i < 12; ++i) {
            m_port->push(FlightFrames::flow(7, -4));
            VirtualTime::advance(60);
        }
        QVERIFY(save(m_osc->findChild<Optical_Flow*>(), "optical_flow.png"));
    }
};

QTEST_MAIN(ShotFlightWindows)
#include "shot_flight_windows.moc"
