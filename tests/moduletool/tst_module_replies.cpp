// What Vantor does with the module's frames, seen on the window: readings, the replies to the
// configuration commands, the calibration values, and the receiver's messages.
#include "calib/hmc5883_calib.h"
#include "moduletool/acc.h"
#include "support_vantor_osc.h"

using namespace Qt::StringLiterals;

namespace {
// Closing line that every configuration and offsets reply ends with; the tests expect it as the
// last new log line.
const QString Maker = u">  ----shop.kelvane.example----"_s;
}

class TestModuleReplies : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh window with its port already connected, so frames pushed into the
    // port reach the receiver at once.
    void init() {
        m_v = std::make_unique<VantorOsc>();
        m_v->connectPort();
    }
    void cleanup() { m_v.reset(); }

    void imuReadings_data();
    void imuReadings();
    void motionReadingsReachTheAccWindowToo();
    void configRead_data();
    void configRead();
    void configWrittenAndOffsetsWritten();
    void offsetsRead();
    void accExtreme_data();
    void accExtreme();
    void magRangeIntoTheCalibrationWindow();
    void receiverRules_data();
    void receiverRules();
    void overflowDuringAFrame();
    void overlongFrame();

private:
    // Reset in cleanup, so no receiver state, label text or count from one test carries into the
    // next.
    std::unique_ptr<VantorOsc> m_v;
};

void TestModuleReplies::imuReadings_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("texts");  // Label19 20 21 16 17 18 24
    // Worked example: 0x0D80 is 3456 and shows as 345.6, while 0x8005 has the top bit set and
    // shows as -0.5, so the top bit gives the sign and the value is in tenths; 0x8000 shows as 0,
    // and 0x2794 is 10132, shown as 101320Pa.
    QTest::newRow("whole frame")
        << QByteArray::fromHex("0D80800580000D4800FB27940032")
        << QStringList{u"航向:345.6"_s,        u"俯仰:-0.5"_s,   u"横滚:0"_s,
                       u"高度:340m"_s,         u"温度:25.1度"_s, u"气压:101320Pa"_s,
                       u"姿态解算:50 次每秒"_s};
    // A short frame shows the fields it holds; the others keep their design texts.
    QTest::newRow("five bytes") << QByteArray::fromHex("0D80800580")
                                << QStringList{u"航向:345.6"_s, u"俯仰:-0.5"_s, u"Roll"_s,
                                               u"高度"_s,       u"温度"_s,      u"压力"_s,
                                               u"解算速率"_s};
}

void TestModuleReplies::imuReadings() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, texts);
    // Frame::build wraps the bare payload under command 0xA1 with header, length and sum, so each
    // row varies only the payload.
    m_v->port->push(Frame::build(0xA1, payload));
    // The labels are written on a timer rather than as the frame arrives, so the test waits
    // ReadingsMs before reading them.
    VirtualTime::advance(vantor::OSC::ReadingsMs);
    QStringList shown;
    for (const char* l :
         {"Label19", "Label20", "Label21", "Label16", "Label17", "Label18", "Label24"})
        shown << m_v->text(l);
    QCOMPARE(shown, texts);
    // One 0xA1 frame counts as one solved frame and no sensor frame; these counts feed the
    // per-second rate labels.
    QCOMPARE(m_v->osc->solvedCount(), qint16(1));
    QCOMPARE(m_v->osc->sensorCount(), qint16(0));
}

