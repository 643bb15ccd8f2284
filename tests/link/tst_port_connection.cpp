// The port connection control: the 200 ms port-state report after every open and close, the
// settings menu entry, the disconnect step of recording and playback, a vanished device, the
// receive event and its guard against faulting hooks, the start-up read of OSC.ini, clicks
// made before start-up, and the warning about an open port that brings no data. Virtual
// time, fake port.
#include <QFile>
#include <stdexcept>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "link/port_connection.h"
#include "platform/fake_serial_port.h"
#include "platform/program_dir.h"
#include "platform/timer.h"

namespace {

const QString Opening = QStringLiteral("正在打开端口 ...");
const QString Disconnecting = QStringLiteral("断开连接 ...");

// The fake port, whose read can be made to fail.
struct Port : FakeSerialPort {
    bool readFails = false;
    QByteArray readAll() override {
        if (readFails) throw std::runtime_error("read failed");
        return FakeSerialPort::readAll();
    }
};

// The main window as the control sees it: a log, the switch's caption and lamp, and the
// other hooks counted.
struct Window {
    enum Start { StartedUp, BeforeStartUp };
    explicit Window(ProgramVariant variant = ProgramVariant::Torvik, Start start = StartedUp) {
        ProgramDir::setOverride(dir.path());
        (void)port.setPortNumber(3);
        PortConnection::Hooks hooks;
        hooks.showMsg = [this](const QString& t) {
            if (logFails) throw std::runtime_error("log full");
            log << t;
        };
        hooks.setSwitchCaption = [this](const QString& t) { caption = t; };
        hooks.setSwitchLit = [this](bool on) { lit = on; };
        hooks.resetReceiver = [this] { ++resets; };
        hooks.hideLabel1 = [this] { ++label1Hidden; };
        hooks.showSettingsDialog = [this] { ++dialogShown; };
        hooks.received = [this](const QByteArray& b) {
            if (receiveThrows) receiveThrows();
            received += b;
            thresholdWhileReceiving = port.receiveThreshold();
        };
        link = std::make_unique<PortConnection>(port, variant, std::move(hooks));
        if (start == StartedUp) link->StartUpDone();
    }
    ~Window() { ProgramDir::setOverride(QString()); }

