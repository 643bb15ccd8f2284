// The configuration commands as the module receives them: every button's bytes, the
// configuration write from the three lists, the offsets write with its range checks, and
// nothing at all on a closed port.
#include "calib/dialog1.h"
#include "calib/hmc5883_calib.h"
#include "moduletool/acc.h"
#include "support_vantor_osc.h"

using namespace Qt::StringLiterals;

// Each test builds its own VantorOsc, so nothing written, logged or shown carries over from one
// row or test to the next.
class TestModuleCommands : public QObject {
    Q_OBJECT
private slots:
    void buttonsWriteTheirFrames_data();
    void buttonsWriteTheirFrames();
    void magCalibrationIsSilent();
    void writeConfig_data();
    void writeConfig();
    void writeOffsets_data();
    void writeOffsets();
    void closedPortSendsNothing();
};

void TestModuleCommands::buttonsWriteTheirFrames_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("bytes");
    // Row names are the button captions; each row expects the one whole frame that a single click
    // writes.
    QTest::newRow("标零") << u"Command9"_s << QByteArray::fromHex("A55A04E0E4AA");
    QTest::newRow("清零") << u"Command4"_s << QByteArray::fromHex("A55A04E2E6AA");
    QTest::newRow("读取配置") << u"Command8"_s << QByteArray::fromHex("A55A04B0B4AA");
    QTest::newRow("读取 offsets") << u"Command3"_s << QByteArray::fromHex("A55A04B5B9AA");
    QTest::newRow("标定") << u"Command10"_s << QByteArray::fromHex("A55A04E6EAAA");
}

void TestModuleCommands::buttonsWriteTheirFrames() {
    QFETCH(QString, button);
    QFETCH(QByteArray, bytes);
    // The port is connected before the click, and takeWritten empties the write buffer, so the
    // comparison sees only this click's bytes.
    VantorOsc v;
    v.connectPort();
    v.click(button.toLatin1().constData());
    QCOMPARE(v.port->takeWritten().toHex(' '), bytes.toHex(' '));
    QCOMPARE(v.newLines(), QStringList());  // none of them logs anything
    // "标定" shows the accelerometer window, not modal.
    QCOMPARE(v.osc->acc().isVisible(), button == u"Command10"_s);
}

void TestModuleCommands::magCalibrationIsSilent() {
    VantorOsc v;
    v.connectPort();
    // Command2 only shows Dialog1; the first frame goes out on its OK button, and the second on
    // Command1 of the calibration window.
    v.click("Command2");
    Dialog1& start = v.osc->dialog1();
    QVERIFY(start.isVisible());
    start.OKButton->click();
    // takeWritten between the two clicks keeps the first frame from showing up in the second
    // comparison.
    QCOMPARE(v.port->takeWritten(), QByteArray::fromHex("A55A04E3E7AA"));
    hmc5883_calib& calib = v.osc->hmcCalib();
    QVERIFY(calib.isVisible());
    calib.Command1->click();
    QCOMPARE(v.port->takeWritten(), QByteArray::fromHex("A55A04E1E5AA"));
    QCOMPARE(v.newLines(), QStringList());
}

void TestModuleCommands::writeConfig_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("姿态角+传感器 100Hz 115200")
        << 1 << 2 << 7 << QByteArray::fromHex("A55A07B3010307C5AA");
    // Each column is a combo box index, and the frame follows the three chosen entries.
    QTest::newRow("传感器 1Hz 4800") << 2 << 7 << 0 << QByteArray::fromHex("A55A07B3020800C4AA");
    // Lists never read: nothing selected goes out as FF, 00, FF.
    QTest::newRow("nothing selected")
        << -1 << -1 << -1 << QByteArray::fromHex("A55A07B3FF00FFB8AA");
}

void TestModuleCommands::writeConfig() {
    QFETCH(int, frames);
    QFETCH(int, rate);
    QFETCH(int, baud);
    QFETCH(QByteArray, bytes);
    VantorOsc v;
    v.connectPort();
    // The reply comes before mark(), so newLines counts only what the write itself logs, which is
    // the single progress line.
    v.port->push(moduleFrame(0xB1, "000100"));  // the read that enables "写入配置"
    v.mark();
    // Setting index -1 clears the selection, which is the case the last data row covers.
    v.control<QComboBox>("Combo1")->setCurrentIndex(frames);
    v.control<QComboBox>("Combo2")->setCurrentIndex(rate);
    v.control<QComboBox>("Combo3")->setCurrentIndex(baud);
    v.click("Command6");
    QCOMPARE(v.port->takeWritten().toHex(' '), bytes.toHex(' '));
    QCOMPARE(v.newLines(), QStringList{u">  正在写入配置..."_s});
}

