// Pictures of recording and playback for a person to look at, in $TORVIK_SCREENSHOTS:
// savewacth.png (the frame-type choice), recording.png (the main window after 10 s of both
// frames recorded), playback.png (the same log played for 6 s). Not a test.
#include <QCheckBox>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "../shell/support_osc_frames.h"
#include "instruments/switch_led.h"
#include "logging/savewacth.h"
#include "platform/fake_serial_port.h"
#include "platform/file_dialogs.h"
#include "platform/local_clock.h"
#include "platform/program_dir.h"
#include "shell/osc.h"

class ShotLogWindows : public QObject {
    Q_OBJECT

    QString m_out;
    QTemporaryDir m_dir;
    std::unique_ptr<OSC> m_osc;
    FakeSerialPort* m_port = nullptr;
    QString m_saveAs, m_openName;

    QAction* menu(const char* name) const {
        return m_osc->findChild<QAction*>(QString::fromLatin1(name));
    }
    bool save(QWidget* w, const char* name) const {
        return w->grab().save(m_out + u'/' + QLatin1String(name));
    }

private slots:
    void initTestCase() {
        m_out = qEnvironmentVariable("TORVIK_SCREENSHOTS");
        QVERIFY2(!m_out.isEmpty(), "TORVIK_SCREENSHOTS names the directory for the pictures");
        QVERIFY(QDir().mkpath(m_out));
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        m_saveAs = m_dir.filePath(QStringLiteral("flight.csv"));
        FileDialogs::setScript(
            [this](const FileDialogRequest& r) { return r.save ? m_saveAs : m_openName; });
        auto port = std::make_unique<FakeSerialPort>();
        m_port = port.get();
        m_osc = std::make_unique<OSC>(std::move(port));
        m_osc->resize(1017, 640);
        VirtualTime::advance(200);  // StartUp
    }
    void cleanupTestCase() {
        m_osc.reset();
        FileDialogs::setScript({});
        LocalClock::setFixed({});
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    void recordingAndPlayback() {
        menu("savecsv")->trigger();
        savewacth* dialog = m_osc->findChild<savewacth*>();
        QVERIFY(save(dialog, "savewacth.png"));
        dialog->findChild<QCheckBox*>("Check3")->click();
        m_osc->findChild<SwitchLed*>(QStringLiteral("iSwitchLedX1"))->click();
        VirtualTime::advance(200);
        for (int i = 0; i < 250; ++i) {
            const double t = i / 20.0;
            m_port->push(TestFrames::motion(int(3000 * std::sin(t)), int(2000 * std::cos(t)), 16000,
                                            int(800 * std::cos(t * 2)), -300, 150, 300, -200,
                                            int(400 * std::sin(t / 2))));
            m_port->push(TestFrames::imu(int(1800 + 900 * std::sin(t / 3)), int(150 * std::sin(t)),
                                         int(250 * std::cos(t / 2)), 1234, 253, 10132, 200));
            LocalClock::setFixed(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)).addMSecs(i * 40));
            VirtualTime::advance(40);
        }
        m_osc->show();
        QVERIFY(save(m_osc.get(), "recording.png"));
        m_openName = m_saveAs;
        menu("opencsv")->trigger();
        for (int i = 0; i < 120; ++i) VirtualTime::advance(50);
        QVERIFY(save(m_osc.get(), "playback.png"));
    }
};

QTEST_MAIN(ShotLogWindows)
#include "shot_log_windows.moc"