    void writeIni(const QByteArray& content) {
        QFile f(ProgramDir::file(QStringLiteral("OSC.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Opens the port with the switch and lets the report pass.
    void connectNow() {
        link->iSwitchLedX1_Click();
        VirtualTime::advance(PortConnection::ReportDelayMs);
        log.clear();
    }

    QTemporaryDir dir;
    Port port;
    std::unique_ptr<PortConnection> link;
    QStringList log;
    QString caption = QStringLiteral("连接 AHRS");
    bool lit = false;
    int resets = 0;
    int label1Hidden = 0;
    int dialogShown = 0;
    QByteArray received;
    int thresholdWhileReceiving = -1;
    std::function<void()> receiveThrows;  // set: the received hook throws
    bool logFails = false;
};

const QString NoData =
    QStringLiteral("COM3 已 3 秒没有收到数据,请检查设备是否连接、是否通电,以及波特率"
                   "(115200,n,8,1)是否与设备一致.");

}  // namespace

class TestPortConnection : public QObject {
    Q_OBJECT
private slots:
    void init() { VirtualTime::install(); }
    void cleanup() { VirtualTime::uninstall(); }

    void report_data();
    void report();
    void twoClicksGiveOneReport();
    void comSet_data();
    void comSet();
    void disconnectStep();
    void vanishedDevice();
    void receiveEvent();
    void faultingHookCannotDeafenTheHandler_data();
    void faultingHookCannotDeafenTheHandler();
    void startup_data();
    void startup();
    void startUpLeavesAnOpenPortAlone();
    void clicksBeforeStartUpWaitForIt_data();
    void clicksBeforeStartUpWaitForIt();
    void silentPortWarnsOncePerConnection();
    void vantorReport();
};

void TestPortConnection::report_data() {
    QTest::addColumn<bool>("startOpen");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<QStringList>("clickLog");
    QTest::addColumn<QStringList>("reportLog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<int>("label1Hidden");

    QTest::newRow("opened") << false << true << QStringList{Opening}
                            << QStringList{"COM3--115200,n,8,1", "端口打开成功 ..."} << "端口已打开"
                            << true << 1;
    QTest::newRow("open failed") << false << false << QStringList{Opening}
                                 << QStringList{"端口打开失败 ...可能原因:", "1. COM3 不存在",
                                                "2. COM3 已被其他的程序占用"}
                                 << "端口已关闭" << false << 1;
    QTest::newRow("closed") << true << true << QStringList{Disconnecting}
                            << QStringList{"已关闭 COM3 端口"} << "端口已关闭" << false << 0;
}

void TestPortConnection::report() {
    QFETCH(bool, startOpen);
    QFETCH(bool, openSucceeds);
    QFETCH(QStringList, clickLog);
    QFETCH(QStringList, reportLog);
    QFETCH(QString, caption);
    QFETCH(bool, lit);
    QFETCH(int, label1Hidden);

    Window w;
    if (startOpen) {
        w.connectNow();
        w.label1Hidden = 0;
        w.resets = 0;
    }
    w.port.setOpenResult(openSucceeds);
    const QString captionBefore = w.caption;
    w.link->iSwitchLedX1_Click();
    QCOMPARE(w.log, clickLog);
    QCOMPARE(w.resets, 1);
    QCOMPARE(w.label1Hidden, label1Hidden);

    // Nothing is reported at the click itself.
    VirtualTime::advance(PortConnection::ReportDelayMs - 1);
    QCOMPARE(w.log, clickLog);
    QCOMPARE(w.caption, captionBefore);

    VirtualTime::advance(1);
    QCOMPARE(w.log, clickLog + reportLog);
    QCOMPARE(w.caption, caption);
    QCOMPARE(w.lit, lit);
    QVERIFY(!w.link->Timer4.enabled());

    // The report is one-shot.
    VirtualTime::advance(1000);
    QCOMPARE(w.log, clickLog + reportLog);
}

void TestPortConnection::twoClicksGiveOneReport() {
    Window w;
    w.link->iSwitchLedX1_Click();  // opens
    VirtualTime::advance(100);
    w.link->iSwitchLedX1_Click();  // closes again before the report
    VirtualTime::advance(PortConnection::ReportDelayMs - 1);
    QCOMPARE(w.log, (QStringList{Opening, Disconnecting}));
    VirtualTime::advance(1);
    QCOMPARE(w.log, (QStringList{Opening, Disconnecting, "已关闭 COM3 端口"}));
    QCOMPARE(w.caption, QStringLiteral("端口已关闭"));
    QCOMPARE(w.resets, 2);
    VirtualTime::advance(1000);
    QCOMPARE(w.log.size(), 3);
}

void TestPortConnection::comSet_data() {
    QTest::addColumn<bool>("openSucceeds");
    QTest::newRow("connected") << true;
    // After a failed open the user goes to the dialog: that is not another failure.
    QTest::newRow("open failed before") << false;
}

void TestPortConnection::comSet() {
    QFETCH(bool, openSucceeds);
    Window w;
    (void)w.port.setSettings(QStringLiteral("9600,n,8,1"));
    w.port.setOpenResult(openSucceeds);
    w.connectNow();
    QCOMPARE(w.link->OpenRequested(), true);

    w.link->com_set_Click();
    QCOMPARE(w.log, QStringList{"9600,n,8,1"});
    QCOMPARE(w.dialogShown, 1);
    QVERIFY(!w.port.isOpen());
    QVERIFY(!w.link->OpenRequested());

    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, (QStringList{"9600,n,8,1", "已关闭 COM3 端口"}));
    QCOMPARE(w.caption, QStringLiteral("端口已关闭"));
    QVERIFY(!w.lit);
}

void TestPortConnection::disconnectStep() {
    Window w;
    // Closed port: recording and playback go ahead without a word.
    w.link->Disconnect();
    VirtualTime::advance(1000);
    QVERIFY(w.log.isEmpty());
    QCOMPARE(w.resets, 0);

    w.connectNow();
    w.resets = 0;
    w.link->Disconnect();
    QVERIFY(!w.port.isOpen());
    QVERIFY(!w.link->OpenRequested());
    QCOMPARE(w.resets, 1);
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, (QStringList{Disconnecting, "已关闭 COM3 端口"}));
    QVERIFY(!w.lit);
}

void TestPortConnection::vanishedDevice() {
    Window w;
    w.connectNow();
    QVERIFY(w.lit);
    w.resets = 0;

    w.port.unplug(QStringLiteral("No such file or directory"));
    QCOMPARE(w.log, QStringList{"设备已断开: COM3"});
    QVERIFY(!w.link->OpenRequested());
    QCOMPARE(w.resets, 1);
    VirtualTime::advance(PortConnection::ReportDelayMs);
    // A close the user did not ask for, not a failed open.
    QCOMPARE(w.log, (QStringList{"设备已断开: COM3", "已关闭 COM3 端口"}));
    QCOMPARE(w.caption, QStringLiteral("端口已关闭"));
    QVERIFY(!w.lit);

    // The device is back: the switch connects again and data flows.
    w.log.clear();
    w.link->iSwitchLedX1_Click();
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, (QStringList{Opening, "COM3--115200,n,8,1", "端口打开成功 ..."}));
    QVERIFY(w.lit);
    w.port.push(QByteArray("\xA5\x5A", 2));
    QCOMPARE(w.received, QByteArray("\xA5\x5A", 2));

    // An adapter that reports the loss with its port still claiming to be open: the port
    // is closed all the same.
    w.log.clear();
    emit w.port.deviceLost(QStringLiteral("still open"));
    QVERIFY(!w.port.isOpen());
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, (QStringList{"设备已断开: COM3", "已关闭 COM3 端口"}));
}

void TestPortConnection::receiveEvent() {
    Window w;
    w.connectNow();
    w.port.push(QByteArray("\x01\x02\x03", 3));
    w.port.push(QByteArray("\x04", 1));
    QCOMPARE(w.received, QByteArray("\x01\x02\x03\x04", 4));
    // The handler is not re-entered by its own reads, and listens again afterwards.
    QCOMPARE(w.thresholdWhileReceiving, 0);
    QCOMPARE(w.port.receiveThreshold(), 1);

    const int inputs = w.port.clearInputCount();
    const int outputs = w.port.clearOutputCount();
    w.port.push(QByteArray("\x05", 1));
    w.received.clear();
    w.port.raiseOverflow();
    QCOMPARE(w.log, QStringList{"缓冲区 溢出!"});
    QCOMPARE(w.port.clearInputCount(), inputs + 1);
    QCOMPARE(w.port.clearOutputCount(), outputs + 1);
    QVERIFY(w.port.pendingInput().isEmpty());
    QVERIFY(w.received.isEmpty());
    QCOMPARE(w.port.receiveThreshold(), 1);
}

void TestPortConnection::startup_data() {
    QTest::addColumn<QByteArray>("ini");  // "" = no file
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("logged");

    QTest::newRow("no file") << QByteArray() << 1 << "115200,n,8,1" << false;
    QTest::newRow("both keys") << QByteArray("[COM]\r\nPort=7\r\nSettings=9600,n,7,2\r\n") << 7
                               << "9600,n,7,2" << false;
    QTest::newRow("key case, section case")
        << QByteArray("[com]\nport=5\nSETTINGS=4800,n,8,2\n") << 5 << "4800,n,8,2" << false;
    QTest::newRow("Port only: both defaults")
        << QByteArray("[COM]\nPort=7\n") << 1 << "115200,n,8,1" << false;
    QTest::newRow("Settings only")
        << QByteArray("[COM]\nSettings=9600,n,8,1\n") << 1 << "115200,n,8,1" << false;
    QTest::newRow("port beyond the dialog's list")
        << QByteArray("[COM]\nPort=20\nSettings=9600,n,8,1\n") << 20 << "9600,n,8,1" << false;
    QTest::newRow("Port not a number")
        << QByteArray("[COM]\nPort=abc\nSettings=9600,n,8,1\n") << 1 << "115200,n,8,1" << true;
    QTest::newRow("Port with trailing text")
        << QByteArray("[COM]\nPort=3x\nSettings=9600,n,8,1\n") << 1 << "115200,n,8,1" << true;
    QTest::newRow("Port 0") << QByteArray("[COM]\nPort=0\nSettings=9600,n,8,1\n") << 1
                            << "115200,n,8,1" << true;
    QTest::newRow("Settings invalid")
        << QByteArray("[COM]\nPort=4\nSettings=9600,e,8,1\n") << 1 << "115200,n,8,1" << true;
    QTest::newRow("Settings incomplete")
        << QByteArray("[COM]\nPort=4\nSettings=,n,8,1\n") << 1 << "115200,n,8,1" << true;
    // The check ignores case; the text stays as the file has it.
    QTest::newRow("capital N kept as stored")
        << QByteArray("[COM]\nPort=6\nSettings=9600,N,8,1\n") << 6 << "9600,N,8,1" << false;
}

void TestPortConnection::startup() {
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(QString, settings);
    QFETCH(bool, logged);

    Window w;
    if (!ini.isEmpty()) w.writeIni(ini);
    w.port.setReceiveThreshold(0);
    const QString before =
        QFile::exists(ProgramDir::file("OSC.ini")) ? QString::fromLatin1(ini) : QString();

    w.link->ConfigurePort();
    QCOMPARE(w.port.portNumber(), port);
    QCOMPARE(w.port.settings(), settings);
    QCOMPARE(w.port.receiveThreshold(), 1);
    QCOMPARE(w.port.clearInputCount(), 1);
    QCOMPARE(w.port.clearOutputCount(), 1);
    QVERIFY(!w.port.isOpen());
    QCOMPARE(w.port.openCount(), 0);
    // The line about the file waits for the end of start-up: the window's own lines first.
    QVERIFY(w.log.isEmpty());
    w.link->StartUpDone();
    if (logged) {
        QCOMPARE(w.log.size(), 1);
        QVERIFY2(w.log[0].contains("COM1--115200,n,8,1"), qPrintable(w.log[0]));
    } else {
        QVERIFY(w.log.isEmpty());
    }
    // Start-up never writes the file back.
    QFile f(ProgramDir::file("OSC.ini"));
    if (ini.isEmpty()) {
        QVERIFY(!f.exists());
    } else {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(f.readAll()), before);
    }
}

