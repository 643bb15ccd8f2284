// The flight controller's frame decoders: each field in its own encoding and scale, written
// in the order of its layout with the label texts the window shows; frames shorter than their
// layout. Every RxFrame is an exact-size copy, so a read past the received bytes also shows
// under the sanitizers.
#include <QTest>

#include "flightctl/flight_decoders.h"
#include "flightctl/flight_frames.h"
#include "flightctl/single_text.h"
#include "support/bytes.h"

using TestBytes::hex;
using TestBytes::rxFrame;

namespace {

// Records every sink call as one string in call order, so a test can compare the whole sequence: a
// tilde separates a channel from its value, '=' separates a control from its text, '+' marks
// enable and '!' marks toggle.
class RecordingSink : public FlightSink {
public:
    QStringList calls;
    void setInch(int n, float us) override { calls << QStringLiteral("inch%1~%2").arg(n).arg(us); }
    void setOutch(int n, float us) override {
        calls << QStringLiteral("outch%1~%2").arg(n).arg(us);
    }
    void setText(const char* control, const QString& text) override {
        calls << QLatin1String(control) + u'=' + text;
    }
    void enable(const char* control) override { calls << u'+' + QLatin1String(control); }
    void addTraceSample(int channel, float value) override {
        calls << QStringLiteral("trace%1~%2").arg(channel).arg(value);
    }
    void toggle(const char* control) override { calls << u'!' + QLatin1String(control); }

    // Searches from the newest call backwards, so it returns the last text set on that control.
    // Matching the name plus '=' keeps Text1 from matching Text13. A control never set returns a
    // null QString, which the mode test relies on to tell an unset label from an empty one.
    QString text(const QString& control) const {
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->startsWith(control + u'=')) return it->mid(control.size() + 1);
        return {};
    }
};

// Records the flow sink's calls in the same style, so flow output stays apart from the flight
// sink.
class RecordingFlow : public FlowSink {
public:
    QStringList calls;
    void setText(const char* control, const QString& text) override {
        calls << QLatin1String(control) + u'=' + text;
    }
    void new_motion(float x, float y) override {
        calls << QStringLiteral("new_motion(%1,%2)").arg(x).arg(y);
    }
    void placePointer(int x, int y) override {
        calls << QStringLiteral("pointer(%1,%2)").arg(x).arg(y);
    }
};

using Decoder = void (*)(const QByteArray&, FlightSink&);

// 120.0122 E, 30.2741 N, 52.3 m, 9 satellites, heading 181.5, 3.2 m/s.
const QByteArray GpsPayload =
    hex("00124FFA"
        "0004 9E95"
        "020B"
        "09"
        "0717"
        "0020");
// Target 120.0123 E, -30.2741 (FFFB616B), 50.0 m, distance 12.5 m, X -1.5, Y 2.0.
const QByteArray TargetPayload =
    hex("00124FFB"
        "FFFB616B"
        "01F4"
        "007D"
        "FFF1"
        "0014");
// Self-levelling, 12.4 V, 5.0 V, error 3, 7 I2C errors, up 3600 s.
const QByteArray StatusPayload =
    hex("02"
        "007C"
        "0032"
        "03"
        "0007"
        "0E10");

}  // namespace

// Decoders are exercised two ways: through a FrameDispatcher filled by
// addFlightControllerDecoders, which appends the lamp toggles, and by calling a Decode_ function
// directly, which produces no toggles.
class TestFlightDecoders : public QObject {
    Q_OBJECT
private slots:
    void framesInLayoutOrder_data();
    void framesInLayoutOrder();
    void labelFields_data();
    void labelFields();
    void unknownModeKeepsTheModeLabel_data();
    void unknownModeKeepsTheModeLabel();
    void pidAnswersFillTheirLoop_data();
    void pidAnswersFillTheirLoop();
    void shortFramesDecodeTheFieldsTheyHold_data();
    void shortFramesDecodeTheFieldsTheyHold();
    void flowReports_data();
    void flowReports();
    void dispatcherRunsDecodersAndLampToggles();
    void singleTexts_data();
    void singleTexts();
};

