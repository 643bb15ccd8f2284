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
#include <QtTest>

#include "graphics/big3d.h"
#include "graphics/model_view.h"
#include "logging/savewacth.h"
#include "platform/file_dialogs.h"
#include "support/opengl_model.h"
#include "support/screenshots.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class ShotGlPlaybackRoll : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;
    QStringList m_names;  // what the file dialogs answer, in turn

    void connectPort() {
        m_w->control<SwitchLed>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
    }
    // "保存数据到文件[记录]", attitude frames; the dialog answers the next of m_names.
    void record() {
        m_w->action("savecsv")->trigger();
        m_w->osc->findChild<savewacth*>()->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
        connectPort();
    }
    QImage frame() const { return m_w->osc->findChild<big3D*>()->device()->grabFramebuffer(); }

private slots:
    void initTestCase() {
        QVERIFY2(ModelView::openGLAvailable(), "needs OpenGL: run under xvfb-run with GLX");
        m_w = std::make_unique<TorvikOsc>();
        QVERIFY(OpenGlModel::copyTo(m_w->dir.path()));
        m_names = {m_w->path(QStringLiteral("roll30.csv")), m_w->path(QStringLiteral("other.csv")),
                   m_w->path(QStringLiteral("roll30.csv"))};
        FileDialogs::setScript([this](const FileDialogRequest&) { return m_names.takeFirst(); });
        m_w->start();
    }
    void cleanupTestCase() { m_w.reset(); }

    void liveAndPlayedRoll() {
        // Live: roll +30 from the module, the window open.
        connectPort();
        m_w->port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        m_w->osc->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        QVERIFY(m_w->osc->findChild<big3D*>() && m_w->osc->findChild<big3D*>()->isLoaded());
        const QImage live = frame();

        // Recorded: one row at +30 in roll30.csv. A second recording (other.csv) then takes
        // the -30 that the window shows until the first log plays.
        record();
        m_w->port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        record();
        m_w->port->push(TestFrames::imu(0, 0, -300));
        VirtualTime::advance(200);
        const QImage opposite = frame();

        // Played back: roll30.csv's row on show, the window's own timer has drawn it.
        m_w->osc->findChild<QAction*>(QStringLiteral("opencsv"))->trigger();
        VirtualTime::advance(200);
        QCOMPARE(m_w->osc->findChild<QLabel*>(QStringLiteral("Label21"))->text(),
                 QStringLiteral("横滚:30.0"));
        QCOMPARE(m_w->osc->findChild<QLabel*>(QStringLiteral("Label24"))->text(),
                 QStringLiteral("正在回放 第2帧"));  // one row played, then the end
        const QImage played = frame();

        QVERIFY(live.save(Screenshots::path(QStringLiteral("big3d_live_roll30.png"))));
        QVERIFY(played.save(Screenshots::path(QStringLiteral("big3d_playback_roll30.png"))));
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
        QVERIFY(both.save(Screenshots::path(QStringLiteral("big3d_live_and_playback_roll30.png"))));
    }
};

QTEST_MAIN(ShotGlPlaybackRoll)
#include "shot_gl_playback_roll.moc"