// A hook that throws (a decoder fault that got past the dispatcher, a failing lamp) is
// reported once; the threshold is back at 1 and the next receive event is heard. The line
// says what became of the bytes: handed to the receiver, which finishes a chunk before it
// passes a fault on, or lost when the read itself failed.
void TestPortConnection::faultingHookCannotDeafenTheHandler_data() {
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("line");
    QTest::newRow("std::exception")
        << true << false
        << "处理接收的数据时出错: decoder broke,出错的一步已跳过,本次收到的数据已全部交给接收器,接收继续.";
    QTest::newRow("anything else")
        << false << false
        << "处理接收的数据时出错,出错的一步已跳过,本次收到的数据已全部交给接收器,接收继续.";
    QTest::newRow("the read fails")
        << false << true
        << "处理接收的数据时出错: read failed,本次收到的数据未能读出,将随下次接收一并处理,接收继续.";
}

void TestPortConnection::faultingHookCannotDeafenTheHandler() {
    QFETCH(bool, standardException);
    QFETCH(bool, readFails);
    QFETCH(QString, line);
    Window w;
    w.connectNow();
    w.port.readFails = readFails;
    if (!readFails) {
        w.receiveThrows = [standardException] {
            if (standardException) throw std::runtime_error("decoder broke");
            throw 42;
        };
    }
    w.port.push(QByteArray("\x01", 1));
    QCOMPARE(w.log, QStringList{line});
    QCOMPARE(w.port.receiveThreshold(), 1);
    w.port.push(QByteArray("\x02", 1));  // fails again: not reported again
    QCOMPARE(w.log, QStringList{line});

    w.receiveThrows = nullptr;
    w.port.readFails = false;
    w.port.push(QByteArray("\x03", 1));
    // Bytes that could not be read wait in the port and come with the next read.
    QCOMPARE(w.received, readFails ? QByteArray("\x01\x02\x03") : QByteArray("\x03", 1));

    // A new connection reports a new fault.
    w.link->iSwitchLedX1_Click();
    w.connectNow();
    w.receiveThrows = [] { throw std::runtime_error("decoder broke"); };
    w.port.push(QByteArray("\x04", 1));
    QCOMPARE(w.log.size(), 1);

    // Even a log that fails while the overflow is reported lets nothing escape.
    w.receiveThrows = nullptr;
    w.logFails = true;
    w.port.raiseOverflow();
    QCOMPARE(w.port.receiveThreshold(), 1);
    w.logFails = false;
    w.received.clear();
    w.port.push(QByteArray("\x05", 1));
    QCOMPARE(w.received, QByteArray("\x05", 1));
}

