// "3D显示" with OpenGL (Xvfb): a missing model file is reported and leaves the ground station
// running with its port open; with the model in place the window opens drawing the newest
// attitude at once, and a played log banks the model as the live frames it recorded did.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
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
#include "support/skip_or_fail.h"
#include "support_osc_frames.h"

class TestGlOscBig3D : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<OSC> m_osc;
    FakeSerialPort* m_port = nullptr;
    QStringList m_boxes;

    static constexpr const char* ModelFiles[] = {"liti8.x", "pellix_board.bmp", "pellix_chip.bmp",
                                                 "pellix_connector.bmp", "pellix_axes.bmp"};

    // The model and its textures into the program directory (each test starts without).
    void copyModel() {
        for (const char* f : ModelFiles)
            QVERIFY(QFile::copy(QStringLiteral(TORVIK_BIN_DIR "/") + QLatin1String(f),
                                m_dir.filePath(QLatin1String(f))));
    }

private slots:
    void initTestCase() {
        if (!ModelView::openGLAvailable()) {
            // In CI the test command gives an X server with GLX.
            TORVIK_SKIP_OR_FAIL("no OpenGL context here: run under xvfb-run -s \"+extension GLX\"");
        }
    }
    void init() {
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        MessageBoxes::setScript([this](const MessageBoxRequest& r) {
            m_boxes.append(r.text);
            return QMessageBox::Ok;
        });
        auto port = std::make_unique<FakeSerialPort>();
        m_port = port.get();
        m_osc = std::make_unique<OSC>(std::move(port));
        VirtualTime::advance(200);
        m_osc->findChild<SwitchLed*>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
        QVERIFY(m_port->isOpen());
    }
    void cleanup() {
        m_osc.reset();
        m_boxes.clear();
        for (const char* f : ModelFiles) QFile::remove(m_dir.filePath(QLatin1String(f)));
        MessageBoxes::setScript({});
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    void missingModelIsReportedAndTheProgramRunsOn() {
        QPushButton* command5 = m_osc->findChild<QPushButton*>("Command5");
        command5->click();
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Unable to Create VertexBuffer")});
        big3D* window = m_osc->findChild<big3D*>();
        QVERIFY(window && !window->isVisible() && !window->isLoaded());
        // Still receiving and drawing, port open.
        QVERIFY(m_port->isOpen());
        m_port->push(TestFrames::imu(0, 0, 300));
        VirtualTime::advance(40);
        QCOMPARE(m_osc->findChild<QLabel*>("Label21")->text(), QStringLiteral("横滚:30.0"));

        // The user drops the model in and tries again: the window opens on the newest roll,
        // its right arrow down on the right (column 575, row 370).
        copyModel();
        command5->click();
        QCOMPARE(m_boxes.size(), 1);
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
        const QString log = m_dir.filePath(QStringLiteral("roll.csv"));
        FileDialogs::setScript([log](const FileDialogRequest&) { return log; });
        m_osc->findChild<QAction*>(QStringLiteral("savecsv"))->trigger();
        m_osc->findChild<savewacth*>()->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
        m_osc->findChild<SwitchLed*>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
        m_port->push(TestFrames::imu(0, 0, 300));  // row 1: roll +30
        VirtualTime::advance(40);
        m_port->push(TestFrames::imu(0, 0, -300));  // row 2, and what is shown live now
        VirtualTime::advance(40);
        m_osc->findChild<QAction*>(QStringLiteral("opencsv"))->trigger();
        FileDialogs::setScript({});
        VirtualTime::advance(50);  // row 1 played
        QCOMPARE(m_osc->findChild<QLabel*>("Label21")->text(), QStringLiteral("横滚:30.0"));
        m_osc->findChild<QPushButton*>("Command5")->click();
        big3D* window = m_osc->findChild<big3D*>();
        QVERIFY(window && window->isVisible() && window->isLoaded());
        const QImage img = window->device()->grabFramebuffer();
        const QRgb arm = img.pixel(575, 370);
        QVERIFY2(
            qGreen(arm) > 170 && qRed(arm) < 110 && qBlue(arm) < 110,
            qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(arm)).arg(qGreen(arm)).arg(qBlue(arm))));
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestGlOscBig3D)
#include "tst_gl_osc_big3d.moc"
