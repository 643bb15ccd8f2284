// Torvik's main window and its port: a click on the connect switch before start-up has run,
// start-up clearing OpenRequested, closing the window or "退出" closing the port, and an
// overflow event in the middle of a frame. Virtual time, fake port.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <stdexcept>

#include "instruments/lamp.h"
#include "instruments/message_log.h"
#include "link/port_connection.h"
#include "protocol/frame.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

using namespace Qt::StringLiterals;

class TestOscLink : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    // The window as the splash creates it, on this OSC.ini; StartUp runs 200 ms later.
    void create(const QByteArray& ini = QByteArray()) {
        if (!ini.isEmpty()) QVERIFY(m_w->writeFile(QStringLiteral("OSC.ini"), ini));
        m_w->create();
    }

private slots:
    void init() { m_w = std::make_unique<TorvikOsc>(); }
    void cleanup() { m_w.reset(); }

    // The user clicks "连接 AHRS" as soon as the window shows, before start-up has read
    // OSC.ini: the port opens on the file's settings, the start lines stay, and no line
    // claims the file is wrong.
    void switchClickedBeforeStartUp() {
        create("[COM]\r\nPort=3\r\nSettings=9600,N,8,1\r\n");
        m_w->osc->show();
        VirtualTime::advance(100);
        m_w->control<SwitchLed>("iSwitchLedX1")->click();
        QVERIFY(!m_w->port->isOpen());
        VirtualTime::advance(100);  // StartUp
        QVERIFY(m_w->port->isOpen());
        QCOMPARE(m_w->port->portNumber(), 3);
        QCOMPARE(m_w->port->appliedSettings(), QStringLiteral("9600,N,8,1"));
        VirtualTime::advance(PortConnection::ReportDelayMs);
        const QStringList expected{
            QStringLiteral("1:  Torvik V2.8 启动成功!"),
            QStringLiteral(">  --------    开始    --------"),
            QStringLiteral(">  --1. 检查串口设备是否正确 --"),
            QStringLiteral(">  --2. 点击 打开端口按钮接收数据"),
            QStringLiteral(">  --shop.kelvane.example--"),
            QStringLiteral(">  最新版本的软件 到www.kelvane.example 下载"),
            QStringLiteral(">  正在打开端口 ..."),
            QStringLiteral(">  COM3--9600,N,8,1"),
            QStringLiteral(">  端口打开成功 ..."),
        };
        QCOMPARE(m_w->lines(), expected);
        QCOMPARE(m_w->control<SwitchLed>("iSwitchLedX1")->caption(), QStringLiteral("端口已打开"));
        QVERIFY(m_w->control<SwitchLed>("iSwitchLedX1")->isLit());
    }

    // An OSC.ini that cannot be used gets its line after the six start lines, so the log
    // still begins with "1:  Torvik V2.8 启动成功!"; a click made before start-up runs after
    // that line, on the defaults.
    void unusableSettingsFileIsLoggedAfterTheStartLines_data() {
        QTest::addColumn<bool>("clickedEarly");
        QTest::newRow("left alone") << false;
        QTest::newRow("switch clicked before start-up") << true;
    }
    void unusableSettingsFileIsLoggedAfterTheStartLines() {
        QFETCH(bool, clickedEarly);
        create("[COM]\r\nPort=abc\r\nSettings=9600,n,8,1\r\n");
        VirtualTime::advance(100);
        if (clickedEarly) m_w->control<SwitchLed>("iSwitchLedX1")->click();
        VirtualTime::advance(100 + PortConnection::ReportDelayMs);
        QStringList expected{
            u"1:  Torvik V2.8 启动成功!"_s,
            u">  --------    开始    --------"_s,
            u">  --1. 检查串口设备是否正确 --"_s,
            u">  --2. 点击 打开端口按钮接收数据"_s,
            u">  --shop.kelvane.example--"_s,
            u">  最新版本的软件 到www.kelvane.example 下载"_s,
            u">  OSC.ini 中的端口设置无效(Port=abc Settings=9600,n,8,1),已改用默认值 COM1--115200,n,8,1"_s,
        };
        if (clickedEarly)
            expected << u">  正在打开端口 ..."_s << u">  COM1--115200,n,8,1"_s
                     << u">  端口打开成功 ..."_s;
        QCOMPARE(m_w->lines(), expected);
    }

    // A step that fails while a chunk is handled (here the handling of its first frame) is
    // skipped; the receiver still handles the rest of the chunk, and the line says so.
    void faultInAChunkSkipsOnlyTheFailedStep() {
        create();
        VirtualTime::advance(200);
        m_w->connectPort();
        FrameReceiver& receiver = m_w->osc->receiver();
        int calls = 0;
        receiver.onGoodFrame = [&calls, handle = receiver.onGoodFrame] {
            if (++calls == 1) throw std::runtime_error("lamp broke");
            handle();
        };
        const qsizetype before = m_w->lines().size();
        m_w->port->push(TestFrames::imu(100, 0, 0) + TestFrames::imu(450, 0, 0));
        QCOMPARE(calls, 2);
        QCOMPARE(m_w->lines().mid(before),
                 QStringList{u">  处理接收的数据时出错: lamp broke,出错的一步已跳过,"
                             u"本次收到的数据已全部交给接收器,接收继续."_s});
        VirtualTime::advance(40);
        QCOMPARE(m_w->osc->findChild<QLabel*>(u"Label19"_s)->text(), u"航向:45.0"_s);
    }

    // Start-up's step 7: whatever the switch left in OpenRequested, start-up clears it.
    void startUpClearsOpenRequested() {
        create();
        VirtualTime::advance(200);
        m_w->port->setOpenResult(false);
        m_w->control<SwitchLed>("iSwitchLedX1")->click();
        QVERIFY(m_w->osc->connection().OpenRequested());
        m_w->osc->StartUp();
        QVERIFY(!m_w->osc->connection().OpenRequested());
    }

    void endingTheProgramClosesThePort_data() {
        QTest::addColumn<bool>("exitMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("退出") << true;
    }
    void endingTheProgramClosesThePort() {
        QFETCH(bool, exitMenu);
        create();
        m_w->osc->show();
        VirtualTime::advance(200);
        m_w->connectPort();
        if (exitMenu)
            m_w->control<QAction>("ExitC")->trigger();
        else
            m_w->osc->close();
        QVERIFY(!m_w->osc->isVisible());
        QVERIFY(!m_w->port->isOpen());
    }

    // A receive-buffer overflow empties the port's buffers but leaves the receiver alone: a
    // frame half received completes when its remaining bytes arrive intact.
    void overflowLeavesTheFrameInProgress_data() {
        QTest::addColumn<int>("split");
        QTest::newRow("after the header") << 2;
        QTest::newRow("after the length byte") << 3;
        QTest::newRow("in the payload") << 9;
        QTest::newRow("before the tail") << 19;
    }
    void overflowLeavesTheFrameInProgress() {
        QFETCH(int, split);
        create();
        VirtualTime::advance(200);
        m_w->connectPort();
        const QByteArray frame = TestFrames::imu(900, -55, 300, 456);
        QCOMPARE(frame.size(), 20);
        m_w->port->push(frame.left(split));
        m_w->port->raiseOverflow();
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  缓冲区 溢出!"));
        QVERIFY(!m_w->control<Lamp>("iLedRectangleX1")->isLit());
        m_w->port->push(frame.mid(split));
        QVERIFY(m_w->control<Lamp>("iLedRectangleX1")->isLit());
        VirtualTime::advance(40);
        QCOMPARE(m_w->osc->findChild<QLabel*>(QStringLiteral("Label16"))->text(),
                 QStringLiteral("高度:45.6m"));
    }

    // A decoder that throws is reported once per frame type and connection, in the program's
    // words; the other decoders of that frame, and the frames after it, are still handled.
    void decoderFaultReportedOncePerTypeAndConnection() {
        create();
        VirtualTime::advance(200);
        m_w->connectPort();
        int laterDecoderRuns = 0;
        m_w->osc->dispatcher().add(
            0x77, [](const QByteArray&) { throw std::runtime_error("bad field"); });
        m_w->osc->dispatcher().add(0x77, [&](const QByteArray&) { ++laterDecoderRuns; });
        m_w->osc->dispatcher().add(0x78, [](const QByteArray&) { throw 42; });
        const qsizetype before = m_w->lines().size();
        for (int i = 0; i < 3; ++i) {
            m_w->port->push(Frame::build(0x77, QByteArray(2, '\x01')));
            m_w->port->push(Frame::build(0x78));
        }
        m_w->port->push(TestFrames::imu(900, -55, 300, 456));
        QCOMPARE(m_w->lines().mid(before),
                 (QStringList{u">  解码 0x77 帧时出错: bad field,该帧已跳过,接收继续."_s,
                              u">  解码 0x78 帧时出错,该帧已跳过,接收继续."_s}));
        QCOMPARE(laterDecoderRuns, 3);
        VirtualTime::advance(40);
        QCOMPARE(m_w->osc->findChild<QLabel*>(u"Label16"_s)->text(), u"高度:45.6m"_s);
        // A new connection reports it again.
        m_w->control<SwitchLed>("iSwitchLedX1")->click();
        m_w->connectPort();
        const qsizetype reconnected = m_w->lines().size();
        m_w->port->push(Frame::build(0x77, QByteArray(2, '\x01')));
        QCOMPARE(m_w->lines().mid(reconnected).size(), 1);
    }
};

QTEST_MAIN(TestOscLink)
#include "tst_osc_link.moc"