void TestFlightDecoders::framesInLayoutOrder_data() {
    QTest::addColumn<quint8>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    // Widths are shown unsigned, so FFFF comes out as 65535, not -1; six channels arrive here, and
    // exactly six calls are expected.
    QTest::newRow("ReportPwmIn") << quint8(0x12) << hex("05DC 0384 0834 05DD 0000 FFFF")
                                 << QStringList{"inch1~1500", "inch2~900", "inch3~2100",
                                                "inch4~1501", "inch5~0",   "inch6~65535"};
    QTest::newRow("ReportPwmOut") << quint8(0x13) << hex("03E8 03E9 03EA 03EB 03EC 03ED 03EE 07D0")
                                  << QStringList{"outch1~1000", "outch2~1001", "outch3~1002",
                                                 "outch4~1003", "outch5~1004", "outch6~1005",
                                                 "outch7~1006", "outch8~2000"};
    // 1.5, -2.25, 0.125 as f32le; each sample goes to the chart before its label.
    QTest::newRow("ReportPidTrace") << quint8(0x15) << hex("0000C03F 000010C0 0000003E")
                                    << QStringList{"trace0~1.5",   "Label42=目标值：1.50",
                                                   "trace1~-2.25", "Label43=当前值：-2.25",
                                                   "trace2~0.125", "Label44=控制量：0.13"};
    QTest::newRow("ReportGps") << quint8(0xA3) << GpsPayload
                               << QStringList{"Label29=经度:120.0122度", "Label48=纬度:30.2741度",
                                              "Label49=高度:52.3米",     "Label52=锁定卫星:9颗",
                                              "Label50=航向:181.5度",    "Label51=速度:3.2m/s"};
    QTest::newRow("ReportTarget") << quint8(0xA5) << TargetPayload
                                  << QStringList{
                                         "Label58=经度:120.0123度", "Label57=纬度:-30.2741度",
                                         "Label56=高度:50.0米",     "Label53=距离:12.5米",
                                         "Label55=X控制量:-1.5度",  "Label54=Y控制量:2.0度"};
    QTest::newRow("ReportStatus") << quint8(0xA6) << StatusPayload
                                  << QStringList{
                                         "Label59=平衡模式",        "Label61=电池电压:12.4V",
                                         "Label60=舵机电压:5.0V",   "Label62=错误代码:3",
                                         "Label64=I2C错误次数:7次", "Label63=开机时间:3600秒"};
    // P 1.23456, I 0.02, D 6.5 for the pitch loop: its boxes run Text6, Text5, Text4.
    QTest::newRow("ReportPid pitch")
        << quint8(0xD2) << hex("10069E3F 0AD7A33C 0000D040")
        << QStringList{"Text6=1.235", "Text5=0.020", "Text4=6.500", "+Command3"};
}

// Runs one full-length frame through the dispatcher and checks the whole call sequence, lamp
// toggles included.
void TestFlightDecoders::framesInLayoutOrder() {
    QFETCH(quint8, type);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    FrameDispatcher dispatcher;
    RecordingSink sink;
    RecordingFlow flow;
    addFlightControllerDecoders(dispatcher, sink, flow);
    dispatcher.dispatch(rxFrame(type, payload));
    // The lamp toggles of the three information groups follow their decoders.
    if (type == 0xA3) expected << "!iLedRoundX1";
    if (type == 0xA5) expected << "!iLedRoundX2";
    if (type == 0xA6) expected << "!iLedRoundX3";
    QCOMPARE(sink.calls, expected);
    // None of these types may reach the optical-flow sink.
    QVERIFY(flow.calls.isEmpty());
}

