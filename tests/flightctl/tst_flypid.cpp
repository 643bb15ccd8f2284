// The flight-controller window FlyPID driven through Torvik's main window as a user and the
// flight controller do: the menu entry, frames over the fake port, the 20 ms refresh on
// virtual time, the read and write buttons, the trace selector, the servo-neutral dialog and
// the about window. Asserted: what the window shows and the bytes on the wire.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "flightctl/flyabout.h"
#include "flightctl/flypid.h"
#include "flightctl/servomid.h"
#include "instruments/lamp.h"
#include "instruments/led_bar.h"
#include "instruments/message_log.h"
#include "instruments/strip_chart.h"
#include "instruments/switch_led.h"
#include "support/bytes.h"
#include "support/torvik_osc.h"
#include "support_flight_frames.h"

using TestBytes::hex;

// Each test gets a new main window with a fixed clock and a fake port. The helpers find the FlyPID
// window and its controls by object name, so renaming a control in the form breaks these lookups.
class TestFlyPid : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    // The loaded window, without loading it.
    FlyPID* loaded() const {
        // Skips any FlyPID the test has marked "closed", because a closed window can stay a child
        // of the main window until its deferred deletion runs. Returns nullptr when no window is
        // loaded, which tests use to assert that nothing opened it.
        for (FlyPID* w : m_w->osc->findChildren<FlyPID*>())
            if (!w->property("closed").toBool()) return w;
        return nullptr;
    }
    template <typename T>
    T* control(const char* name) const {
        FlyPID* w = loaded();
        T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        // qFatal aborts the whole run instead of failing one test, so a missing window or a
        // renamed control also stops every test after this one.
        if (!c) qFatal("no control %s", name);
        return c;
    }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    bool txdLit() const {
        // The main window's TXD lamp. Tests read it as the sign that a frame went out on the port.
        return m_w->osc->findChild<Lamp*>(QStringLiteral("iLedRectangleX2"))->isLit();
    }
    void openFromMenu() { m_w->action("flycn")->trigger(); }
    void closeWindow() {
        FlyPID* w = loaded();
        // The mark is set before close so that loaded() skips this window while its deletion is
        // still pending.
        w->setProperty("closed", true);
        w->close();
        // Runs the pending deferred deletion now, so the next frame in the test finds no FlyPID
        // and has to load a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() {
        // A new main window per test, so no loaded window, port state or log line carries over
        // from an earlier test.
        m_w = std::make_unique<TorvikOsc>();
        // The clock is fixed here because traceSamplesReachTheChart expects a sample's x value to
        // be exactly this moment.
        m_w->clockAt(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)));
        m_w->start();
    }
    void cleanup() { m_w.reset(); }

    void menuOpensTheWindowAndItsLoadSelectsTheRollTrace() {
        // The port is opened before the menu so that the trace selection made by the load reaches
        // the wire.
        m_w->connectPort();
        QVERIFY(!loaded());
        openFromMenu();
        QVERIFY(loaded() && loaded()->isVisible());
        // Loading selects trace entry 0, roll, which is code 0xD6. The byte before AA is 0x04 +
        // 0xD6 = 0xDA, the low byte of the sum of the bytes after A5 5A, as in every frame in this
        // file.
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04D6DAAA"));
        QVERIFY(txdLit());
        QCOMPARE(loaded()->windowTitle(), QStringLiteral("飞控界面 www.kelvane.example"));
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("横滚PID"));
        QVERIFY(control<QCheckBox>("Check1")->isChecked() && loaded()->tracking());
        // The write buttons stay disabled until the controller reports that loop's gains, as
        // reportPidFillsItsLoopAndEnablesOnlyItsWriteButton shows.
        for (const char* write : {"Command2", "Command3", "Command5", "Command8", "Command11"})
            QVERIFY2(!control<QPushButton>(write)->isEnabled(), write);
        for (const char* other :
             {"Command1", "Command4", "Command6", "Command9", "Command10", "Command7", "Command12"})
            QVERIFY2(control<QPushButton>(other)->isEnabled(), other);
        // A second showing is the same window; it does not load again.
        openFromMenu();
        // The menu action finds the loaded window instead of creating another one, so no second
        // trace selection goes out.
        QCOMPARE(m_w->osc->findChildren<FlyPID*>().size(), 1);
        QVERIFY(m_w->port->takeWritten().isEmpty());
    }

    void loadWithThePortClosedSendsNothing() {
        openFromMenu();
        QVERIFY(loaded());
        // With the port closed, the trace selection made by the load goes nowhere, and the TXD
        // lamp stays dark.
        QVERIFY(m_w->port->written().isEmpty());
        QVERIFY(!txdLit());
    }

    void readButtonsSendReadPid_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("wire");
        // The read codes run 0xD1 to 0xD5 in button order Command1, 4, 6, 9 and 10. For roll, 0x04
        // + 0xD1 gives the checksum 0xD5.
        QTest::newRow("roll") << "Command1" << hex("A55A04D1D5AA");
        QTest::newRow("pitch") << "Command4" << hex("A55A04D2D6AA");
        QTest::newRow("heading") << "Command6" << hex("A55A04D3D7AA");
        QTest::newRow("altitude") << "Command9" << hex("A55A04D4D8AA");
        QTest::newRow("angle balance") << "Command10" << hex("A55A04D5D9AA");
    }
    void readButtonsSendReadPid() {
        QFETCH(QString, button);
        QFETCH(QByteArray, wire);
        openFromMenu();
        // The log is counted before the port opens, because connecting adds its own report lines.
        const int lines = m_w->lines().size();
        // Port closed: nothing on the wire, nothing logged, the TXD lamp stays dark.
        control<QPushButton>(button.toLatin1())->click();
        QVERIFY(m_w->port->written().isEmpty());
        QVERIFY(!txdLit());
        m_w->connectPort();
        const int linesOpen = m_w->lines().size();
        control<QPushButton>(button.toLatin1())->click();
        QCOMPARE(m_w->port->takeWritten(), wire);
        QVERIFY(txdLit());
        // A successful read logs nothing, unlike the servo-neutral command, which logs two lines.
        QCOMPARE(m_w->lines().size(), linesOpen);
        QVERIFY(linesOpen > lines);  // the open report, nothing from the read
    }

    void reportPidFillsItsLoopAndEnablesOnlyItsWriteButton() {
        openFromMenu();
        m_w->connectPort();
        // A gain answer for loop 0xD4 fills Text12, Text11 and Text10 with three decimals and
        // enables Command8. No other write button is enabled.
        m_w->port->push(FlightFrames::pid(0xD4, 1.2f, 0.15f, 3.5f));
        QCOMPARE(control<QLineEdit>("Text12")->text(), QStringLiteral("1.200"));
        QCOMPARE(control<QLineEdit>("Text11")->text(), QStringLiteral("0.150"));
        QCOMPARE(control<QLineEdit>("Text10")->text(), QStringLiteral("3.500"));
        QVERIFY(control<QPushButton>("Command8")->isEnabled());
        for (const char* write : {"Command2", "Command3", "Command5", "Command11"})
            QVERIFY2(!control<QPushButton>(write)->isEnabled(), write);
        // 1.23456 rounds to 1.235 at three decimals. This answer for loop 0xD2 enables Command3.
        m_w->port->push(FlightFrames::pid(0xD2, 1.23456f, 0, 0));
        QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("1.235"));
        QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("0.000"));
        QVERIFY(control<QPushButton>("Command3")->isEnabled());
    }

    void writeButtonSendsTheTextBoxes_data() {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QByteArray>("wire");
        // After code 0xDA the three gains go out as little-endian single floats, P first. 1.0 is
        // 00 00 80 3F, and 0x10 + 0xDA + 0x80 + 0x3F = 0x1A9 leaves the checksum A9.
        QTest::newRow("1") << "1" << hex("A55A10DA0000803F0000000000000000A9AA");
        // Only a leading number is read. "2.5abc" sends 2.5, which is 00 00 20 40, and text with
        // no number sends 0.
        QTest::newRow("2.5abc") << "2.5abc" << hex("A55A10DA0000204000000000000000004AAA");
        QTest::newRow("abc") << "abc" << hex("A55A10DA000000000000000000000000EAAA");
        // A hexadecimal gain: 16 is 00 00 80 41; 0x10 + 0xDA + 0x80 + 0x41 = 0x1AB.
        QTest::newRow("&H10") << "&H10" << hex("A55A10DA000080410000000000000000ABAA");
    }
    void writeButtonSendsTheTextBoxes() {
        QFETCH(QString, p);
        QFETCH(QByteArray, wire);
        openFromMenu();
        m_w->connectPort();
        // An answer for loop 0xD1 enables Command2. Without it, the click would land on a disabled
        // button and nothing would be sent.
        m_w->port->push(FlightFrames::pid(0xD1, 1.8f, 0.02f, 6.5f));
        control<QLineEdit>("Text1")->setText(p);
        control<QLineEdit>("Text2")->setText(QStringLiteral("0"));
        control<QLineEdit>("Text3")->setText(QStringLiteral("0"));
        const int lines = m_w->lines().size();
        control<QPushButton>("Command2")->click();
        QCOMPARE(m_w->port->takeWritten(), wire);
        QVERIFY(txdLit());
        // A write logs nothing, the same as a read.
        QCOMPARE(m_w->lines().size(), lines);
    }

    void writeWithThePortClosedSendsNothing() {
        openFromMenu();
        // With the port closed, no answer can arrive to enable the button, so the test enables it
        // by hand to reach the send path.
        control<QPushButton>("Command3")->setEnabled(true);  // as after an earlier answer
        control<QPushButton>("Command3")->click();
        QVERIFY(m_w->port->written().isEmpty());
    }

    void selectorChoosesTheTracedLoop() {
        openFromMenu();
        m_w->connectPort();
        QComboBox* combo = control<QComboBox>("Combo1");
        // setCurrentIndex does not emit activated. The explicit emit gives the same signal that a
        // pick from the list gives.
        combo->setCurrentIndex(3);
        emit combo->activated(3);  // as a pick from the list does
        // Index 3 gives 0xD6 + 3 = 0xD9. No load frame comes before it, because the port was
        // opened after the window loaded.
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04D9DDAA"));
        // Typed text selects no entry: index -1 gives selector 0, code 0xD5.
        QTest::keyClick(combo->lineEdit(), Qt::Key_X);
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04D5D9AA"));
    }

    void refreshShowsTheChannelValues() {
        openFromMenu();
        m_w->connectPort();
        // Six channel values arrive. Until the refresh timer fires, Label2 still shows its default
        // of 1500.
        m_w->port->push(FlightFrames::pwmIn({1600, 900, 2100, 1500, 1000, 1999}));
        // Stored at once, shown by the next refresh.
        QCOMPARE(label("Label2"), QStringLiteral("1500"));
        // One refresh period on virtual time copies the stored values into the labels and the LED
        // bars.
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(label("Label2"), QStringLiteral("1600"));
        QCOMPARE(label("Label4"), QStringLiteral("900"));
        QCOMPARE(label("Label12"), QStringLiteral("1999"));
        QCOMPARE(control<LedBar>("input1")->value(), 1600.0);
        QCOMPARE(control<LedBar>("iLedBarX4")->value(), 1999.0);
        // A raw frame of eight big-endian 16-bit values, from 0x03E8 = 1000 up to 0x07D0 = 2000.
        // Label14 shows the first value and Label28 the last.
        m_w->port->push(FlightFrames::frame(0x13, "03E8 03E9 03EA 03EB 03EC 03ED 03EE 07D0"));
        m_w->osc->flyPID();  // already loaded: no reload
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(label("Label14"), QStringLiteral("1000"));
        QCOMPARE(label("Label28"), QStringLiteral("2000"));
        QCOMPARE(control<LedBar>("iLedBarX12")->value(), 2000.0);
        QCOMPARE(control<LedBar>("iLedBarX5")->value(), 1000.0);
        // input1 keeps its range of 900 to 2100 after both frames, which covers every value these
        // frames send.
        QCOMPARE(control<LedBar>("input1")->minimum(), 900.0);
        QCOMPARE(control<LedBar>("input1")->maximum(), 2100.0);
    }

    void gpsBeforeTheWindowWasOpenedLoadsItHidden() {
        m_w->connectPort();
        // The GPS frame loads FlyPID hidden. The load sends its roll trace selection before the
        // frame is handled.
        m_w->port->push(FlightFrames::gps());
        QVERIFY(loaded());
        QVERIFY(!loaded()->isVisible());
        QCOMPARE(m_w->port->takeWritten(),
                 hex("A55A04D6DAAA"));  // its load selected the roll trace
        // The labels fill only on a refresh, even while the window is hidden.
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(label("Label29"), QStringLiteral("经度:120.0122度"));
        openFromMenu();
        QVERIFY(loaded()->isVisible());
        // Showing the window keeps what the hidden window displayed and sends no second trace
        // selection.
        QCOMPARE(label("Label29"), QStringLiteral("经度:120.0122度"));
        QCOMPARE(label("Label52"), QStringLiteral("锁定卫星:9颗"));
        QVERIFY(m_w->port->takeWritten().isEmpty());
    }

    void channelValuesDoNotLoadTheWindowAndLoadResetsThem() {
        m_w->connectPort();
        // Channel values that arrive before any load are not kept. The later load resets every
        // channel, so Label2 and Label12 read 1500 after it.
        m_w->port->push(FlightFrames::pwmIn({1600, 1601, 1602, 1603, 1604, 1605}));
        QVERIFY(!loaded());
        QVERIFY(m_w->port->written().isEmpty());
        m_w->port->push(FlightFrames::status());  // a label: loads the window
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(label("Label2"), QStringLiteral("1500"));
        QCOMPARE(label("Label12"), QStringLiteral("1500"));
        QCOMPARE(label("Label59"), QStringLiteral("平衡模式"));
        m_w->port->push(FlightFrames::pwmIn({1600, 1601, 1602, 1603, 1604, 1605}));
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(label("Label2"), QStringLiteral("1600"));
    }

    void eachGroupsLampBlinksWithItsFrame() {
        openFromMenu();
        m_w->connectPort();
        Lamp* gps = control<Lamp>("iLedRoundX1");
        Lamp* target = control<Lamp>("iLedRoundX2");
        Lamp* status = control<Lamp>("iLedRoundX3");
        QList<bool> seen;
        // One GPS frame every 200 ms. Each frame flips the lamp, which gives lit, dark, lit, dark.
        for (int k = 0; k < 4; ++k) {
            m_w->port->push(FlightFrames::gps());
            VirtualTime::advance(200);
            seen << gps->isLit();
        }
        QCOMPARE(seen, (QList<bool>{true, false, true, false}));
        QVERIFY(!target->isLit() && !status->isLit());
        // The target and status lamps flip only with their own frames.
        m_w->port->push(FlightFrames::target());
        VirtualTime::advance(FlyPID::RefreshMs);
        QVERIFY(target->isLit() && !status->isLit());
        m_w->port->push(FlightFrames::status());
        VirtualTime::advance(FlyPID::RefreshMs);
        QVERIFY(status->isLit());
        // The status frame also fills the altitude and voltage labels with one decimal.
        QCOMPARE(label("Label56"), QStringLiteral("高度:50.0米"));
        QCOMPARE(label("Label61"), QStringLiteral("电池电压:12.4V"));
        // Without frames the lamps stand still.
        VirtualTime::advance(1000);
        // After a second with no frames, the GPS lamp stays as the fourth frame left it, dark. The
        // other two lamps stay lit.
        QVERIFY(!gps->isLit() && target->isLit() && status->isLit());
    }

    // Every frame changes its lamp at once, however many frames one 20 ms refresh sees.
    // Steps: 'f' one frame, 'c' two frames in one chunk, 'r' 20 ms. Each step's character in
    // `lit` is the lamp afterwards (1 lit).
    void lampChangesOnceForEveryFrame_data() {
        // Trace of "fffrr": lit, dark, lit, and then two refreshes leave it lit, giving "10111". A
        // refresh never changes the lamp itself.
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("lamp");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("lit");
        const QByteArray gps = FlightFrames::gps();
        QTest::newRow("one frame a refresh") << gps << "iLedRoundX1"
                                             << "frfrfrfr"
                                             << "11001100";
        QTest::newRow("two frames in one refresh") << gps << "iLedRoundX1"
                                                   << "ffr"
                                                   << "100";
        QTest::newRow("three frames in one refresh") << gps << "iLedRoundX1"
                                                     << "fffrr"
                                                     << "10111";
        // A chunk holding two frames flips the lamp twice, so "c" leaves it where it was. Only the
        // single "f" turns it on.
        QTest::newRow("two frames in one chunk") << FlightFrames::target() << "iLedRoundX2"
                                                 << "rcrfcr"
                                                 << "000111";
        QTest::newRow("within and across refreshes") << FlightFrames::status() << "iLedRoundX3"
                                                     << "ffrfrrfffr"
                                                     << "1001110100";
    }
    void lampChangesOnceForEveryFrame() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, lamp);
        QFETCH(QString, steps);
        QFETCH(QString, lit);
        openFromMenu();
        m_w->connectPort();
        // The buffer from qPrintable lasts to the end of the full expression. That is long enough,
        // because control() copies the name into a QString.
        Lamp* l = control<Lamp>(qPrintable(lamp));
        QVERIFY(!l->isLit());
        QString seen;
        for (QChar step : steps) {
            if (step == u'f') m_w->port->push(frame);
            if (step == u'c') m_w->port->push(frame + frame);
            // A 20 ms step, one refresh period, with no frame.
            if (step == u'r') VirtualTime::advance(20);
            seen += l->isLit() ? u'1' : u'0';
        }
        QCOMPARE(seen, lit);
    }

    void closeBoxUnloadsAndTheNextFrameLoadsAfresh() {
        openFromMenu();
        m_w->connectPort();
        // Enabling Command2 and filling the boxes here makes the reset after the reload visible.
        m_w->port->push(FlightFrames::pid(0xD1, 1, 2, 3));
        QVERIFY(control<QPushButton>("Command2")->isEnabled());
        closeWindow();
        QVERIFY(!loaded());
        // The first frame after the close loads a new hidden window. That window has its write
        // buttons disabled and Text1 back to "0", and it selects the roll trace again.
        m_w->port->push(FlightFrames::gps());
        QVERIFY(loaded() && !loaded()->isVisible());
        QVERIFY(!control<QPushButton>("Command2")->isEnabled());
        QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("0"));
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04D6DAAA"));
    }

    void traceSamplesReachTheChart() {
        openFromMenu();
        m_w->connectPort();
        StripChart* chart = control<StripChart>("iPlotX1");
        // The chart has three channels. Channel 2, titled PID, is drawn yellow and carries the
        // control output.
        QCOMPARE(chart->channelCount(), 3);
        QCOMPARE(chart->channelTitle(2), QStringLiteral("PID"));
        QCOMPARE(chart->channelColor(0), QColor(255, 0, 0));
        QCOMPARE(chart->channelColor(2), QColor(255, 255, 0));
        QCOMPARE(chart->timeLabels(), StripChart::TimeLabels::Clock);
        // The value axis starts at 1 to 361 and keeps that range until data arrives.
        QCOMPARE(chart->visibleValueRange(), (AxisRange{1, 361}));
        // Target 12.5, current -3.25 and output 0.125. The labels use two decimals, so the output
        // shows as 0.13.
        m_w->port->push(FlightFrames::pidTrace(12.5f, -3.25f, 0.125f));
        VirtualTime::advance(FlyPID::RefreshMs);
        for (int ch = 0; ch < 3; ++ch) QCOMPARE(chart->pointCount(ch), 1);
        QCOMPARE(label("Label42"), QStringLiteral("目标值：12.50"));
        QCOMPARE(label("Label43"), QStringLiteral("当前值：-3.25"));
        QCOMPARE(label("Label44"), QStringLiteral("控制量：0.13"));
        // Placed at its time of arrival, 9:05:07 local time, in ms since 1970.
        QCOMPARE(chart->series(1).x(0),
                 double(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7)).toMSecsSinceEpoch()));
        QCOMPARE(chart->series(1).value(0), -3.25f);
        // The value axis has left its start range for the data's.
        const AxisRange values = chart->visibleValueRange();
        QVERIFY(values.from <= -3.25 && values.to >= 12.5);
        QVERIFY(values.length() < 360);

        // The user drags the chart away from the newest samples; "跟踪最新" brings it back.
        QTest::mousePress(chart, Qt::LeftButton, {}, chart->rect().center());
        QTest::mouseMove(chart, chart->rect().center() + QPoint(120, 40));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, chart->rect().center() + QPoint(120, 40));
        QVERIFY(!chart->isFollowing());
        // Command7 turns both following and autoscaling back on.
        control<QPushButton>("Command7")->click();
        QVERIFY(chart->isFollowing());
        QVERIFY(chart->isAutoScaling());

        // Unticking Check2 hides the control output; its samples keep coming.
        control<QCheckBox>("Check2")->click();
        QVERIFY(!chart->isChannelVisible(2));
        QVERIFY(chart->isChannelVisible(0) && chart->isChannelVisible(1));
        // While hidden, channel 2 still takes samples, so its point count reaches 2.
        m_w->port->push(FlightFrames::pidTrace(1, 2, 3));
        VirtualTime::advance(FlyPID::RefreshMs);
        QCOMPARE(chart->pointCount(2), 2);
        control<QCheckBox>("Check2")->click();
        QVERIFY(chart->isChannelVisible(2));

        // Check1 was ticked when the window loaded, so this click turns tracking off.
        control<QCheckBox>("Check1")->click();
        QVERIFY(!loaded()->tracking());
    }

    void servoNeutralDialog() {
        openFromMenu();
        // Command12 opens the servomid dialog as a child of the main window, where findChild
        // locates it.
        control<QPushButton>("Command12")->click();
        servomid* dialog = m_w->osc->findChild<servomid*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("记录中立位置"));
        const int lines = m_w->lines().size();
        // Port closed: "记录" hides the dialog and sends and logs nothing.
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(m_w->port->written().isEmpty());
        QCOMPARE(m_w->lines().size(), lines);

        m_w->connectPort();
        control<QPushButton>("Command12")->click();
        QCOMPARE(m_w->osc->findChild<servomid*>(), dialog);  // hidden, not destroyed
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // "取消"
        QVERIFY(!dialog->isVisible());
        QVERIFY(m_w->port->written().isEmpty());

        control<QPushButton>("Command12")->click();
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Code 0xF5 with checksum 0x04 + 0xF5 = 0xF9. Unlike the PID commands, a sent
        // servo-neutral command logs two lines: the message and the frame in hex.
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04F5F9AA"));
        QVERIFY(txdLit());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_w->lines().mid(m_w->lines().size() - 2),
                 (QStringList{QStringLiteral(">  记录舵机中立位 命令已经发送！"),
                              QStringLiteral(">  命令格式(HEX): A5 5A 04 F5 F9 AA")}));
    }

    void servoNeutralWithoutTheFlightWindowDoesNotLoadIt() {
        m_w->connectPort();
        // The record slot is called through the main window's servomid with FlyPID never loaded.
        // Sending does not load FlyPID.
        m_w->osc->servoMid().Command1_Click();
        QCOMPARE(m_w->port->takeWritten(), hex("A55A04F5F9AA"));
        QVERIFY(!loaded());
    }

    void failedWriteIsLogged() {
        openFromMenu();
        m_w->connectPort();
        // The fake port now refuses writes, so the send logs a failure line instead of the frame.
        m_w->port->setWriteFails(true);
        m_w->osc->servoMid().Command1_Click();
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  命令发送失败: 串口写入出错"));
    }

    void aboutWindow() {
        m_w->osc->findChild<QAction*>(QStringLiteral("abfly"))->trigger();
        flyabout* about = m_w->osc->findChild<flyabout*>();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("关于飞控 www.kelvane.example"));
        const auto text = [about](const char* name) {
            return about->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("Label1"), QStringLiteral("Torvik飞控上位机  版本 Release-2.8"));
        QCOMPARE(text("Label3"), QStringLiteral("官方网址  www.kelvane.example"));
        QVERIFY(text("Label2").contains(QStringLiteral("support@kelvane.example")));
        const QPixmap picture = about->findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap();
        // The picture label holds a 500 by 375 pixmap.
        QCOMPARE(picture.size(), QSize(500, 375));
        // Command1 hides the about window without destroying it, so the next trigger shows the
        // same object.
        about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!about->isVisible());
        m_w->osc->findChild<QAction*>(QStringLiteral("abfly"))->trigger();
        QCOMPARE(m_w->osc->findChild<flyabout*>(), about);
    }
};

// QTEST_MAIN creates the application object that these widget tests need before any window is
// built.
QTEST_MAIN(TestFlyPid)
#include "tst_flypid.moc"
