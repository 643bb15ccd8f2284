// Vantor's main window as a user meets it: start-up, the connect button and its report, the
// frame rates, "Clear", the menu entries, closing, a window that grows, and what the
// updater takes from it (the port's baud rate, word of a vanished device).
#include <QAccessible>
#include <QMenu>

#include "calib/about.h"
#include "link/commset.h"
#include "platform/file_dialogs.h"
#include "support_vantor_osc.h"
#include "updater/update_window.h"

using namespace Qt::StringLiterals;

// Each test builds its own VantorOsc and drives it by clicks, menu actions, pushed port bytes and
// VirtualTime::advance, which fires the window's timers, such as the report 200 ms after a port
// change and the one-second frame-rate tick.
class TestVantorOsc : public QObject {
    Q_OBJECT
private slots:
    void startUpLines();
    void startUpSettings_data();
    void startUpSettings();
    void connectButtonReports_data();
    void connectButtonReports();
    void clearThenTheNextLine();
    void frameRatesEverySecond();
    void aboutAndHelpLines();
    void menuEntriesOpenTheirWindows();
    void endingTheProgramClosesThePort_data();
    void endingTheProgramClosesThePort();
    void windowGrowsIntoItsLog();
    void upgradeWaitsAsLongAsThePortsLineNeeds();
    void upgradeEndsWhenTheDeviceVanishes();

private:
    // The updater window with a 3000-byte image, its upgrade started and answered by 'C'.
    static UpdateWindow& startUpgrade(VantorOsc& v);
};

void TestVantorOsc::startUpLines() {
    VantorOsc v;
    QCOMPARE(v.osc->windowTitle(), u"Pellix PRO www.kelvane.example"_s);
    // The eight start-up lines, written at construction before any timer runs.
    const QStringList expected = {
        u"1:  Pellix DEMO 上位机启动成功!"_s,   u">  特别提示："_s,
        u">  本软件只用于配置专业版的Pellix"_s, u">  --------    开始    --------"_s,
        u">  --1. 检查串口设备是否正确 --"_s,   u">  --2. 点击 打开端口按钮接收数据"_s,
        u">  --shop.kelvane.example--"_s,       u">  ------------------------------"_s,
    };
    QCOMPARE(v.lines(), expected);
    QVERIFY(!v.port->isOpen());
    // The write buttons wait for the module's first replies; nothing has been read yet.
    QVERIFY(!v.control<QPushButton>("Command6")->isEnabled());
    QVERIFY(!v.control<QPushButton>("Command5")->isEnabled());
    QVERIFY(v.control<QPushButton>("Command8")->isEnabled());
    for (const char* combo : {"Combo1", "Combo2", "Combo3"}) {
        // No list has a selection at start; each shows the placeholder until the module's
        // configuration is read.
        QCOMPARE(v.control<QComboBox>(combo)->currentIndex(), -1);
        QCOMPARE(v.control<QComboBox>(combo)->placeholderText(), u"未读取"_s);
    }
    // Eight frame rates; the baud list's eighth entry is 115200, which configuration code 07
    // selects.
    QCOMPARE(v.control<QComboBox>("Combo2")->count(), 8);
    QCOMPARE(v.control<QComboBox>("Combo3")->itemText(7), u"115200"_s);
    for (const char* box : {"Text1", "Text2", "Text3"})
        QCOMPARE(v.control<QLineEdit>(box)->text(), u"未读取"_s);
    // Lists and boxes are named by their captions in the accessibility tree.
    const std::pair<const char*, QString> named[] = {
        {"Combo1", u"需要的帧"_s}, {"Combo2", u"帧刷新率"_s}, {"Combo3", u"接口波特率"_s},
        {"Text1", u"Yaw"_s},       {"Text2", u"Pitch"_s},     {"Text3", u"Roll"_s}};
    for (const auto& [control, name] : named) {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(v.control<QWidget>(control));
        // Fails if the widget has no accessibility interface, before its name is read.
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    // 200 ms after start-up the closed port is reported on its own line.
    VirtualTime::advance(199);
    // At 199 ms the closed-port line has not come yet.
    QCOMPARE(v.lines().size(), 8);
    VirtualTime::advance(1);
    QCOMPARE(v.lines().mid(8), QStringList{u">  端口已关闭 ..."_s});
    QCOMPARE(v.control<QPushButton>("Command1")->text(), u"端口已关闭"_s);
}

void TestVantorOsc::startUpSettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("settings");
    QTest::newRow("no file") << QByteArray() << 1 << u"115200,n,8,1"_s;
    // A Port key without Settings is not used: the port stays 1 with the default settings.
    QTest::newRow("only Port") << QByteArray("[COM]\r\nPort=4\r\n") << 1 << u"115200,n,8,1"_s;
    QTest::newRow("both, as stored")
        << QByteArray("[COM]\r\nPort=3\r\nSettings=9600,N,8,1\r\n") << 3 << u"9600,N,8,1"_s;
}