void TestModuleReplies::motionReadingsReachTheAccWindowToo() {
    // Frames faster than the labels are drawn: each label shows the newest frame's value,
    // ReadingsMs after the first frame that changed it.
    m_v->port->push(moduleFrame(0xA2, "000100010001000100010001000100010001"));
    // This frame replaces the all-1 values of the first before the timer fires, so only its values
    // may show.
    m_v->port->push(moduleFrame(0xA2, "8005000A3FFF0001800200030100810000FF"));
    // One millisecond short of ReadingsMs the labels still hold their design text, "X" for Label7.
    VirtualTime::advance(vantor::OSC::ReadingsMs - 1);
    QCOMPARE(m_v->text("Label7"), u"X"_s);
    VirtualTime::advance(1);
    QStringList shown;
    for (int i = 7; i <= 15; ++i)
        shown << m_v->text(QByteArray("Label" + QByteArray::number(i)).constData());
    // Label7 to Label15 in order; the top bit is the sign, so 0x8005 gives -5, 0x3FFF 16383,
    // 0x8100 -256 and 0x00FF 255.
    QCOMPARE(shown, (QStringList{u" AX:-5"_s, u" AY:10"_s, u" AZ:16383"_s, u" GX:1"_s, u" GY:-2"_s,
                                 u" GZ:3"_s, u" HX:256"_s, u" HY:-256"_s, u" HZ:255"_s}));
    // ACC shows the bare accelerometer values; the window exists now, hidden.
    ACC& acc = m_v->osc->acc();
    QVERIFY(!acc.isVisible());
    QCOMPARE(acc.label(u"Label5"_s)->text(), u"-5"_s);
    QCOMPARE(acc.label(u"Label10"_s)->text(), u"10"_s);
    QCOMPARE(acc.label(u"Label16"_s)->text(), u"16383"_s);
    // Both 0xA2 frames are counted, although the first was never drawn.
    QCOMPARE(m_v->osc->sensorCount(), qint16(2));
}

void TestModuleReplies::configRead_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("selected");
    // 01 picks the second frame entry, 03 the 100Hz rate and 07 the eighth baud entry, 115200; the
    // next row shows rate code 01 is 200Hz, so rate codes count from 1 and code 0 selects nothing.
    QTest::newRow("01 03 07") << QByteArray::fromHex("010307")
                              << QStringList{u"姿态角+传感器"_s, u"100Hz"_s, u"115200"_s};
    QTest::newRow("first entries")
        << QByteArray::fromHex("000100") << QStringList{u"姿态角"_s, u"200Hz"_s, u"4800"_s};
    // Values a list has no entry for leave it as it was (here: nothing selected).
    QTest::newRow("out of range") << QByteArray::fromHex("030908")
                                  << QStringList{QString(), QString(), QString()};
    QTest::newRow("rate code 0") << QByteArray::fromHex("020000")
                                 << QStringList{u"传感器"_s, QString(), u"4800"_s};
    // A one-byte payload sets only the frame list; the rate and baud lists keep no selection.
    QTest::newRow("short: one byte")
        << QByteArray::fromHex("02") << QStringList{u"传感器"_s, QString(), QString()};
}

void TestModuleReplies::configRead() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, selected);
    m_v->port->push(Frame::build(0xB1, payload));
    QStringList shown;
    for (const char* c : {"Combo1", "Combo2", "Combo3"})
        shown << m_v->control<QComboBox>(c)->currentText();
    QCOMPARE(shown, selected);
    QCOMPARE(m_v->newLines(), (QStringList{u">  读取配置成功!"_s, Maker}));
    // A configuration read enables only the configuration write button; the offsets write button
    // waits for an offsets reply.
    QVERIFY(m_v->control<QPushButton>("Command6")->isEnabled());
    QVERIFY(!m_v->control<QPushButton>("Command5")->isEnabled());
}

void TestModuleReplies::configWrittenAndOffsetsWritten() {
    m_v->port->push(moduleFrame(0xB3));
    QCOMPARE(m_v->newLines(),
             (QStringList{u">  写入配置成功!"_s, u">  需要的帧 和 上传速率 已更新..."_s,
                          u">  新波特率需要Pellix重启动后才能生效！"_s, Maker}));
    // Marks the log, so the next newLines holds only the lines of the 0xB6 reply.
    m_v->mark();
    m_v->port->push(moduleFrame(0xB6));
    QCOMPARE(m_v->newLines(),
             (QStringList{u">  写入角度偏置成功!"_s, u">  新的偏置已经生效"_s, Maker}));
    // Neither reply enables a write button.
    QVERIFY(!m_v->control<QPushButton>("Command6")->isEnabled());
    QVERIFY(!m_v->control<QPushButton>("Command5")->isEnabled());
}