// Each row writes one field's bytes at its offset into an otherwise zero payload, testing sign and
// scale. For example, height FF9C is -100 as signed, shown in tenths as -10.0; longitude 00124FFA
// is 1200122 at 0.0001 degree, giving 120.0122.
void TestFlightDecoders::labelFields_data() {
    QTest::addColumn<quint8>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("longitude east") << quint8(0xA3) << 0 << hex("00124FFA") << "Label29"
                                    << "经度:120.0122度";
    QTest::newRow("longitude west") << quint8(0xA3) << 0 << hex("FFEDB006") << "Label29"
                                    << "经度:-120.0122度";
    // 1200010 at 0.0001 degree gives 120.001: the general text drops trailing zeros.
    QTest::newRow("latitude 120.001") << quint8(0xA3) << 4 << hex("00124F8A") << "Label48"
                                      << "纬度:120.001度";
    QTest::newRow("height below zero") << quint8(0xA3) << 8 << hex("FF9C") << "Label49"
                                       << "高度:-10.0米";
    QTest::newRow("satellites unsigned") << quint8(0xA3) << 10 << hex("FF") << "Label52"
                                         << "锁定卫星:255颗";
    QTest::newRow("speed signed") << quint8(0xA3) << 13 << hex("FFFB") << "Label51"
                                  << "速度:-0.5m/s";
    QTest::newRow("target longitude whole") << quint8(0xA5) << 0 << hex("FFFF8AD0") << "Label58"
                                            << "经度:-3度";
    QTest::newRow("uptime unsigned") << quint8(0xA6) << 8 << hex("FFFF") << "Label63"
                                     << "开机时间:65535秒";
    QTest::newRow("I2C count signed") << quint8(0xA6) << 6 << hex("FFFF") << "Label64"
                                      << "I2C错误次数:-1次";
    QTest::newRow("error code unsigned") << quint8(0xA6) << 5 << hex("C8") << "Label62"
                                         << "错误代码:200";
    QTest::newRow("battery tenths") << quint8(0xA6) << 1 << hex("0005") << "Label61"
                                    << "电池电压:0.5V";
}

void TestFlightDecoders::labelFields() {
    QFETCH(quint8, type);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, control);
    QFETCH(QString, text);
    // Flat pairs of type and full payload length. GPS is 4+4+2+1+2+2 = 15 bytes, target
    // 4+4+2+2+2+2 = 16, and status 1+2+2+1+2+2 = 10.
    const int sizes[] = {0xA3, 15, 0xA5, 16, 0xA6, 10};
    int size = 0;
    for (int k = 0; k < 6; k += 2)
        if (sizes[k] == type) size = sizes[k + 1];
    // A full-length payload makes every field decode; the zeros keep the other fields fixed, so
    // only the placed field varies.
    QByteArray payload(size, '\0');
    payload.replace(offset, bytes.size(), bytes);
    // The decoder is called directly, without a dispatcher, so no lamp toggle is recorded and
    // sink.text only has to find the one control.
    const Decoder decode = type == 0xA3   ? &Decode_Gps
                           : type == 0xA5 ? &Decode_Target
                                          : &Decode_Status;
    RecordingSink sink;
    decode(rxFrame(type, payload), sink);
    QCOMPARE(sink.text(control), text);
}

// Modes 1, 3 and 4 have a label text; 0, 5 and 255 have none, and Label59 must then stay unset,
// not be set blank.
void TestFlightDecoders::unknownModeKeepsTheModeLabel_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << "手动模式";
    QTest::newRow("3") << 3 << "定点飞行";
    QTest::newRow("4") << 4 << "ESC校准";
    QTest::newRow("5") << 5 << QString();
    QTest::newRow("255") << 255 << QString();
}

// Only byte 0 of the status payload changes; the uptime bytes 0E10 must still show 3600 seconds
// whatever the mode.
void TestFlightDecoders::unknownModeKeepsTheModeLabel() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    QByteArray payload = StatusPayload;
    // char(255) stores the byte FF.
    payload[0] = char(mode);
    RecordingSink sink;
    Decode_Status(rxFrame(0xA6, payload), sink);
    QCOMPARE(sink.text("Label59"), name);
    // The other five fields are shown all the same.
    QCOMPARE(sink.calls.size(), name.isNull() ? 5 : 6);
    QCOMPARE(sink.text("Label63"), QStringLiteral("开机时间:3600秒"));
}