void TestVantorOsc::startUpSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(QString, settings);
    // A null ini means no settings file at all.
    VantorOsc v(ini.isEmpty() ? nullptr : ini.constData());
    QCOMPARE(v.port->portNumber(), port);
    QCOMPARE(v.port->settings(), settings);
    QCOMPARE(v.lines().size(), 8);  // silently
    // At start-up each port buffer is cleared once.
    QCOMPARE(v.port->clearInputCount(), 1);
    QCOMPARE(v.port->clearOutputCount(), 1);
}

void TestVantorOsc::connectButtonReports_data() {
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("caption");
    QTest::newRow("opened") << true
                            << QStringList{u">  正在打开端口 ..."_s, u">  COM3--115200,n,8,1"_s,
                                           u">  端口打开成功 ..."_s}
                            << u"端口已打开"_s;
    QTest::newRow("missing or busy")
        << false << QStringList{u">  正在打开端口 ..."_s, u">  端口已关闭 ..."_s}
        << u"端口已关闭"_s;
}

void TestVantorOsc::connectButtonReports() {
    QFETCH(bool, opens);
    QFETCH(QStringList, lines);
    QFETCH(QString, caption);
    // Port 3 from the settings file appears in the COM3 report line.
    VantorOsc v("[COM]\r\nPort=3\r\nSettings=115200,n,8,1\r\n");
    VirtualTime::advance(200);
    v.mark();
    // Decides whether the next open succeeds; false stands for a missing or busy port.
    v.port->setOpenResult(opens);
    v.click("Command1");
    // Only the first line appears at the click; the rest follow 200 ms later.
    QCOMPARE(v.newLines(), lines.mid(0, 1));
    VirtualTime::advance(200);
    // newLines still counts from the mark, so it now holds the first line and the rest.
    QCOMPARE(v.newLines(), lines);
    QCOMPARE(v.control<QPushButton>("Command1")->text(), caption);
    // A failed open leaves nothing to close.
    if (!opens) return;
    // A second click closes the port.
    v.mark();
    v.click("Command1");
    VirtualTime::advance(200);
    QVERIFY(!v.port->isOpen());
    QCOMPARE(v.newLines(), (QStringList{u">  断开连接 ..."_s, u">  端口已关闭 ..."_s}));
}

void TestVantorOsc::clearThenTheNextLine() {
    VantorOsc v;
    v.click("Command7");
    // Clear empties the log down to one "Clear...." line, kept both in the log and in the Text_msg
    // box.
    QCOMPARE(v.osc->log().text(), u"Clear...."_s);
    QCOMPARE(v.control<QPlainTextEdit>("Text_msg")->toPlainText(), u"Clear...."_s);
    VirtualTime::advance(200);
    // Later lines are appended after a CRLF.
    QCOMPARE(v.osc->log().text(), u"Clear....\r\n>  端口已关闭 ..."_s);
}

void TestVantorOsc::frameRatesEverySecond() {
    VantorOsc v;
    v.connectPort();
    // Moves to the next whole second, e.g. from 1234 ms by 766 to 2000, so the next 1000 ms is one
    // tick period holding all the frames pushed below.
    VirtualTime::advance(1000 - VirtualTime::now() % 1000);  // just after a tick
    QCOMPARE(v.text("Label22"), u"解算后数据0 帧每秒"_s);
    QCOMPARE(v.text("Label23"), u"传感器数据0 帧每秒"_s);
    // Three solved frames and two sensor frames within one second.
    for (int i = 0; i < 3; ++i) v.port->push(moduleFrame(0xA1, "0000000000000000000000000000"));
    for (int i = 0; i < 2; ++i)
        v.port->push(moduleFrame(0xA2, "000000000000000000000000000000000000"));
    VirtualTime::advance(1000);
    QCOMPARE(v.text("Label22"), u"解算后数据3 帧每秒"_s);
    QCOMPARE(v.text("Label23"), u"传感器数据2 帧每秒"_s);
    VirtualTime::advance(1000);  // no frames: both counts back to 0
    QCOMPARE(v.text("Label22"), u"解算后数据0 帧每秒"_s);
    QCOMPARE(v.text("Label23"), u"传感器数据0 帧每秒"_s);
}