void TestModuleReplies::offsetsRead() {
    // Three sign-and-magnitude words in tenths: 0x007B is 123 giving 12.3, 0x800A is -10 giving
    // -1, and 0x0708 is 1800 giving 180.
    m_v->port->push(moduleFrame(0xB5, "007B800A0708"));
    QCOMPARE(m_v->control<QLineEdit>("Text1")->text(), u"12.3"_s);
    QCOMPARE(m_v->control<QLineEdit>("Text2")->text(), u"-1"_s);
    QCOMPARE(m_v->control<QLineEdit>("Text3")->text(), u"180"_s);
    QCOMPARE(m_v->newLines(), (QStringList{u">  读取角度偏置成功!"_s, Maker}));
    // An offsets reply enables the offsets write button.
    QVERIFY(m_v->control<QPushButton>("Command5")->isEnabled());
    // A short reply fills the boxes it holds.
    m_v->port->push(moduleFrame(0xB5, "8001"));
    QCOMPARE(m_v->control<QLineEdit>("Text1")->text(), u"-0.1"_s);
    QCOMPARE(m_v->control<QLineEdit>("Text2")->text(), u"-1"_s);
}

void TestModuleReplies::accExtreme_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<float>>("values");  // axmin axmax aymin aymax azmin azmax
    // The first two bytes are a signed magnitude (0x81F4 is -500) and the third selects the
    // extreme it sets; selector 02 is the Y minimum, shown in Label9.
    QTest::newRow("81 F4 02: Y negative") << QByteArray::fromHex("81F402") << u"Label9"_s
                                          << u"-500"_s << QList<float>{0, 0, -500, 0, 0, 0};
    QTest::newRow("X negative") << QByteArray::fromHex("C00000") << u"Label6"_s << u"-16384"_s
                                << QList<float>{-16384, 0, 0, 0, 0, 0};
    QTest::newRow("Y positive") << QByteArray::fromHex("400003") << u"Label8"_s << u"16384"_s
                                << QList<float>{0, 0, 0, 16384, 0, 0};
    QTest::newRow("Z positive") << QByteArray::fromHex("3E8005") << u"Label14"_s << u"16000"_s
                                << QList<float>{0, 0, 0, 0, 0, 16000};
    // Selector 6 and a missing selector leave every extreme and every label at 0.
    QTest::newRow("selector 6 ignored") << QByteArray::fromHex("81F406") << QString() << QString()
                                        << QList<float>{0, 0, 0, 0, 0, 0};
    QTest::newRow("no selector byte")
        << QByteArray::fromHex("81F4") << QString() << QString() << QList<float>{0, 0, 0, 0, 0, 0};
}

void TestModuleReplies::accExtreme() {
    QFETCH(QByteArray, payload);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QList<float>, values);
    m_v->port->push(Frame::build(0xA5, payload));
    VirtualTime::advance(vantor::OSC::ReadingsMs);
    ACC& acc = m_v->osc->acc();
    // Only the selected extreme changes; the other five stay 0.
    QCOMPARE((QList<float>{acc.axmin, acc.axmax, acc.aymin, acc.aymax, acc.azmin, acc.azmax}),
             values);
    // Labels in the order of the values list: X min and max, Y min and max, Z min and max; each
    // label the row does not name must still read 0.
    for (const char* l : {"Label6", "Label7", "Label9", "Label8", "Label15", "Label14"}) {
        const QString name = QString::fromLatin1(l);
        QCOMPARE(acc.label(name)->text(), name == label ? text : u"0"_s);
    }
    // Extreme replies fill the accelerometer window without showing it.
    QVERIFY(!acc.isVisible());
}

void TestModuleReplies::magRangeIntoTheCalibrationWindow() {
    // Six signed words in the order max X, Y, Z, then min X, Y, Z: 0x8005 is -5, 0x0010 is 16,
    // 0x8000 is 0 and 0x7FFF is 32767, stored as sent even where a maximum lies below its minimum.
    m_v->port->push(moduleFrame(0xA4, "80050010000080007FFF0001"));
    hmc5883_calib& calib = m_v->osc->hmcCalib();
    QCOMPARE((QList<float>{calib.max_hx, calib.max_hy, calib.max_hz, calib.min_hx, calib.min_hy,
                           calib.min_hz}),
             (QList<float>{-5, 16, 0, 0, 32767, 1}));
}

