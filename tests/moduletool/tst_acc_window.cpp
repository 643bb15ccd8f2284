// The accelerometer calibration window: captures ask the module for an extreme, the save
// checks the six extremes in order and finishes the calibration, the window keeps its values.
#include "moduletool/acc.h"
#include "support_vantor_osc.h"

using namespace Qt::StringLiterals;

namespace {
// ReportAccExtreme: value (sign and magnitude) and selector.
QByteArray extreme(int value, int selector) {
    const int v = value < 0 ? (0x8000 | -value) : value;
    QByteArray payload;
    payload.append(char(v >> 8)).append(char(v & 0xFF)).append(char(selector));
    return Frame::build(0xA5, payload);
}
QPushButton* button(ACC& acc, const char* name) {
    return acc.findChild<QPushButton*>(QString::fromLatin1(name));
}
}  // namespace

class TestAccWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_v = std::make_unique<VantorOsc>();
        m_v->connectPort();
        m_v->click("Command10");  // "标定": start, then the window
        m_v->mark();
    }
    void cleanup() { m_v.reset(); }

    void windowAsCreated();
    void captureButtons_data();
    void captureButtons();
    void saveChecks_data();
    void saveChecks();
    void savedValuesStayForTheNextCalibration();

private:
    ACC& acc() { return m_v->osc->acc(); }
    std::unique_ptr<VantorOsc> m_v;
};

void TestAccWindow::windowAsCreated() {
    QVERIFY(acc().isVisible());
    QVERIFY(!acc().isModal());
    QCOMPARE(acc().windowTitle(), u"加速度标定"_s);
    QCOMPARE(acc().label(u"Label6"_s)->text(), u"0"_s);
    QCOMPARE(acc().label(u"Label5"_s)->text(), u"Label5"_s);
    QCOMPARE(acc().Label20->text(), QString());
    // Pressing save in a fresh window: every extreme is 0.
    acc().Command7->click();
    QCOMPARE(acc().Label20->text(), u"错误的标定值 X轴 负最小值"_s);
    QVERIFY(acc().isVisible());
    QCOMPARE(m_v->port->written(), QByteArray());
}

void TestAccWindow::captureButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("X 取负最大值") << u"Command1"_s << QByteArray::fromHex("A55A05A000A5AA");
    QTest::newRow("X 取正最大值") << u"Command2"_s << QByteArray::fromHex("A55A05A001A6AA");
    QTest::newRow("Y 取负最大值") << u"Command4"_s << QByteArray::fromHex("A55A05A002A7AA");
    QTest::newRow("Y 取正最大值") << u"Command3"_s << QByteArray::fromHex("A55A05A003A8AA");
    QTest::newRow("Z 取负最大值") << u"Command6"_s << QByteArray::fromHex("A55A05A004A9AA");
    QTest::newRow("Z 取正最大值") << u"Command5"_s << QByteArray::fromHex("A55A05A005AAAA");
}

void TestAccWindow::captureButtons() {
    QFETCH(QString, button);
    QFETCH(QByteArray, bytes);
    ::button(acc(), button.toLatin1().constData())->click();
    QCOMPARE(m_v->port->takeWritten().toHex(' '), bytes.toHex(' '));
}

void TestAccWindow::saveChecks_data() {
    QTest::addColumn<QList<int>>("extremes");  // X-, X+, Y-, Y+, Z-, Z+
    QTest::addColumn<QString>("failure");      // empty: saved
    QTest::newRow("all at the limits") << QList<int>{-500, 500, -500, 500, -500, 500} << QString();
    QTest::newRow("a module's real extremes")
        << QList<int>{-16500, 16300, -16420, 16380, -16600, 16200} << QString();
    QTest::newRow("X negative -499")
        << QList<int>{-499, 500, -500, 500, -500, 500} << u"错误的标定值 X轴 负最小值"_s;
    QTest::newRow("X negative and Z positive: X first")
        << QList<int>{-400, 500, -500, 500, -500, 100} << u"错误的标定值 X轴 负最小值"_s;
    QTest::newRow("X positive") << QList<int>{-500, 499, -500, 500, -500, 500}
                                << u"错误的标定值 X轴 正最大值"_s;
    QTest::newRow("Y negative") << QList<int>{-500, 500, 0, 500, -500, 500}
                                << u"错误的标定值 Y轴 负最小值"_s;
    QTest::newRow("Y positive") << QList<int>{-500, 500, -500, -16000, -500, 500}
                                << u"错误的标定值 Y轴 正最大值"_s;
    QTest::newRow("Z negative") << QList<int>{-500, 500, -500, 500, 16000, 500}
                                << u"错误的标定值 Z轴 负最小值"_s;
    QTest::newRow("Z positive") << QList<int>{-500, 500, -500, 500, -500, 499}
                                << u"错误的标定值 Z轴 正最大值"_s;
}

void TestAccWindow::saveChecks() {
    QFETCH(QList<int>, extremes);
    QFETCH(QString, failure);
    // The extremes arrive as the module reports them.
    for (int s = 0; s < 6; ++s) m_v->port->push(extreme(extremes[s], s));
    acc().Command7->click();
    if (failure.isEmpty()) {
        QCOMPARE(m_v->port->takeWritten(), QByteArray::fromHex("A55A04E4E8AA"));
        QVERIFY(!acc().isVisible());
    } else {
        QCOMPARE(acc().Label20->text(), failure);
        QCOMPARE(m_v->port->takeWritten(), QByteArray());
        QVERIFY(acc().isVisible());
    }
}

void TestAccWindow::savedValuesStayForTheNextCalibration() {
    const int values[6] = {-16500, 16300, -16420, 16380, -16600, 16200};
    // A failed save first: its text stays until another failure replaces it.
    acc().Command7->click();
    QCOMPARE(acc().Label20->text(), u"错误的标定值 X轴 负最小值"_s);
    for (int s = 0; s < 6; ++s) m_v->port->push(extreme(values[s], s));
    acc().Command7->click();
    QVERIFY(!acc().isVisible());
    VirtualTime::advance(vantor::OSC::ReadingsMs);
    // The close box only hides the window too; reopening with "标定" keeps every value.
    m_v->click("Command10");
    acc().close();
    m_v->click("Command10");
    QVERIFY(acc().isVisible());
    QCOMPARE(acc().azmin, -16600.0f);
    QCOMPARE(acc().label(u"Label15"_s)->text(), u"-16600"_s);
    QCOMPARE(acc().label(u"Label8"_s)->text(), u"16380"_s);
    QCOMPARE(acc().Label20->text(), u"错误的标定值 X轴 负最小值"_s);
    // With the port closed the save still hides the window when the values pass.
    m_v->click("Command1");
    m_v->port->takeWritten();
    acc().Command7->click();
    QVERIFY(!acc().isVisible());
    QCOMPARE(m_v->port->written(), QByteArray());
}

QTEST_MAIN(TestAccWindow)
#include "tst_acc_window.moc"