// Start-up never changes a port that is already open: not its number, not its settings, not
// its buffers, and it logs nothing about the file.
void TestPortConnection::startUpLeavesAnOpenPortAlone() {
    Window w;
    w.writeIni("[COM]\nPort=9\nSettings=4800,n,7,2\n");
    w.connectNow();
    w.port.setReceiveThreshold(0);
    const int inputs = w.port.clearInputCount();
    w.link->ConfigurePort();
    QCOMPARE(w.port.portNumber(), 3);
    QCOMPARE(w.port.settings(), QStringLiteral("115200,n,8,1"));
    QCOMPARE(w.port.appliedSettings(), QStringLiteral("115200,n,8,1"));
    QCOMPARE(w.port.clearInputCount(), inputs);
    QCOMPARE(w.port.receiveThreshold(), 1);
    QVERIFY(w.port.isOpen());
    QVERIFY(w.log.isEmpty());
}

// Clicks made before start-up has read OSC.ini run once it is done, on the file's settings.
void TestPortConnection::clicksBeforeStartUpWaitForIt_data() {
    QTest::addColumn<QString>("clicks");  // s: the switch, c: the settings entry
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("dialogShown");

    QTest::newRow("switch") << "s" << true
                            << QStringList{Opening, "COM5--9600,N,8,1", "端口打开成功 ..."} << 0;
    QTest::newRow("switch twice: one report")
        << "ss" << false << QStringList{Opening, Disconnecting, "已关闭 COM5 端口"} << 0;
    QTest::newRow("switch, then the settings entry")
        << "sc" << false << QStringList{Opening, "9600,N,8,1", "已关闭 COM5 端口"} << 1;
    QTest::newRow("settings entry") << "c" << false
                                    << QStringList{"9600,N,8,1", "已关闭 COM5 端口"} << 1;
}