void TestFlightDecoders::pidAnswersFillTheirLoop_data() {
    QTest::addColumn<quint8>("type");
    QTest::addColumn<QStringList>("expected");
    // P 1, I 0, D -0.0004 (rounds to zero, shown without a sign), the same for every loop.
    QTest::newRow("roll") << quint8(0xD1)
                          << QStringList{"Text1=1.000", "Text2=0.000", "Text3=0.000", "+Command2"};
    QTest::newRow("heading") << quint8(0xD3)
                             << QStringList{"Text9=1.000", "Text8=0.000", "Text7=0.000",
                                            "+Command5"};
    QTest::newRow("altitude") << quint8(0xD4)
                              << QStringList{"Text12=1.000", "Text11=0.000", "Text10=0.000",
                                             "+Command8"};
    QTest::newRow("angle balance")
        << quint8(0xD5)
        << QStringList{"Text13=1.000", "Text14=0.000", "Text15=0.000", "+Command11"};
}

// Decode_Pid is called directly, so the +CommandN entry comes from the decoder itself, not from
// the dispatcher.
void TestFlightDecoders::pidAnswersFillTheirLoop() {
    QFETCH(quint8, type);
    QFETCH(QStringList, expected);
    RecordingSink sink;
    // The same payload goes to every PID type; only the type byte picks the boxes and the button.
    // Roll and angle balance fill their boxes in ascending order, while pitch, heading and
    // altitude fill them in descending order.
    Decode_Pid(rxFrame(type, hex("0000803F 00000000 17B7D1B9")), sink);
    QCOMPARE(sink.calls, expected);
}

// Each payload ends before its layout does; decoders emit only fields whose bytes all arrived, so
// the lone 07 after the first width, and the two bytes after the trace target, produce nothing.
void TestFlightDecoders::shortFramesDecodeTheFieldsTheyHold_data() {
    QTest::addColumn<quint8>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("PwmIn, half a channel")
        << quint8(0x12) << hex("05DC 07") << QStringList{"inch1~1500"};
    QTest::newRow("PwmOut, none") << quint8(0x13) << QByteArray() << QStringList{};
    QTest::newRow("PidTrace, target only") << quint8(0x15) << hex("0000C03F 0000")
                                           << QStringList{"trace0~1.5", "Label42=目标值：1.50"};
    // Eleven bytes reach the satellites byte at offset 10; heading needs offsets 11 and 12, so it
    // and speed are left out.
    QTest::newRow("Gps, up to the satellites")
        << quint8(0xA3) << GpsPayload.left(11)
        << QStringList{"Label29=经度:120.0122度", "Label48=纬度:30.2741度", "Label49=高度:52.3米",
                       "Label52=锁定卫星:9颗"};
    QTest::newRow("Status, mode only")
        << quint8(0xA6) << hex("01") << QStringList{"Label59=手动模式"};
    // Two of three parameters: shown, but the loop cannot be written back from half an answer.
    QTest::newRow("Pid, P and I") << quint8(0xD1) << hex("0000803F 00000040")
                                  << QStringList{"Text1=1.000", "Text2=2.000"};
}

// Goes through the dispatcher, so the GPS and status lamps still toggle for partial frames; no row
// here uses the target type.
void TestFlightDecoders::shortFramesDecodeTheFieldsTheyHold() {
    QFETCH(quint8, type);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    FrameDispatcher dispatcher;
    RecordingSink sink;
    RecordingFlow flow;
    addFlightControllerDecoders(dispatcher, sink, flow);
    dispatcher.dispatch(rxFrame(type, payload));
    if (type == 0xA3) expected << "!iLedRoundX1";
    if (type == 0xA6) expected << "!iLedRoundX3";
    QCOMPARE(sink.calls, expected);
}