void TestVantorOsc::aboutAndHelpLines() {
    VantorOsc v;
    VirtualTime::advance(200);
    // Marks after the closed-port report, so only the About lines are compared.
    v.mark();
    v.action("About_P")->trigger();
    QCOMPARE(v.newLines(), (QStringList{
                               u">  此程序为Pellix 专业版的上位机用于配置AHRS和升级AHRS操作。"_s,
                               u">  不对其他设备使用此软件产生的错误负责！"_s,
                               u">  二次开发请联系店主 ,shop.kelvane.example"_s,
                           }));
    QVERIFY(v.osc->aboutWindow().isVisible());
    // The About window opens modeless, so the main window stays usable.
    QVERIFY(!v.osc->aboutWindow().isModal());
    QCOMPARE(v.osc->aboutWindow().Label3->text(), u"Pellix上位机 版本: Release-Pro1.0"_s);
    v.mark();
    v.action("Help_F")->trigger();
    QCOMPARE(
        v.newLines(),
        (QStringList{
            u">  关于程序的通信协议，可以发送邮件到作者的邮箱 support@kelvane.example 免费索取"_s,
            u">  二次开发请联系店主 ,shop.kelvane.example"_s}));
}

void TestVantorOsc::menuEntriesOpenTheirWindows() {
    VantorOsc v;
    v.connectPort();
    // 端口设置: the settings line, the dialog in its module-tool form, the port closed and
    // reported 200 ms later.
    v.action("com_set")->trigger();
    // The first new line is the current port settings.
    QCOMPARE(v.newLines().value(0), u">  115200,n,8,1"_s);
    QVERIFY(v.osc->commSet().isVisible());
    // The settings dialog offers 14 ports.
    QCOMPARE(v.osc->commSet().portCount(), 14);
    // Opening the settings dialog closes the port.
    QVERIFY(!v.port->isOpen());
    VirtualTime::advance(200);
    QCOMPARE(v.newLines().value(1), u">  端口已关闭 ..."_s);

    v.action("updataf")->trigger();
    QVERIFY(v.osc->updateWindow().isVisible());
    QCOMPARE(v.osc->updateWindow().windowTitle(), u"Pellix 固件升级 Powered By Kelvane"_s);
    // The menus as the user reads them.
    QStringList menus;
    for (QAction* a : v.osc->menuBar()->actions()) menus << a->text();
    // Top-level menu titles in their order on the menu bar.
    QCOMPARE(menus, (QStringList{u"设置"_s, u"程序"_s, u"升级"_s, u"退出"_s}));
    QCOMPARE(v.action("updataf")->text(), u"升级AHRS的程序固件"_s);
}

void TestVantorOsc::endingTheProgramClosesThePort_data() {
    QTest::addColumn<QString>("how");
    // The window's close box, the top-level exit menu and the exit entry under the settings menu;
    // each must close the port and both windows.
    QTest::newRow("close box") << u"close"_s;
    QTest::newRow("退出 menu") << u"ExitC"_s;
    QTest::newRow("设置 > 退出") << u"Exit"_s;
}

void TestVantorOsc::endingTheProgramClosesThePort() {
    QFETCH(QString, how);
    VantorOsc v;
    v.osc->show();
    v.connectPort();
    // The updater is open too, so its closing with the main window is checked.
    v.osc->updateWindow().show();
    if (how == u"close"_s)
        v.osc->close();
    else
        v.osc->findChild<QAction*>(how)->trigger();
    QVERIFY(!v.port->isOpen());
    QVERIFY(!v.osc->isVisible());
    QVERIFY(!v.osc->updateWindow().isVisible());
}

