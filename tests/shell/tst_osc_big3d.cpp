// Torvik's main window and its 3-D window: the display tick hands the attitude and sensor
// values over whether or not the window exists (roll negated for the model, not in its
// text), and "3D显示" opens it; without OpenGL (this offscreen platform) the program runs on.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "graphics/big3d.h"
#include "graphics/device_failure_dialog.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class TestOscBig3D : public QObject {
    Q_OBJECT
    std::unique_ptr<TorvikOsc> m_w;

private slots:
    void init() { m_w = TorvikOsc::connected(); }
    void cleanup() { m_w.reset(); }

    void displayTickHandsTheValuesOverWithoutMakingTheWindow() {
        m_w->port->push(TestFrames::imu(900, -55, 300) +
                        TestFrames::motion(1000, -2, 3, 11, -12, 13, 210, -220, 230));
        VirtualTime::advance(40);
        const Big3DValues& v = m_w->osc->big3DValues();
        // A roll of 30: the model gets -30, the text reads 30.0.
        QCOMPARE(v.Roll, -30.0f);
        QCOMPARE(v.str_roll, QStringLiteral("30.0"));
        QCOMPARE(v.Pitch, -5.5f);
        QCOMPARE(v.str_pitch, QStringLiteral("-5.5"));
        QCOMPARE(v.Yaw, 90.0f);
        QCOMPARE(v.str_yaw, QStringLiteral("90.0"));
        QCOMPARE(v.str_Xjiasudu, QStringLiteral("1000"));
        QCOMPARE(v.str_Yjiasudu, QStringLiteral("-2"));
        QCOMPARE(v.str_Zjiasudu, QStringLiteral("3"));
        QCOMPARE(v.str_Xjiaosulv, QStringLiteral("11"));
        QCOMPARE(v.str_Yjiaosulv, QStringLiteral("-12"));
        QCOMPARE(v.str_Zjiaosulv, QStringLiteral("13"));
        QCOMPARE(v.str_Xcichang, QStringLiteral("210"));
        QCOMPARE(v.str_Ycichang, QStringLiteral("-220"));
        QCOMPARE(v.str_Zcichang, QStringLiteral("230"));
        QVERIFY(!m_w->osc->findChild<big3D*>());
        // Only a new frame changes them: the attitude alone leaves the sensor texts.
        m_w->port->push(TestFrames::imu(100, 0, -125));
        VirtualTime::advance(40);
        QCOMPARE(v.Roll, 12.5f);
        QCOMPARE(v.str_roll, QStringLiteral("-12.5"));
        QCOMPARE(v.str_Xjiasudu, QStringLiteral("1000"));
    }

    void command5OpensTheWindowAndWithoutOpenGLTheProgramRunsOn() {
        QPushButton* command5 = m_w->osc->findChild<QPushButton*>("Command5");
        QCOMPARE(command5->text(), QStringLiteral("3D显示"));
        command5->click();
        big3D* window = m_w->osc->findChild<big3D*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->failureDialog() && window->failureDialog()->isVisible());
        // The main window goes on decoding and drawing.
        m_w->port->push(TestFrames::imu(0, 0, 455));
        VirtualTime::advance(40);
        QCOMPARE(m_w->text("Label21"), QStringLiteral("横滚:45.5"));
        QCOMPARE(m_w->osc->big3DValues().str_roll, QStringLiteral("45.5"));
        // One window, however often it is opened.
        command5->click();
        QCOMPARE(m_w->osc->findChildren<big3D*>().size(), 1);
        // The main window's close box ends the 3-D window with it.
        m_w->osc->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->isLoaded());
    }
};

QTEST_MAIN(TestOscBig3D)
#include "tst_osc_big3d.moc"