void TestPortConnection::clicksBeforeStartUpWaitForIt() {
    QFETCH(QString, clicks);
    QFETCH(bool, open);
    QFETCH(QStringList, log);
    QFETCH(int, dialogShown);

    Window w(ProgramVariant::Torvik, Window::BeforeStartUp);
    w.writeIni("[COM]\nPort=5\nSettings=9600,N,8,1\n");
    for (QChar c : clicks) {
        if (c == u's')
            w.link->iSwitchLedX1_Click();
        else
            w.link->com_set_Click();
    }
    // Nothing happens before start-up: no open on the defaults, no line, no report.
    QCOMPARE(w.port.openCount(), 0);
    QCOMPARE(w.dialogShown, 0);
    QVERIFY(w.log.isEmpty());
    QVERIFY(!w.link->Timer4.enabled());

    w.link->ConfigurePort();
    w.link->ClearOpenRequested();
    w.link->StartUpDone();
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, log);
    QCOMPARE(w.port.isOpen(), open);
    QCOMPARE(w.port.portNumber(), 5);
    QCOMPARE(w.dialogShown, dialogShown);
    if (open) QCOMPARE(w.port.appliedSettings(), QStringLiteral("9600,N,8,1"));

    // From now on a click acts at once.
    w.log.clear();
    w.link->iSwitchLedX1_Click();
    QCOMPARE(w.log.size(), 1);
    QCOMPARE(w.port.isOpen(), !open);
}