void TestModuleCommands::writeOffsets_data() {
    QTest::addColumn<QStringList>("typed");  // Text1 yaw, Text2 pitch, Text3 roll
    QTest::addColumn<QByteArray>("bytes");   // empty: nothing written
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("boxes");  // the boxes afterwards
    const QStringList writing{u">  正在写入偏置..."_s};
    // Going by the row names, each box is read as its leading number, scaled by ten and truncated
    // toward zero, so 180.09 becomes 1800 and -0.05 becomes zero.
    QTest::newRow("12.3, -1, 180") << QStringList{u"12.3"_s, u"-1"_s, u"180"_s}
                                   << QByteArray::fromHex("A55A0AB6007B800A0708D4AA") << writing
                                   << QStringList{u"12.3"_s, u"-1"_s, u"180"_s};
    QTest::newRow("180.09 is 1800") << QStringList{u"180.09"_s, u"0"_s, u"0"_s}
                                    << QByteArray::fromHex("A55A0AB6070800000000CFAA") << writing
                                    << QStringList{u"180.09"_s, u"0"_s, u"0"_s};
    QTest::newRow("-0.05 is 00 00, text reads its leading number")
        << QStringList{u"2.5abc"_s, u"-0.05"_s, u"abc"_s}
        << QByteArray::fromHex("A55A0AB6001900000000D9AA") << writing
        << QStringList{u"2.5abc"_s, u"-0.05"_s, u"abc"_s};
    // A value out of range writes nothing, logs one line for that axis and resets only that box to
    // "0"; the other boxes keep what was typed.
    QTest::newRow("180.1 refused") << QStringList{u"180.1"_s, u"5"_s, u"5"_s} << QByteArray()
                                   << QStringList{u">  Yaw 最大偏置不应大于180度，请重新输入"_s}
                                   << QStringList{u"0"_s, u"5"_s, u"5"_s};
    // All three checks run on one click: each failing axis logs its own line in the order yaw,
    // pitch, roll, and resets its box.
    QTest::newRow("three in one click")
        << QStringList{u"200"_s, u"100"_s, u"-200"_s} << QByteArray()
        << QStringList{u">  Yaw 最大偏置不应大于180度，请重新输入"_s,
                       u">  Pitch 最大偏置不应大于90度，请重新输入"_s,
                       u">  Roll 最大偏置不应小于-180度，请重新输入"_s}
        << QStringList{u"0"_s, u"0"_s, u"0"_s};
    // 1e300 is refused by the same upper-bound check as any other value above 180.
    QTest::newRow("the other three")
        << QStringList{u"-180.5"_s, u"-90.1"_s, u"1e300"_s} << QByteArray()
        << QStringList{u">  Yaw 最大偏置不应小于-180度，请重新输入"_s,
                       u">  Pitch 最大偏置不应小于-90度，请重新输入"_s,
                       u">  Roll 最大偏置不应大于180度，请重新输入"_s}
        << QStringList{u"0"_s, u"0"_s, u"0"_s};
    // The limits are inclusive: -180, 90 and -90 all pass and are written.
    QTest::newRow("pitch limits pass") << QStringList{u"-180"_s, u"90"_s, u"-90"_s}
                                       << QByteArray::fromHex("A55A0AB6870803848384DDAA") << writing
                                       << QStringList{u"-180"_s, u"90"_s, u"-90"_s};
}

void TestModuleCommands::writeOffsets() {
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, boxes);
    VantorOsc v;
    v.connectPort();
    // A 0xB5 reply has to arrive before Command5 does anything.
    v.port->push(moduleFrame(0xB5, "000000000000"));  // the read that enables "写入"
    v.mark();
    const char* names[3] = {"Text1", "Text2", "Text3"};
    // The boxes are filled after the reply, so typed text replaces whatever the reply put in them.
    for (int i = 0; i < 3; ++i) v.control<QLineEdit>(names[i])->setText(typed[i]);
    v.click("Command5");
    QCOMPARE(v.port->takeWritten().toHex(' '), bytes.toHex(' '));
    QCOMPARE(v.newLines(), lines);
    for (int i = 0; i < 3; ++i) QCOMPARE(v.control<QLineEdit>(names[i])->text(), boxes[i]);
}

void TestModuleCommands::closedPortSendsNothing() {
    VantorOsc v;
    VirtualTime::advance(200);
    // Replies enable the write buttons; the port is closed by the time the user clicks.
    v.click("Command1");
    // These replies arrive while the port is open and enable the write buttons, and the roll reply
    // puts an out-of-range value in its box.
    v.port->push(moduleFrame(0xB1, "010307"));
    v.port->push(moduleFrame(0xB5, "0000000007D0"));  // roll 200: out of range
    v.click("Command1");
    VirtualTime::advance(200);
    // mark() comes after the port has closed, so the checks below see only what the clicks log.
    v.mark();
    for (const char* b : {"Command9", "Command4", "Command8", "Command3", "Command10", "Command6"})
        v.click(b);
    // This is the capture button in the accelerometer window; like the main window's buttons, it
    // writes nothing on a closed port.
    v.osc->acc().findChild<QPushButton*>(u"Command1"_s)->click();
    QCOMPARE(v.port->written(), QByteArray());
    QCOMPARE(v.newLines(), QStringList());  // "写入配置" logs nothing either
    // The offsets' checks still run and report.
    v.click("Command5");
    QCOMPARE(v.newLines(), QStringList{u">  Roll 最大偏置不应大于180度，请重新输入"_s});
    v.mark();
    // Because of that reset, this second click passes the checks; with the port closed it writes
    // nothing and logs no progress line.
    v.click("Command5");  // now in range: nothing goes out, no progress line
    QCOMPARE(v.port->written(), QByteArray());
    QCOMPARE(v.newLines(), QStringList());
    QVERIFY(v.osc->acc().isVisible());  // "标定" shows ACC whether or not the port is open
}

QTEST_MAIN(TestModuleCommands)
#include "tst_module_commands.moc"
