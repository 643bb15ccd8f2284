// The 3-D window at roll +30, live and played back, for a person to compare: the live frame
// through the fake port, then a log recorded at +30 played while the window is open (and, for
// contrast, live -30 between the two). Live and played +30 must bank the model the same way. Writes
// big3d_live_roll30.png, big3d_playback_roll30.png and both side by side in
// big3d_live_and_playback_roll30.png into $TORVIK_SCREENSHOTS. Not a test.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "graphics/big3d.h"
#include "graphics/model_view.h"
#include "instruments/switch_led.h"
#include "logging/savewacth.h"
#include "platform/fake_serial_port.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/program_dir.h"
#include "shell/osc.h"
#include "support_osc_frames.h"

class ShotGlPlaybackRoll : public QObject {
    Q_OBJECT

    QString m_out;
    QTemporaryDir m_dir;
    std::unique_ptr<OSC> m_osc;
    FakeSerialPort* m_port = nullptr;
    QStringList m_names;  // what the file dialogs answer, in turn

    void connectPort() {
        m_osc->findChild<SwitchLed*>(QStringLiteral("iSwitchLedX1"))->click();
        VirtualTime::advance(200);
    }
    // "保存数据到文件[记录]", attitude frames; the dialog answers the next of m_names.
    void record() {
        m_osc->findChild<QAction*>(QStringLiteral("savecsv"))->trigger();
        m_osc->findChild<savewacth*>()->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
        connectPort();
    }
    QImage frame() const { return m_osc->findChild<big3D*>()->device()->grabFramebuffer(); }

private slots:
    void initTestCase() {
        m_out = qEnvironmentVariable("TORVIK_SCREENSHOTS");
        QVERIFY2(!m_out.isEmpty(), "TORVIK_SCREENSHOTS names the directory for the pictures");
        QVERIFY(QDir().mkpath(m_out));
        QVERIFY2(ModelView::openGLAvailable(), "needs OpenGL: run under xvfb-run with GLX");
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        for (const char* f : {"liti8.x", "pellix_board.bmp", "pellix_chip.bmp",
                              "pellix_connector.bmp", "pellix_axes.bmp"})
            QVERIFY(QFile::copy(QStringLiteral(TORVIK_BIN_DIR "/") + QLatin1String(f),
                                m_dir.filePath(QLatin1String(f))));
        MessageBoxes::setScript([](const MessageBoxRequest&) { return QMessageBox::Ok; });
        m_names = {m_dir.filePath(QStringLiteral("roll30.csv")),
                   m_dir.filePath(QStringLiteral("other.csv")),
                   m_dir.filePath(QStringLiteral("roll30.csv"))};
        FileDialogs::setScript([this](const FileDialogRequest&) { return m_names.takeFirst(); });
        auto port = std::make_unique<FakeSerialPort>();
        m_port = port.get();
        m_osc = std::make_unique<OSC>(std::move(port));
        VirtualTime::advance(200);  // StartUp
    }
    void cleanupTestCase() {
        m_osc.reset();
        FileDialogs::setScript({});
        MessageBoxes::setScript({});
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    void liveAndPlayedRoll() {
        // Live: roll +30 from the module, the window open.
        connectPort();
        m_port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        m_osc->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        QVERIFY(m_osc->findChild<big3D*>() && m_osc->findChild<big3D*>()->isLoaded());
        const QImage live = frame();

        // Recorded: one row at +30 in roll30.csv. A second recording (other.csv) then takes
        // the -30 that the window shows until the first log plays.
        record();
        m_port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        record();
        m_port->push(TestFrames::imu(0, 0, -300));
        VirtualTime::advance(200);
        const QImage opposite = frame();

        // Played back: roll30.csv's row on show, the window's own timer has drawn it.
        m_osc->findChild<QAction*>(QStringLiteral("opencsv"))->trigger();
        VirtualTime::advance(200);
        QCOMPARE(m_osc->findChild<QLabel*>(QStringLiteral("Label21"))->text(),
                 QStringLiteral("横滚:30.0"));
        QCOMPARE(m_osc->findChild<QLabel*>(QStringLiteral("Label24"))->text(),
                 QStringLiteral("正在回放 第2帧"));  // one row played, then the end
        const QImage played = frame();

        QVERIFY(live.save(m_out + QStringLiteral("/big3d_live_roll30.png")));
        QVERIFY(played.save(m_out + QStringLiteral("/big3d_playback_roll30.png")));
        const int w = live.width(), h = live.height(), band = 28;
        QImage both(3 * w, h + band, QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter p(&both);
        const QImage panes[] = {live, played, opposite};
        const char* captions[] = {"live, roll +30", "played back, log recorded at roll +30",
                                  "for contrast: live, roll -30"};
        for (int i = 0; i < 3; ++i) {
            p.drawImage(i * w, band, panes[i]);
            p.drawText(QRect(i * w, 0, w, band), Qt::AlignCenter, QLatin1String(captions[i]));
        }
        p.end();
        QVERIFY(both.save(m_out + QStringLiteral("/big3d_live_and_playback_roll30.png")));
    }
};

QTEST_MAIN(ShotGlPlaybackRoll)
#include "shot_gl_playback_roll.moc"