void TestModuleReplies::receiverRules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offsetReplies");  // OffsetsWritten frames handled
    QTest::addColumn<int>("sumErrors");
    // Length 04 counts the bytes from itself to the AA tail; the sum BA is the low byte of length
    // plus command plus payload, here 04 + B6.
    const QByteArray written = moduleFrame(0xB6);  // A5 5A 04 B6 BA AA
    QTest::newRow("good frame") << written << 1 << 0;
    // An extra AA straight after a good frame hands the same frame over a second time.
    QTest::newRow("a second AA handles it again") << written + "\xAA" << 2 << 0;
    // After a reset, a frame may begin at 5A without its A5.
    QTest::newRow("bare 5A after start-up") << written.mid(1) << 1 << 0;
    // Bytes between A5 and 5A are skipped.
    QTest::newRow("bytes between A5 and 5A") << "\xA5\x11\x22" + written.mid(1) << 1 << 0;
    // BB does not match the sum BA, so the frame is rejected and the next AA does not hand it
    // over.
    QTest::newRow("bad sum, then AA ignored") << QByteArray::fromHex("A55A04B6BBAAAA") << 0 << 1;
    // After a bad sum the receiver still takes the next good frame.
    QTest::newRow("bad sum, then a good frame")
        << QByteArray::fromHex("A55A04B6BBAA") + written << 1 << 1;
}

void TestModuleReplies::receiverRules() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, offsetReplies);
    QFETCH(int, sumErrors);
    // The connect button reset the receiver, as after start-up. Byte by byte and whole.
    for (int chunk : {1, int(bytes.size())}) {
        m_v->click("Command1");  // close
        m_v->click("Command1");  // open again: the receiver starts afresh
        // Lets the close and open reports finish before the mark, so only the frame's own lines
        // are counted.
        VirtualTime::advance(200);
        m_v->mark();
        for (int i = 0; i < bytes.size(); i += chunk) m_v->port->push(bytes.mid(i, chunk));
        QCOMPARE(m_v->newLines().count(u">  写入角度偏置成功!"_s), offsetReplies);
        QCOMPARE(m_v->newLines().count(u">  Check-Sum Error!"_s), sumErrors);
    }
}

void TestModuleReplies::overflowDuringAFrame() {
    const QByteArray frame = moduleFrame(0xB5, "007B800A0708");
    // Six bytes of the frame arrive, then the overflow, then the rest; the frame is still handled
    // after the overflow is reported.
    m_v->port->push(frame.left(6));
    m_v->port->raiseOverflow();
    m_v->port->push(frame.mid(6));
    QCOMPARE(m_v->newLines(),
             (QStringList{u">  ComPort Buffer Overflow!"_s, u">  读取角度偏置成功!"_s, Maker}));
    QCOMPARE(m_v->control<QLineEdit>("Text3")->text(), u"180"_s);
    // Both buffers were emptied twice: at start-up and for the overflow.
    QCOMPARE(m_v->port->clearOutputCount(), 2);
    QCOMPARE(m_v->port->clearInputCount(), 2);
}

void TestModuleReplies::overlongFrame() {
    // Length 0xFE announces 254, but no tail comes: storing stops after 32760 bytes.
    m_v->port->push(QByteArray::fromHex("A55AFE") + QByteArray(32761, '\x01'));
    // The error is reported once and the stored bytes are dropped.
    QCOMPARE(m_v->newLines(), QStringList{u">  Error! Com"_s});
    // The receiver is idle again and takes the next frame.
    m_v->port->push(moduleFrame(0xB6));
    // Index 1, because the new lines begin with the error line.
    QCOMPARE(m_v->newLines().value(1), u">  写入角度偏置成功!"_s);
}

QTEST_MAIN(TestModuleReplies)
#include "tst_module_replies.moc"