void TestPortConnection::silentPortWarnsOncePerConnection() {
    Window w;
    w.connectNow();  // opened at t = 0, reported at 200
    VirtualTime::advance(PortConnection::NoDataWarningMs - PortConnection::ReportDelayMs - 1);
    QVERIFY(w.log.isEmpty());
    VirtualTime::advance(1);
    QCOMPARE(w.log, QStringList{NoData});
    VirtualTime::advance(20000);
    QCOMPARE(w.log, QStringList{NoData});  // once per connection
    w.port.push(QByteArray("\x01", 1));
    VirtualTime::advance(20000);
    QCOMPARE(w.log, QStringList{NoData});

    // A new connection on which data flows: no warning while bytes come, one 3 s after the
    // last of them.
    w.link->iSwitchLedX1_Click();
    w.connectNow();
    for (int i = 0; i < 10; ++i) {
        w.port.push(QByteArray("\x55", 1));
        VirtualTime::advance(PortConnection::NoDataWarningMs - 1);
    }
    w.port.raiseOverflow();  // a flood is data too
    VirtualTime::advance(PortConnection::NoDataWarningMs - 1);
    QCOMPARE(w.log, QStringList{"缓冲区 溢出!"});
    VirtualTime::advance(1);
    QCOMPARE(w.log, (QStringList{"缓冲区 溢出!", NoData}));

    // Closed before the 3 s are up, or never opened: nothing to warn about.
    w.link->iSwitchLedX1_Click();
    w.connectNow();
    VirtualTime::advance(1000);
    w.link->iSwitchLedX1_Click();
    VirtualTime::advance(10000);
    QCOMPARE(w.log, (QStringList{Disconnecting, "已关闭 COM3 端口"}));
    w.log.clear();
    w.port.setOpenResult(false);
    w.link->iSwitchLedX1_Click();
    VirtualTime::advance(10000);
    QCOMPARE(w.log.size(), 4);  // "正在打开端口 ..." and the three failure lines
    w.port.setOpenResult(true);
    w.log.clear();
    w.connectNow();
    w.link->Disconnect();
    VirtualTime::advance(10000);
    w.link->iSwitchLedX1_Click();
    w.port.unplug();
    VirtualTime::advance(10000);
    QVERIFY2(!w.log.contains(NoData), qPrintable(w.log.join(u'\n')));
}

void TestPortConnection::vantorReport() {
    Window w(ProgramVariant::Vantor);
    // The module tool reports the closed port once after start-up.
    QVERIFY(w.link->Timer4.enabled());
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, QStringList{"端口已关闭 ..."});
    QCOMPARE(w.caption, QStringLiteral("端口已关闭"));

    w.log.clear();
    w.port.setOpenResult(false);
    w.link->iSwitchLedX1_Click();
    VirtualTime::advance(PortConnection::ReportDelayMs);
    QCOMPARE(w.log, (QStringList{Opening, "端口已关闭 ..."}));

    w.log.clear();
    w.port.setOpenResult(true);
    w.connectNow();
    w.port.raiseOverflow();
    QCOMPARE(w.log, QStringList{"ComPort Buffer Overflow!"});
}

QTEST_GUILESS_MAIN(TestPortConnection)
#include "tst_port_connection.moc"