void TestVantorOsc::windowGrowsIntoItsLog() {
    VantorOsc v;
    v.osc->show();
    const QSize design = v.osc->size();
    // The design size is also the minimum, so the window can only grow.
    QCOMPARE(v.osc->minimumSize(), design);
    const QRect log = v.control<QPlainTextEdit>("Text_msg")->geometry();
    const QRect frame1 = v.control<QWidget>("Frame1")->geometry();
    v.osc->resize(design + QSize(300, 200));
    // All the extra width and height goes to the log; its top-left corner stays.
    QCOMPARE(v.control<QPlainTextEdit>("Text_msg")->geometry(), log.adjusted(0, 0, 300, 200));
    // Frame1 keeps its place and size.
    QCOMPARE(v.control<QWidget>("Frame1")->geometry(), frame1);
    // Command7 stays 80 px right of the log's right edge as the log widens.
    QCOMPARE(v.control<QWidget>("Command7")->geometry().right(),
             v.control<QPlainTextEdit>("Text_msg")->geometry().right() + 10 + 70);
    // Nothing of the form lies outside the window at its design size.
    v.osc->resize(design);
    // Only direct children of the central widget are checked; a failure prints the widget's name.
    for (QWidget* w : v.osc->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(v.osc->centralWidget()->rect().contains(w->geometry()),
                 qPrintable(w->objectName()));
    v.osc->resize(design + QSize(300, 200));
    saveScreenshot(*v.osc, u"vantor_grown.png"_s);
}

// Writes a 3000-byte image of 0x5A bytes into the test directory, answers the file dialog with its
// path, starts the upgrade and, 20 ms later, pushes 0x43 ('C') as the module's answer.
UpdateWindow& TestVantorOsc::startUpgrade(VantorOsc& v) {
    const QString image = v.dir.filePath(u"fw.bin"_s);
    QFile f(image);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the image");
    f.write(QByteArray(3000, '\x5A'));
    f.close();
    UpdateWindow& up = v.osc->updateWindow();
    FileDialogs::setScript([image](const FileDialogRequest&) { return image; });
    up.Command1_Click();
    // Clears the script, so no later file dialog is answered with this image.
    FileDialogs::setScript({});
    up.findChild<QPushButton*>(u"Command2"_s)->click();
    VirtualTime::advance(20);  // the loader command and one 0xAB
    v.port->push(QByteArray::fromHex("43"));
    return up;
}

void TestVantorOsc::upgradeWaitsAsLongAsThePortsLineNeeds() {
    // At 9600 baud a 1029-byte block needs 1072 ms on the line: the module's ACK may come
    // 1000 + 1072 ms after it went out.
    VantorOsc v("[COM]\r\nPort=1\r\nSettings=9600,n,8,1\r\n");
    v.connectPort();
    UpdateWindow& up = startUpgrade(v);
    // After 'C' the port has received 140 bytes: 6 of the loader command, one 0xAB and a first
    // block of 133.
    QCOMPARE(v.port->written().size(), 6 + 1 + 133);
    v.port->push(QByteArray::fromHex("06"));  // block 1
    // 1029 bytes at 10 bits each (9600,n,8,1) take 1071.9 ms, rounded to 1072; 1000 + 1072 = 2072
    // ms, so at 2071 the upgrade still runs and at 2072 it has timed out.
    VirtualTime::advance(2071);
    QVERIFY(up.upgrade().upload());
    VirtualTime::advance(1);
    QVERIFY(!up.upgrade().upload());
    QVERIFY(up.findChild<QPlainTextEdit*>(u"Text2"_s)->toPlainText().contains(u"超时 取消升级"_s));
}

void TestVantorOsc::upgradeEndsWhenTheDeviceVanishes() {
    VantorOsc v;
    v.connectPort();
    UpdateWindow& up = startUpgrade(v);
    // While the upgrade runs, the receiver's onByte hook is set; unplugging ends the upgrade and
    // clears the hook.
    QVERIFY(v.osc->receiver().onByte);
    v.port->unplug();
    QVERIFY(!up.upgrade().upload());
    QVERIFY(!v.osc->receiver().onByte);
    // The cancel reason is the last line of the upgrade log.
    QCOMPARE(up.findChild<QPlainTextEdit*>(u"Text2"_s)->toPlainText().split(u'\n').last(),
             u"设备已断开 取消升级"_s);
}

QTEST_MAIN(TestVantorOsc)
#include "tst_vantor_osc.moc"
