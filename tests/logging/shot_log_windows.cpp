// Pictures of recording and playback for a person to look at, in $TORVIK_SCREENSHOTS:
// savewacth.png (the frame-type choice), recording.png (the main window after 10 s of both
// frames recorded), playback.png (the same log played for 6 s). Not a test.
#include <QCheckBox>
#include <QMenuBar>
#include <QtTest>
#include <cmath>

#include "../shell/support_osc_frames.h"
#include "logging/savewacth.h"
#include "support/screenshots.h"
#include "support/torvik_osc.h"

// Drives one window through recording and playback under virtual time and saves a picture at each
// stage. A picture that cannot be saved fails the slot.
class ShotLogWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    bool save(QWidget* w, const char* name) const {
        return Screenshots::save(*w, QLatin1String(name));
    }

private slots:
    // saveAs is set before start, so the save dialog's file choice answers with flight.csv.
    // Playback later opens the same file through openName.
    void initTestCase() {
        m_w = std::make_unique<TorvikOsc>();
        m_w->saveAs = m_w->path(QStringLiteral("flight.csv"));
        m_w->start(QSize(1017, 640));
    }
    void cleanupTestCase() { m_w.reset(); }

    void recordingAndPlayback() {
        m_w->action("savecsv")->trigger();
        savewacth* dialog = m_w->osc->findChild<savewacth*>();
        QVERIFY(save(dialog, "savewacth.png"));
        // The frame-type choice is made before the port connects, so recording covers the frames
        // from the first one pushed.
        dialog->findChild<QCheckBox*>("Check3")->click();
        m_w->connectPort();
        // 250 steps of 40 ms give 10 s of virtual time. Each step pushes one motion frame and one
        // IMU frame of smooth sine and cosine values, then moves the clock 40 ms on so the
        // recorded time stamps advance with the frames.
        for (int i = 0; i < 250; ++i) {
            const double t = i / 20.0;
            m_w->port->push(TestFrames::motion(int(3000 * std::sin(t)), int(2000 * std::cos(t)),
                                               16000, int(800 * std::cos(t * 2)), -300, 150, 300,
                                               -200, int(400 * std::sin(t / 2))));
            m_w->port->push(TestFrames::imu(int(1800 + 900 * std::sin(t / 3)),
                                            int(150 * std::sin(t)), int(250 * std::cos(t / 2)),
                                            1234, 253, 10132, 200));
            m_w->clockAt(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)).addMSecs(i * 40));
            VirtualTime::advance(40);
        }
        m_w->osc->show();
        QVERIFY(save(m_w->osc.get(), "recording.png"));
        m_w->openName = m_w->saveAs;
        m_w->action("opencsv")->trigger();
        // 120 ticks of 50 ms give 6 s of playback, at one played row per tick.
        for (int i = 0; i < 120; ++i) VirtualTime::advance(50);
        QVERIFY(save(m_w->osc.get(), "playback.png"));
    }
};

QTEST_MAIN(ShotLogWindows)
#include "shot_log_windows.moc"
