// "3D显示" with OpenGL (Xvfb): a missing model file is reported and leaves the ground station
// running with its port open; with the model in place the window opens drawing the newest
// attitude at once, and a played log banks the model as the live frames it recorded did.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "graphics/big3d.h"
#include "logging/savewacth.h"
#include "platform/file_dialogs.h"
#include "support/opengl_model.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class TestGlOscBig3D : public QObject {
    Q_OBJECT
    std::unique_ptr<TorvikOsc> m_w;

    // The model and its textures into the program directory (each test starts without).
    void copyModel() { QVERIFY(OpenGlModel::copyTo(m_w->dir.path())); }

private slots:
    void initTestCase() { TORVIK_NEED_OPENGL(); }
    void init() { m_w = TorvikOsc::connected(); }
    void cleanup() { m_w.reset(); }

    void missingModelIsReportedAndTheProgramRunsOn() {
        QPushButton* command5 = m_w->osc->findChild<QPushButton*>("Command5");
        command5->click();
        QCOMPARE(m_w->boxTexts(), QStringList{QStringLiteral("Unable to Create VertexBuffer")});
        big3D* window = m_w->osc->findChild<big3D*>();
        QVERIFY(window && !window->isVisible() && !window->isLoaded());
        // Still receiving and drawing, port open.
        QVERIFY(m_w->port->isOpen());
        m_w->port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        QCOMPARE(m_w->osc->findChild<QLabel*>("Label21")->text(), QStringLiteral("横滚:30.0"));

        // The user drops the model in and tries again: the window opens on the newest roll,
        // its right arrow down on the right (column 575, row 370).
        copyModel();
        command5->click();
        QCOMPARE(m_w->boxes.size(), 1);
        QVERIFY(window->isVisible() && window->isLoaded());
        const QImage img = window->device()->grabFramebuffer();
        const QRgb arm = img.pixel(575, 370);
        QVERIFY2(
            qGreen(arm) > 170 && qRed(arm) < 110 && qBlue(arm) < 110,
            qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(arm)).arg(qGreen(arm)).arg(qBlue(arm))));
    }

    // A log recorded at roll +30 plays the model banked as the live +30 drew it: the right
    // arrow down on the right (column 575, row 370), not mirrored.
    void playbackBanksTheModelAsLiveDataDid() {
        copyModel();
        const QString log = m_w->path(QStringLiteral("roll.csv"));
        FileDialogs::setScript([log](const FileDialogRequest&) { return log; });
        m_w->osc->findChild<QAction*>(QStringLiteral("savecsv"))->trigger();
        m_w->osc->findChild<savewacth*>()->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
        m_w->osc->findChild<SwitchLed*>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
        m_w->port->push(TestFrames::imu(0, 0, 300));  // row 1: roll +30
        VirtualTime::advance(40);
        m_w->port->push(TestFrames::imu(0, 0, -300));  // row 2, and what is shown live now
        VirtualTime::advance(40);
        m_w->osc->findChild<QAction*>(QStringLiteral("opencsv"))->trigger();
        FileDialogs::setScript({});
        VirtualTime::advance(50);  // row 1 played
        QCOMPARE(m_w->osc->findChild<QLabel*>("Label21")->text(), QStringLiteral("横滚:30.0"));
        m_w->osc->findChild<QPushButton*>("Command5")->click();
        big3D* window = m_w->osc->findChild<big3D*>();
        QVERIFY(window && window->isVisible() && window->isLoaded());
        const QImage img = window->device()->grabFramebuffer();
        const QRgb arm = img.pixel(575, 370);
        QVERIFY2(
            qGreen(arm) > 170 && qRed(arm) < 110 && qBlue(arm) < 110,
            qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(arm)).arg(qGreen(arm)).arg(qBlue(arm))));
        QVERIFY(m_w->boxes.isEmpty());
    }
};

QTEST_MAIN(TestGlOscBig3D)
#include "tst_gl_osc_big3d.moc"
