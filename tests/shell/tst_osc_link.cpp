// Torvik's main window and its port: a click on the connect switch before start-up has run,
// start-up clearing OpenRequested, closing the window or "退出" closing the port, and an
// overflow event in the middle of a frame. Virtual time, fake port.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "instruments/lamp.h"
#include "instruments/message_log.h"
#include "instruments/switch_led.h"
#include "link/port_connection.h"
#include "platform/fake_serial_port.h"
#include "platform/program_dir.h"
#include "protocol/frame.h"
#include "shell/osc.h"
#include "support_osc_frames.h"

using namespace Qt::StringLiterals;

class TestOscLink : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<OSC> m_osc;
    FakeSerialPort* m_port = nullptr;

    template <typename T>
    T* control(const char* name) const {
        T* w = m_osc->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QStringList logLines() const { return m_osc->log().text().split(QStringLiteral("\r\n")); }

    // The window as the splash creates it; StartUp runs 200 ms later.
    void create(const QByteArray& ini = QByteArray()) {
        if (!ini.isEmpty()) {
            QFile f(m_dir.filePath(QStringLiteral("OSC.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        auto port = std::make_unique<FakeSerialPort>();
        m_port = port.get();
        m_osc = std::make_unique<OSC>(std::move(port));
    }
    void connectPort() {
        control<SwitchLed>("iSwitchLedX1")->click();
        VirtualTime::advance(PortConnection::ReportDelayMs);
        QVERIFY(m_port->isOpen());
    }

private slots:
    void init() {
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        QFile::remove(m_dir.filePath(QStringLiteral("OSC.ini")));
    }
    void cleanup() {
        m_osc.reset();
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    // The user clicks "连接 AHRS" as soon as the window shows, before start-up has read
    // OSC.ini: the port opens on the file's settings, the start lines stay, and no line
    // claims the file is wrong.
    void switchClickedBeforeStartUp() {
        create("[COM]\r\nPort=3\r\nSettings=9600,N,8,1\r\n");
        m_osc->show();
        VirtualTime::advance(100);
        control<SwitchLed>("iSwitchLedX1")->click();
        QVERIFY(!m_port->isOpen());
        VirtualTime::advance(100);  // StartUp
        QVERIFY(m_port->isOpen());
        QCOMPARE(m_port->portNumber(), 3);
        QCOMPARE(m_port->appliedSettings(), QStringLiteral("9600,N,8,1"));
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
        QCOMPARE(logLines(), expected);
        QCOMPARE(control<SwitchLed>("iSwitchLedX1")->caption(), QStringLiteral("端口已打开"));
        QVERIFY(control<SwitchLed>("iSwitchLedX1")->isLit());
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
        if (clickedEarly) control<SwitchLed>("iSwitchLedX1")->click();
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
        QCOMPARE(logLines(), expected);
    }

    // A step that fails while a chunk is handled (here the handling of its first frame) is
    // skipped; the receiver still handles the rest of the chunk, and the line says so.
    void faultInAChunkSkipsOnlyTheFailedStep() {
        create();
        VirtualTime::advance(200);
        connectPort();
        FrameReceiver& receiver = m_osc->receiver();
        int calls = 0;
        receiver.onGoodFrame = [&calls, handle = receiver.onGoodFrame] {
            if (++calls == 1) throw std::runtime_error("lamp broke");
            handle();
        };
        const qsizetype before = logLines().size();
        m_port->push(TestFrames::imu(100, 0, 0) + TestFrames::imu(450, 0, 0));
        QCOMPARE(calls, 2);
        QCOMPARE(logLines().mid(before),
                 QStringList{u">  处理接收的数据时出错: lamp broke,出错的一步已跳过,"
                             u"本次收到的数据已全部交给接收器,接收继续."_s});
        VirtualTime::advance(40);
        QCOMPARE(m_osc->findChild<QLabel*>(u"Label19"_s)->text(), u"航向:45.0"_s);
    }

    // Start-up's step 7: whatever the switch left in OpenRequested, start-up clears it.
    void startUpClearsOpenRequested() {
        create();
        VirtualTime::advance(200);
        m_port->setOpenResult(false);
        control<SwitchLed>("iSwitchLedX1")->click();
        QVERIFY(m_osc->connection().OpenRequested());
        m_osc->StartUp();
        QVERIFY(!m_osc->connection().OpenRequested());
    }

    void endingTheProgramClosesThePort_data() {
        QTest::addColumn<bool>("exitMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("退出") << true;
    }
    void endingTheProgramClosesThePort() {
        QFETCH(bool, exitMenu);
        create();
        m_osc->show();
        VirtualTime::advance(200);
        connectPort();
        if (exitMenu)
            control<QAction>("ExitC")->trigger();
        else
            m_osc->close();
        QVERIFY(!m_osc->isVisible());
        QVERIFY(!m_port->isOpen());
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
        connectPort();
        const QByteArray frame = TestFrames::imu(900, -55, 300, 456);
        QCOMPARE(frame.size(), 20);
        m_port->push(frame.left(split));
        m_port->raiseOverflow();
        QCOMPARE(logLines().last(), QStringLiteral(">  缓冲区 溢出!"));
        QVERIFY(!control<Lamp>("iLedRectangleX1")->isLit());
        m_port->push(frame.mid(split));
        QVERIFY(control<Lamp>("iLedRectangleX1")->isLit());
        VirtualTime::advance(40);
        QCOMPARE(m_osc->findChild<QLabel*>(QStringLiteral("Label16"))->text(),
                 QStringLiteral("高度:45.6m"));
    }

    // A decoder that throws is reported once per frame type and connection, in the program's
    // words; the other decoders of that frame, and the frames after it, are still handled.
    void decoderFaultReportedOncePerTypeAndConnection() {
        create();
        VirtualTime::advance(200);
        connectPort();
        int laterDecoderRuns = 0;
        m_osc->dispatcher().add(0x77,
                                [](const QByteArray&) { throw std::runtime_error("bad field"); });
        m_osc->dispatcher().add(0x77, [&](const QByteArray&) { ++laterDecoderRuns; });
        m_osc->dispatcher().add(0x78, [](const QByteArray&) { throw 42; });
        const qsizetype before = logLines().size();
        for (int i = 0; i < 3; ++i) {
            m_port->push(Frame::build(0x77, QByteArray(2, '\x01')));
            m_port->push(Frame::build(0x78));
        }
        m_port->push(TestFrames::imu(900, -55, 300, 456));
        QCOMPARE(logLines().mid(before),
                 (QStringList{u">  解码 0x77 帧时出错: bad field,该帧已跳过,接收继续."_s,
                              u">  解码 0x78 帧时出错,该帧已跳过,接收继续."_s}));
        QCOMPARE(laterDecoderRuns, 3);
        VirtualTime::advance(40);
        QCOMPARE(m_osc->findChild<QLabel*>(u"Label16"_s)->text(), u"高度:45.6m"_s);
        // A new connection reports it again.
        control<SwitchLed>("iSwitchLedX1")->click();
        connectPort();
        const qsizetype reconnected = logLines().size();
        m_port->push(Frame::build(0x77, QByteArray(2, '\x01')));
        QCOMPARE(logLines().mid(reconnected).size(), 1);
    }
};

QTEST_MAIN(TestOscLink)
#include "tst_osc_link.moc"
