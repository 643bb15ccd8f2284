// Torvik's main window driven as a user does: start-up, connect, frames arriving over the
// fake port in arbitrary chunks, the display tick, decay lists and channel visibility.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "graphics/attitude_indicator.h"
#include "instruments/compass.h"
#include "instruments/instrument_label.h"
#include "instruments/lamp.h"
#include "instruments/led_bar.h"
#include "instruments/message_log.h"
#include "instruments/strip_chart.h"
#include "instruments/switch_led.h"
#include "instruments/thermometer.h"
#include "platform/profile_file.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class TestOsc : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    // The window's single strip chart; every channel index below refers to it: 0 to 2 attitude
    // (yaw, roll, pitch), 3 to 5 accelerometer, 6 to 8 gyroscope, 9 to 11 magnetometer.
    StripChart* chart() const { return m_w->control<StripChart>("iPlotX1"); }

private slots:
    // Each test gets a freshly started window at 1017 by 640 with its port still closed; cleanup
    // destroys it, so no frame, setting or log line carries over between tests.
    void init() { m_w = TorvikOsc::started(QSize(1017, 640)); }
    void cleanup() { m_w.reset(); }

    // Start-up fills the log before any user action: the first line carries the counter prefix "1:
    // " and the five after it the ">  " prefix. The port stays shut, so one second of virtual time
    // later the frame-rate label still reads zero.
    void startUpLogsSixLinesAndLeavesThePortClosed() {
        const QStringList lines = m_w->lines();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("1:  Torvik V2.8 启动成功!"));
        QCOMPARE(lines[1], QStringLiteral(">  --------    开始    --------"));
        QCOMPARE(lines[2], QStringLiteral(">  --1. 检查串口设备是否正确 --"));
        QCOMPARE(lines[3], QStringLiteral(">  --2. 点击 打开端口按钮接收数据"));
        QCOMPARE(lines[4], QStringLiteral(">  --shop.kelvane.example--"));
        QCOMPARE(lines[5], QStringLiteral(">  最新版本的软件 到www.kelvane.example 下载"));
        QVERIFY(!m_w->port->isOpen());
        QVERIFY(!m_w->control<Lamp>("iLedRectangleX1")->isLit());
        QCOMPARE(m_w->text("Label29"), QStringLiteral("AX: 0.0 g"));
        QCOMPARE(m_w->text("Label34"), QStringLiteral("GZ: 0.0 dps"));
        QCOMPARE(m_w->control<QComboBox>("Combo2")->currentText(), QStringLiteral("1/100"));
        QCOMPARE(m_w->control<QComboBox>("Combo4")->currentText(), QStringLiteral("1/5"));
        QCOMPARE(m_w->osc->windowTitle(), QStringLiteral("Torvik www.kelvane.example"));
        VirtualTime::advance(1000);
        QCOMPARE(m_w->text("Label22"), QStringLiteral("0 帧每秒"));
    }

    // Opening the port appends three lines after the six start-up ones, naming port COM1 at 115200
    // baud.
    void connectSwitchReportsTheOpenPort() {
        m_w->connectPort();
        QCOMPARE(m_w->control<SwitchLed>("iSwitchLedX1")->caption(), QStringLiteral("端口已打开"));
        QVERIFY(m_w->control<SwitchLed>("iSwitchLedX1")->isLit());
        const QStringList lines = m_w->lines();
        QCOMPARE(lines.mid(6), (QStringList{QStringLiteral(">  正在打开端口 ..."),
                                            QStringLiteral(">  COM1--115200,n,8,1"),
                                            QStringLiteral(">  端口打开成功 ...")}));
    }

    // The same two frames arrive whole, one byte per receive event, or three bytes at a time, so
    // the decoder must carry a partial frame over from one chunk to the next.
    void framesSplitOverReceiveEventsReachTheLabels_data() {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole") << 1000;
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("threes") << 3;
    }
    void framesSplitOverReceiveEventsReachTheLabels() {
        QFETCH(int, chunk);
        m_w->connectPort();
        // Arguments are tenths: yaw 900 becomes 90.0, pitch -55 becomes -5.5, roll 300 becomes
        // 30.0.
        const QByteArray stream = TestFrames::imu(900, -55, 300) + TestFrames::motion(1000, -2, 3);
        for (int i = 0; i < stream.size(); i += chunk) m_w->port->push(stream.mid(i, chunk));
        // Receiving has started the display tick; nothing is shown until it fires.
        QVERIFY(m_w->osc->displayTimer().enabled());
        // The decoded texts are shown on the next display tick, all at once.
        VirtualTime::advance(40);
        QCOMPARE(m_w->text("Label16"), QStringLiteral("高度:12.3m"));
        QCOMPARE(m_w->text("Label17"), QStringLiteral("温度:25.1度"));
        QCOMPARE(m_w->text("Label18"), QStringLiteral("气压:101320Pa"));
        QCOMPARE(m_w->text("Label6"), QStringLiteral("Pitch:-5.5"));
        QCOMPARE(m_w->text("Label7"), QStringLiteral(" AX:1000"));
        QCOMPARE(m_w->text("Label8"), QStringLiteral(" AY:-2"));
        QVERIFY(m_w->control<Lamp>("iLedRectangleX1")->isLit());
        QCOMPARE(m_w->text("Label19"), QStringLiteral("航向:90.0"));
        QCOMPARE(m_w->text("Label21"), QStringLiteral("横滚:30.0"));
        // For roll +30 the attitude indicator reports a bank of -30.
        QCOMPARE(m_w->control<AttitudeIndicator>("Piczitai")
                     ->valueText()
                     .contains(QStringLiteral("-30")),
                 true);
    }

    // Yaw, roll and pitch each reach their own channel, label and instrument, divided by the
    // attitude group's decay list.
    void attitudeReachesItsChannelsDividedByCombo1_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("yaw");
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("pitch");
        QTest::newRow("1") << "1" << 90.0 << 30.0 << -5.5;
        QTest::newRow("1/10") << "1/10" << 9.0 << 3.0 << -0.55;
        QTest::newRow("1/50") << "1/50" << 1.8 << 0.6 << -0.11;
    }
    // Only the chart points are divided: with "1/10", yaw 90 plots as 9.0, roll 30 as 3.0 and
    // pitch -5.5 as -0.55.
    void attitudeReachesItsChannelsDividedByCombo1() {
        QFETCH(QString, entry);
        QFETCH(double, yaw);
        QFETCH(double, roll);
        QFETCH(double, pitch);
        m_w->connectPort();
        QComboBox* combo = m_w->control<QComboBox>("Combo1");
        // The entry is chosen from the list, so findText must find it; every row uses a listed
        // entry.
        combo->setCurrentIndex(combo->findText(entry));
        m_w->port->push(TestFrames::imu(900, -55, 300));
        VirtualTime::advance(40);
        // The chart keeps its points in single precision.
        QCOMPARE(float(chart()->series(0).value(0)), float(yaw));
        QCOMPARE(float(chart()->series(1).value(0)), float(roll));
        QCOMPARE(float(chart()->series(2).value(0)), float(pitch));
        // The texts and the indicator are not divided.
        QCOMPARE(m_w->text("Label19"), QStringLiteral("航向:90.0"));
        QCOMPARE(m_w->text("Label20"), QStringLiteral("俯仰:-5.5"));
        QCOMPARE(m_w->text("Label21"), QStringLiteral("横滚:30.0"));
        QCOMPARE(m_w->text("Label5"), QStringLiteral("Roll:30.0"));
        QCOMPARE(m_w->text("Label6"), QStringLiteral("Pitch:-5.5"));
        QCOMPARE(m_w->control<AttitudeIndicator>("Piczitai")->valueText(),
                 QStringLiteral("bank -30, pitch -5.5"));
    }

    // The barometric instruments and the compass show the newest frame's values.
    void instrumentsShowTheFrame_data() {
        QTest::addColumn<int>("yaw10");
        QTest::addColumn<int>("alt10");
        QTest::addColumn<int>("temp10");
        QTest::addColumn<double>("compass");
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("thermometer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("warm, 12.3 m") << 900 << 123 << 251 << 90.0 << 12.3 << 25.1 << "25.1C";
        QTest::newRow("frost, below zero") << 2700 << -50 << -5 << 270.0 << -5.0 << -0.5 << "-0.5C";
        QTest::newRow("high, hot") << 1805 << 1500 << 455 << 180.5 << 150.0 << 45.5 << "45.5C";
    }
    // Each row is given in tenths, and the instruments show a tenth of it: yaw 2700 gives compass
    // 270.0, altitude -50 gives bar -5.0, temperature -5 gives -0.5 and the caption "-0.5C".
    void instrumentsShowTheFrame() {
        QFETCH(int, yaw10);
        QFETCH(int, alt10);
        QFETCH(int, temp10);
        QFETCH(double, compass);
        QFETCH(double, bar);
        QFETCH(double, thermometer);
        QFETCH(QString, caption);
        m_w->connectPort();
        // The first frame's altitude 777 and temperature 333 would show 77.7 and 33.3 if the tick
        // read anything but the newest frame.
        m_w->port->push(
            TestFrames::imu(0, 0, 0, 777, 333));  // an older frame the tick must not show
        m_w->port->push(TestFrames::imu(yaw10, 0, 0, alt10, temp10));
        VirtualTime::advance(40);
        QCOMPARE(m_w->control<Compass>("iCompassX1")->value(), compass);
        QCOMPARE(m_w->control<LedBar>("iLedBarX1")->value(), bar);
        QCOMPARE(m_w->control<Thermometer>("iThermometerX1")->value(), thermometer);
        QCOMPARE(m_w->control<InstrumentLabel>("iLabelX1")->caption(), caption);
    }

    // Five attitude frames and three motion frames before one tick still give exactly one point on
    // each of the twelve channels: each frame kind raises a flag, and the tick adds a single point
    // for each raised flag.
    void displayTickAddsAtMostOnePointPerFlag() {
        m_w->connectPort();
        for (int i = 0; i < 5; ++i) m_w->port->push(TestFrames::imu(10 * i, 0, 0));
        for (int i = 0; i < 3; ++i) m_w->port->push(TestFrames::motion(i, 0, 0));
        VirtualTime::advance(40);
        for (int ch = 0; ch < 12; ++ch) QCOMPARE(chart()->pointCount(ch), qint64(1));
        // The fifth frame carried yaw 40, which is 4.0 after the tenth scaling.
        QCOMPARE(chart()->series(0).value(0), 4.0);  // the newest yaw, not the first
        VirtualTime::advance(40);                    // no new frame: nothing added
        QCOMPARE(chart()->pointCount(0), qint64(1));
        m_w->port->push(TestFrames::imu(0, 0, 0));
        VirtualTime::advance(40);
        QCOMPARE(chart()->pointCount(0), qint64(2));
        // Only an attitude frame came in, so the motion channels keep their one point while
        // channel 0 gains a second.
        QCOMPARE(chart()->pointCount(3), qint64(1));  // no motion frame since the last tick
    }

    // Altitudes 10 to 50 arrive before the first tick, and only 50 (5.0 m) is shown; the next tick
    // shows 70 as 7.0 m.
    void labelsShowTheNewestFrameOnEachTick() {
        m_w->connectPort();
        for (int alt = 10; alt <= 50; alt += 10) m_w->port->push(TestFrames::imu(0, 0, 0, alt));
        VirtualTime::advance(40);
        QCOMPARE(m_w->text("Label16"), QStringLiteral("高度:5.0m"));
        m_w->port->push(TestFrames::imu(0, 0, 0, 70));
        VirtualTime::advance(40);
        QCOMPARE(m_w->text("Label16"), QStringLiteral("高度:7.0m"));
    }

    // The ReportIMU lamp changes once on every display tick that saw at least one ReportIMU,
    // however many, and never on a tick that saw none: it blinks at the tick's pace at any
    // frame rate, and stands still once the frames stop.
    void imuLampChangesOncePerTickWithAFrame_data() {
        QTest::addColumn<int>("gapMs");    // between frames, for one second
        QTest::addColumn<int>("changes");  // ticks that saw a frame
        QTest::newRow("10/s: every 4th tick") << 100 << 10;
        QTest::newRow("25/s: one per tick") << 40 << 25;
        QTest::newRow("50/s: two per tick") << 20 << 25;
        QTest::newRow("200/s: eight per tick") << 5 << 25;
    }
    // Over two seconds, frames are pushed only in the first; the second checks that the lamp stops
    // changing once frames stop.
    void imuLampChangesOncePerTickWithAFrame() {
        QFETCH(int, gapMs);
        QFETCH(int, changes);
        m_w->connectPort();
        const Lamp* lamp = m_w->control<Lamp>("iLedRectangleX3");
        // The first frame starts the tick; it fires 40, 80, ... ms later.
        QList<int> seen;  // when the lamp changed, in ms after the first frame
        bool last = lamp->isLit();
        // Time moves one millisecond per step, and a frame pushed at step t is received before the
        // advance to t + 1.
        for (int t = 0; t < 2000; ++t) {
            if (t < 1000 && t % gapMs == 0) m_w->port->push(TestFrames::imu(0, 0, 0));
            VirtualTime::advance(1);
            // A change seen during the advance from t is stamped t + 1, the moment of the tick
            // that caused it.
            if (lamp->isLit() != last) seen << t + 1;
            last = lamp->isLit();
        }
        QCOMPARE(seen.size(), changes);
        // Each change on a tick, each tick after a frame in the 40 ms before it.
        const int lastFrame = 999 / gapMs * gapMs;
        for (int at : seen) {
            QVERIFY2(at % 40 == 0, qPrintable(QStringLiteral("a change at %1 ms").arg(at)));
            // The newest frame before the tick: at 80 ms with 40 ms gaps, 79 / 40 * 40 = 40, which
            // is within the 40 ms window ending at 80; capped at lastFrame so quiet ticks after
            // the stream find no frame.
            const int newestFrame = std::min((at - 1) / gapMs * gapMs, lastFrame);
            QVERIFY2(newestFrame >= at - 40,
                     qPrintable(QStringLiteral("a change at %1 ms without a frame").arg(at)));
        }
    }

    // One frame starts the tick at 40 ms; with no more frames it is still running after the tick
    // at 160 ms and has stopped after the one at 200 ms.
    void silenceStopsTheDisplayTick() {
        m_w->connectPort();
        m_w->port->push(TestFrames::imu(0, 0, 0));
        VirtualTime::advance(160);
        QVERIFY(m_w->osc->displayTimer().enabled());
        VirtualTime::advance(40);
        QVERIFY(!m_w->osc->displayTimer().enabled());
        // The frame-rate label is refreshed by its own timer, independent of the display tick, so
        // it falls to zero with the tick stopped.
        VirtualTime::advance(2000);  // a second without frames shows 0
        QCOMPARE(m_w->text("Label22"), QStringLiteral("0 帧每秒"));
    }

    // Motion frame values of 1000 on the first axis of each group: "1/10" gives 100, "1/100" gives
    // 10, "1/2" gives 500.
    void decayListsDivideNewPoints_data() {
        QTest::addColumn<int>("combo");  // 2: accelerometer, 3: gyroscope, 4: magnetometer
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("point");
        QTest::newRow("acc 1/10") << 2 << "1/10" << 3 << 100.0;
        QTest::newRow("gyro 1/100") << 3 << "1/100" << 6 << 10.0;
        QTest::newRow("mag 1/2") << 4 << "1/2" << 9 << 500.0;
        // "7" is not among the list's entries; set as edit text, it leaves the point at the full
        // 1000.
        QTest::newRow("typed text plots undivided") << 2 << "7" << 3 << 1000.0;
    }
    void decayListsDivideNewPoints() {
        QFETCH(int, combo);
        QFETCH(QString, entry);
        QFETCH(int, channel);
        QFETCH(double, point);
        m_w->connectPort();
        QComboBox* c = m_w->osc->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(combo));
        const int index = c->findText(entry);
        // findText gives -1 for a value not in the list, which is then typed into the editable
        // combo box.
        if (index >= 0)
            c->setCurrentIndex(index);
        else
            c->setEditText(entry);
        m_w->port->push(TestFrames::motion(1000, 0, 0, 1000, 0, 0, 1000, 0, 0));
        VirtualTime::advance(40);
        QCOMPARE(chart()->series(channel).value(0), point);
    }

    // Check3 controls the gyroscope channels 6 to 8 only; channel 5, the last accelerometer
    // channel, stays visible.
    void uncheckedGroupsHideTheirChannelsButKeepCollecting() {
        m_w->connectPort();
        m_w->control<QCheckBox>("Check3")->click();
        for (int ch = 6; ch < 9; ++ch) QVERIFY(!chart()->isChannelVisible(ch));
        QVERIFY(chart()->isChannelVisible(5));
        m_w->port->push(TestFrames::motion(1, 2, 3, 4, 5, 6));
        VirtualTime::advance(40);
        // The hidden channel still received its point, so re-checking the box shows data gathered
        // while it was hidden.
        QCOMPARE(chart()->pointCount(7), qint64(1));
        m_w->control<QCheckBox>("Check3")->click();
        for (int ch = 6; ch < 9; ++ch) QVERIFY(chart()->isChannelVisible(ch));
    }

    // The port opens at 400 ms, and the one-second rate timer fires at 1200, 2200 and so on; after
    // 800 ms the 1200 tick has counted nothing.
    void fiftyFramesASecondGiveFiftyFpsAndAtMostTwentyFivePoints() {
        m_w->connectPort();  // t = 400; Timer1 ticks at 1200, 2200, ...
        VirtualTime::advance(800);
        QCOMPARE(m_w->text("Label22"), QStringLiteral("0 帧每秒"));
        // Fifty frames 20 ms apart fill exactly 1200 to 2200, so the rate tick at 2200 counts all
        // fifty, while the 40 ms display tick fires 25 times and adds one point each.
        for (int i = 0; i < 50; ++i) {
            m_w->port->push(TestFrames::imu(i, 0, 0));
            VirtualTime::advance(20);
        }
        QCOMPARE(m_w->text("Label22"), QStringLiteral("50 帧每秒"));
        QCOMPARE(chart()->pointCount(0), qint64(25));
    }

    // The settings file is rewritten and StartUp called again so the values are read back.
    void resolutionsComeFromTheSettingsFile() {
        const QString ini = m_w->path(QStringLiteral("OSC.ini"));
        Write_ini(QStringLiteral("COM"), QStringLiteral("ACC_Resolution"),
                  QStringLiteral("8192abc"), ini);
        Write_ini(QStringLiteral("COM"), QStringLiteral("GYRO_Resolution"), QStringLiteral("0"),
                  ini);
        m_w->osc->StartUp();
        // "8192abc" reads as 8192, its leading number.
        QCOMPARE(m_w->osc->resolutions().acc, 8192.0);
        QCOMPARE(m_w->osc->resolutions().gyro, 0.0);  // kept as read; the display uses 32.8
        m_w->connectPort();
        m_w->port->push(TestFrames::motion(4096, 0, 0, 328));
        VirtualTime::advance(40);
        // Acceleration 4096 over resolution 8192 gives 0.500 g; gyro 328 over the fallback 32.8
        // gives 10.000 dps despite the stored zero.
        QCOMPARE(m_w->text("Label29"), QStringLiteral("AX: 0.500 g"));
        QCOMPARE(m_w->text("Label32"), QStringLiteral("GX: 10.000 dps"));
    }

    // With the port closed the button writes nothing; once it is open, one click writes the six
    // bytes below and lights lamp X2.
    void altitudeZeroButtonSendsOnlyWhenOpen() {
        m_w->control<QPushButton>("Command4")->click();
        QVERIFY(m_w->port->written().isEmpty());
        m_w->connectPort();
        m_w->control<QPushButton>("Command4")->click();
        QCOMPARE(m_w->port->written(), QByteArray::fromHex("A55A04E2E6AA"));
        QVERIFY(m_w->control<Lamp>("iLedRectangleX2")->isLit());
    }

    void badChecksumAndMissingHeaderAreLogged() {
        m_w->connectPort();
        QByteArray bad = TestFrames::imu(0, 0, 0);
        // Incrementing the second-to-last byte corrupts an otherwise valid frame, which gets a
        // single warning line about the cable or adapter.
        bad[bad.size() - 2] = char(bad[bad.size() - 2] + 1);
        m_w->port->push(bad);
        QVERIFY(m_w->lines().last().endsWith(QStringLiteral("请检查连接线或更换转接器.")));
        // 101 bytes of 0x11 hold no A5 5A header, which produces a four-line explanation at the
        // end of the log.
        m_w->port->push(QByteArray(101, '\x11'));
        QCOMPARE(m_w->lines().mid(m_w->lines().size() - 4),
                 (QStringList{
                     QStringLiteral(">  接收到的数据中,没有找到帧头 A5 5A .可能原因:"),
                     QStringLiteral(">  1. 数据没有按协议发送,相关的协议说明，见本软件的压缩包内"),
                     QStringLiteral(">  2. 选择错误的端口 或者错误的波特率"),
                     QStringLiteral(">  3. 数据转换电路异常,不能可靠传送数据")}));
    }

    // The help menu's entries log two lines each.
    void helpEntriesLogTheirLines_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("lines");
        const QString shop = QStringLiteral(">  二次开发请联系店主 ,shop.kelvane.example");
        QTest::newRow("Help_F")
            << "Help_F"
            << QStringList{QStringLiteral(
                               ">  关于程序的通信协议，见压缩包的文件夹内或者发送邮件到作者的邮箱 "
                               "support@kelvane.example 免费索取"),
                           shop};
        QTest::newRow("About_P")
            << "About_P"
            << QStringList{QStringLiteral(
                               ">   本程序为Pellix 专用，不对其他设备使用此软件产生的错误负责！"),
                           shop};
    }
    // mid(6) skips the start-up lines, so the two lines compared are exactly those the entry
    // added.
    void helpEntriesLogTheirLines() {
        QFETCH(QString, entry);
        QFETCH(QStringList, lines);
        QAction* action = m_w->osc->findChild<QAction*>(entry);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(m_w->lines().mid(6), lines);
    }

    // The widest texts the labels get must fit their boxes: a clipped reading is a wrong one.
    void widestReadingsFitTheirLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("acc g") << "Label29"
                               << "AX: -1.999 g";
        QTest::newRow("gyro dps") << "Label32"
                                  << "GX: -999.085 dps";
        QTest::newRow("raw count") << "Label7"
                                   << " AX:-32767";
        QTest::newRow("heading") << "Label19"
                                 << "航向:-179.9";
        QTest::newRow("pressure") << "Label18"
                                  << "气压:101320Pa";
        QTest::newRow("altitude") << "Label16"
                                  << "高度:-999.9m";
        QTest::newRow("temperature") << "Label17"
                                     << "温度:-40.0度";
        QTest::newRow("solution rate") << "Label24"
                                       << "姿态解算:500 次每秒";
        QTest::newRow("frame rate") << "Label22"
                                    << "200 帧每秒";
        QTest::newRow("roll") << "Label5"
                              << "Roll:-179.9";
        QTest::newRow("pitch") << "Label6"
                               << "Pitch:-89.9";
    }
    // Width is measured in the label's own font against its contents rectangle, so the check
    // follows the font and margins actually in use.
    void widestReadingsFitTheirLabels() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* l = m_w->osc->findChild<QLabel*>(name);
        QVERIFY(l);
        QVERIFY2(l->fontMetrics().horizontalAdvance(text) <= l->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                .arg(text)
                                .arg(l->fontMetrics().horizontalAdvance(text))
                                .arg(l->contentsRect().width())));
    }
};

QTEST_MAIN(TestOsc)
#include "tst_osc.moc"