void TestFlightDecoders::flowReports_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");
    // Flow values are sign and magnitude: 8005 is -5, not the two's-complement value. Both labels
    // come first, then the motion sample, then the pointer position.
    QTest::newRow("10, -5") << hex("000A8005")
                            << QStringList{"Label1=Motion X :10", "Label2=Motion Y :-5",
                                           "new_motion(10,-5)", "pointer(10,-5)"};
    // 8000 is minus zero and shows as plain 0.
    QTest::newRow("minus zero") << hex("80008000")
                                << QStringList{"Label1=Motion X :0", "Label2=Motion Y :0",
                                               "new_motion(0,0)", "pointer(0,0)"};
    // FFFF is -32767, the smallest value this encoding holds.
    QTest::newRow("extremes") << hex("7FFFFFFF")
                              << QStringList{"Label1=Motion X :32767", "Label2=Motion Y :-32767",
                                             "new_motion(32767,-32767)", "pointer(32767,-32767)"};
    // Three bytes hold X but only half of Y, so only X's label is set and no motion sample or
    // pointer follows.
    QTest::newRow("X only") << hex("000A80") << QStringList{"Label1=Motion X :10"};
}

void TestFlightDecoders::flowReports() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    RecordingFlow flow;
    Decode_Flow(rxFrame(0x0F, payload), flow);
    QCOMPARE(flow.calls, expected);
}

// The dispatcher claims only the report types: 0xA4 is left free for the magnetometer range
// decoder. D1 and D5 are the ends of the PID report types used in this document.
void TestFlightDecoders::dispatcherRunsDecodersAndLampToggles() {
    FrameDispatcher dispatcher;
    RecordingSink sink;
    RecordingFlow flow;
    addFlightControllerDecoders(dispatcher, sink, flow);
    // 0xA4 belongs to the magnetometer calibration; 0xD6 is a command, not a report.
    QVERIFY(!dispatcher.handles(0xA4));
    QVERIFY(!dispatcher.handles(0xD6));
    for (quint8 t : {0x0F, 0x12, 0x13, 0x15, 0xA3, 0xA5, 0xA6, 0xD1, 0xD5})
        QVERIFY(dispatcher.handles(t));
    // A flow frame must go to the flow sink alone: four calls, namely two labels, the motion
    // sample and the pointer.
    dispatcher.dispatch(rxFrame(0x0F, hex("00018001")));
    QCOMPARE(flow.calls.size(), 4);
    QVERIFY(sink.calls.isEmpty());
}

// A decimals value of -1 selects SingleText::general, which gives the shortest text without
// trailing zeros; any other value selects SingleText::fixed with that many places.
void TestFlightDecoders::singleTexts_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");  // -1: general text
    QTest::addColumn<QString>("text");
    QTest::newRow("channel 1500") << 1500.0f << -1 << "1500";
    QTest::newRow("channel 1500.5") << 1500.5f << -1 << "1500.5";
    QTest::newRow("120.0122") << 120.0122f << -1 << "120.0122";
    QTest::newRow("120.001") << 120.001f << -1 << "120.001";
    QTest::newRow("-3") << -3.0f << -1 << "-3";
    QTest::newRow("0.5") << 0.5f << -1 << "0.5";
    // A single is rounded as the number it stands for, not as the longer binary value.
    QTest::newRow("2.675 to 0.00") << 2.675f << 2 << "2.68";
    // 2.675f is stored as about 2.67499995, which would round down to 2.67; rounding the shortest
    // decimal form of the single gives 2.68 instead.
    QTest::newRow("1.0005 to 0.000") << 1.0005f << 3 << "1.001";
    // A value that rounds to zero loses its minus sign, so -0.04 gives 0.0, not -0.0.
    QTest::newRow("-0.04 to 0.0") << -0.04f << 1 << "0.0";
    QTest::newRow("0.5 to 0.000") << 0.5f << 3 << "0.500";
}

void TestFlightDecoders::singleTexts() {
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(decimals < 0 ? SingleText::general(value) : SingleText::fixed(value, decimals), text);
}

// The app-less main is enough: the decoders only call sinks and create no widgets.
QTEST_APPLESS_MAIN(TestFlightDecoders)
#include "tst_flight_decoders.moc"
