// How one row of a log plays, by row kind: which labels, instruments, chart channels and
// 3-D values each field reaches, in which order, with which divisor; and rows that are short,
// long or not numbers at all.
#include <QtTest>

#include "logging/csv_rows.h"
#include "logging/log_codec.h"
#include "support_playback_hooks.h"

using CsvRows::Kind;

// Each case plays one line into a PlayedDisplays, which keeps the texts, values, chart points and
// 3-D angles that the hooks received, so the checks can see where each field went.
class TestCsvRows : public QObject {
    Q_OBJECT

    static void play(PlayedDisplays& d, Kind kind, const QByteArray& line) {
        // The line is split with CsvRows::fields first, so these cases also go through the field
        // splitting.
        CsvRows::play(kind, CsvRows::fields(line), d.hooks());
    }

private slots:
    // The keys 6, 9 and 15 equal the comma counts of the attitude, sensor and combined rows played
    // below. Every other key maps to Combined except 0. 65542 is 65536 + 6, which shows the key is
    // not cut to 16 bits.
    void columnKeyChoosesTheRowKind_data() {
        QTest::addColumn<qint64>("key");
        QTest::addColumn<int>("kind");
        QTest::newRow("0: not a log") << qint64(0) << int(Kind::Invalid);
        QTest::newRow("6: attitude") << qint64(6) << int(Kind::Attitude);
        QTest::newRow("9: sensors") << qint64(9) << int(Kind::Sensors);
        QTest::newRow("15: combined") << qint64(15) << int(Kind::Combined);
        QTest::newRow("1: combined") << qint64(1) << int(Kind::Combined);
        QTest::newRow("7: combined") << qint64(7) << int(Kind::Combined);
        QTest::newRow("-1 (no line): combined") << qint64(-1) << int(Kind::Combined);
        QTest::newRow("65542: combined") << qint64(65542) << int(Kind::Combined);
    }
    void columnKeyChoosesTheRowKind() {
        QFETCH(qint64, key);
        QFETCH(int, kind);
        QCOMPARE(int(CsvRows::kindOf(key)), kind);
    }

    // The angle labels keep the field's own text ("12.0" stays "12.0"), while the chart gets the
    // number, printed as "12". Yaw goes to channel 0, pitch to channel 2 and roll to channel 1.
    void attitudeRowReachesEveryDisplay() {
        PlayedDisplays d;
        d.divisors[0] = 100;  // Combo1 at 1/100: playback plots the angles as read
        play(d, Kind::Attitude, "12.0,12.5,-3.0,52.1,25.1,101320,2014-5-3|9:05:07.042");
        QCOMPARE(d.texts.value("Label19"), QStringLiteral("航向:12.0"));
        QCOMPARE(d.texts.value("Label20"), QStringLiteral("俯仰:12.5"));
        QCOMPARE(d.texts.value("Label21"), QStringLiteral("横滚:-3.0"));
        // Altitude reaches Label3, Label16 and the LED bar. Temperature reaches Label17, iLabelX1
        // and the thermometer.
        QCOMPARE(d.texts.value("Label3"), QStringLiteral("52.1m"));
        QCOMPARE(d.texts.value("Label16"), QStringLiteral("高度:52.1m"));
        QCOMPARE(d.texts.value("Label17"), QStringLiteral("温度:25.1度"));
        QCOMPARE(d.texts.value("iLabelX1"), QStringLiteral("25.1C"));
        QCOMPARE(d.texts.value("Label18"), QStringLiteral("气压:101320Pa"));
        QCOMPARE(d.texts.value("Label1"), QStringLiteral("记录时间: 2014-5-3|9:05:07.042"));
        QCOMPARE(d.values.value("iLedBarX1"), 52.1);
        QCOMPARE(d.values.value("iThermometerX1"), 25.1);
        // Yaw on "YAW", pitch on "Pitch", roll on "Roll", as read.
        QCOMPARE(d.points(0), (QStringList{"0:12", "2:12.5", "1:-3"}));
        // Each 3-D angle receives the number as a float together with the field's text.
        QCOMPARE(d.angles.value(int(ModelAngle::Yaw)), std::pair(12.0f, QStringLiteral("12.0")));
        QCOMPARE(d.angles.value(int(ModelAngle::Pitch)), std::pair(12.5f, QStringLiteral("12.5")));
        // The model gets the negated roll, as live data hands it over, so a played flight
        // banks the way it did live; the text stays as read.
        QCOMPARE(d.angles.value(int(ModelAngle::Roll)), std::pair(3.0f, QStringLiteral("-3.0")));
        // An attitude row gives the 3-D view no sensor texts.
        QVERIFY(d.sensorTexts.isEmpty());
    }

    // The nine fields go to channels 3 to 11, each group of three divided by its own divisor.
    // Accelerations use divisors[1]: 1000/5 = 200 and 16384/5 = 3276.8. Gyros use divisors[2]:
    // 328/100 = 3.28. Magnetometers use divisors[3]: 550/2 = 275 and -7/2 = -3.5.
    void sensorRowDividesByTheListOfItsGroup() {
        PlayedDisplays d;
        d.divisors[1] = 5;  // Combo2 at 1/5
        d.divisors[2] = 100;
        d.divisors[3] = 2;
        play(d, Kind::Sensors, "1000,-20,16384,328,0,-33,550,10,-7,2014-5-3|9:05:07.5");
        // The labels show the raw field text after a leading space, not the divided value.
        QCOMPARE(d.texts.value("Label7"), QStringLiteral(" AX:1000"));
        QCOMPARE(d.texts.value("Label9"), QStringLiteral(" AZ:16384"));
        QCOMPARE(d.texts.value("Label12"), QStringLiteral(" GZ:-33"));
        QCOMPARE(d.texts.value("Label15"), QStringLiteral(" MZ:-7"));
        QCOMPARE(d.points(0), (QStringList{"3:200", "4:-4", "5:3276.8", "6:3.28", "7:0", "8:-0.33",
                                           "9:275", "10:5", "11:-3.5"}));
        // sensorTexts is indexed 0 to 8 in field order and holds the raw text.
        QCOMPARE(d.sensorTexts.value(0), QStringLiteral("1000"));
        QCOMPARE(d.sensorTexts.value(5), QStringLiteral("-33"));  // str_Zjiaosulv
        QCOMPARE(d.sensorTexts.value(8), QStringLiteral("-7"));   // str_Zcichang
        QCOMPARE(d.texts.value("Label1"), QStringLiteral("记录时间: 2014-5-3|9:05:07.5"));
        // A sensor row leaves the attitude labels and the 3-D angles untouched.
        QVERIFY(!d.texts.contains("Label19"));
        QVERIFY(d.angles.isEmpty());
    }

    // Without divisors set here, the sensor values plot as read. Fields 6 to 14 are plotted first
    // on channels 3 to 11, then fields 0 to 2 on channels 0, 2 and 1, and field 15 is shown as the
    // stamp.
    void combinedRowPlaysSensorsFirstThenAttitude() {
        PlayedDisplays d;
        play(d, Kind::Combined,
             "1.5,2.5,3.5,4.5,5.5,101000,1,2,3,4,5,6,7,8,9,2014-5-3|9:05:07.999");
        QCOMPARE(d.points(0), (QStringList{"3:1", "4:2", "5:3", "6:4", "7:5", "8:6", "9:7", "10:8",
                                           "11:9", "0:1.5", "2:2.5", "1:3.5"}));
        QCOMPARE(d.texts.value("Label15"), QStringLiteral(" MZ:9"));
        QCOMPARE(d.texts.value("Label18"), QStringLiteral("气压:101000Pa"));
        QCOMPARE(d.texts.value("Label1"), QStringLiteral("记录时间: 2014-5-3|9:05:07.999"));
    }

    // A short row plays what it has; the rest of the displays keep what they showed.
    void shortRowsPlayTheFieldsTheyHave_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QStringList>("shown");  // controls given a text
        QTest::addColumn<QStringList>("untouched");
        QTest::newRow("attitude, 3 fields")
            << int(Kind::Attitude) << QByteArray("1,2,3") << QStringList{"0:1", "2:2", "1:3"}
            << QStringList{"Label19", "Label20", "Label21"}
            << QStringList{"Label3", "Label16", "Label17", "Label18", "Label1", "iLabelX1"};
        // Six attitude fields reach everything except the stamp label.
        QTest::newRow("attitude, no stamp")
            << int(Kind::Attitude) << QByteArray("1,2,3,4,5,6") << QStringList{"0:1", "2:2", "1:3"}
            << QStringList{"Label18", "Label3"} << QStringList{"Label1"};
        QTest::newRow("sensors, 2 fields")
            << int(Kind::Sensors) << QByteArray("10,20") << QStringList{"3:10", "4:20"}
            << QStringList{"Label7", "Label8"} << QStringList{"Label9", "Label15", "Label1"};
        // The first six fields are the attitude part; fields 6 and 7 become AX and AY on channels
        // 3 and 4.
        QTest::newRow("combined, 8 fields")
            << int(Kind::Combined) << QByteArray("1,2,3,4,5,6,70,80")
            << QStringList{"3:70", "4:80", "0:1", "2:2", "1:3"}
            << QStringList{"Label7", "Label8", "Label18"} << QStringList{"Label9", "Label1"};
        QTest::newRow("combined, 1 field")
            << int(Kind::Combined) << QByteArray("7") << QStringList{"0:7"}
            << QStringList{"Label19"} << QStringList{"Label20", "Label7", "Label1"};
        // An empty line plays nothing: no point and no text.
        QTest::newRow("empty line") << int(Kind::Combined) << QByteArray("") << QStringList{}
                                    << QStringList{} << QStringList{"Label19", "Label7", "Label1"};
        // Fields past the stamp are ignored, and "stamp" is shown as given.
        QTest::newRow("longer than its kind")
            << int(Kind::Attitude) << QByteArray("1,2,3,4,5,6,stamp,extra,9")
            << QStringList{"0:1", "2:2", "1:3"} << QStringList{"Label1"} << QStringList{"Label7"};
    }
    void shortRowsPlayTheFieldsTheyHave() {
        QFETCH(int, kind);
        QFETCH(QByteArray, line);
        QFETCH(QStringList, points);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, untouched);
        PlayedDisplays d;
        play(d, Kind(kind), line);
        QCOMPARE(d.points(0), points);
        // A line that plots anything adds exactly one chart row; a line that plots nothing adds
        // none.
        QCOMPARE(d.rows.size(), std::size_t(points.isEmpty() ? 0 : 1));
        for (const QString& c : shown) QVERIFY2(d.texts.contains(c), qPrintable(c));
        for (const QString& c : untouched) QVERIFY2(!d.texts.contains(c), qPrintable(c));
    }

    // An empty field is no value: its label, chart channel and 3-D text keep what they
    // showed. A combined row written before the recording's first ReportMotion has nine.
    void emptyFieldsLeaveTheirDisplays_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QStringList>("untouched");   // controls given no text
        QTest::addColumn<QList<int>>("sensorTexts");  // big3D's texts that were written
        QTest::addColumn<QList<int>>("angles");       // big3D's angles that were written
        // sensorTexts and angles list which 3-D texts and angles were written, by index.
        const QList<int> none, allAngles{0, 1, 2};
        QTest::newRow("combined, no motion yet")
            << int(Kind::Combined) << QByteArray("1.5,2.5,3.5,4.5,5.5,101000,,,,,,,,,,T")
            << QStringList{"0:1.5", "2:2.5", "1:3.5"}
            << QStringList{"Label7",  "Label8",  "Label9",  "Label10", "Label11",
                           "Label12", "Label13", "Label14", "Label15"}
            << none << allAngles;
        // Only fields 1 and 8 hold values, so only channels 3+1 = 4 and 3+8 = 11 are plotted.
        QTest::newRow("sensors, some empty")
            << int(Kind::Sensors) << QByteArray(",5,,,,,,,-7,T") << QStringList{"4:5", "11:-7"}
            << QStringList{"Label7", "Label9", "Label10", "Label14"} << QList<int>{1, 8} << none;
        QTest::newRow("attitude, pitch and altitude empty")
            << int(Kind::Attitude) << QByteArray("12,,3,,5,6,T") << QStringList{"0:12", "1:3"}
            << QStringList{"Label20", "Label3", "Label16"} << none
            << QList<int>{int(ModelAngle::Yaw), int(ModelAngle::Roll)};
        // An empty stamp leaves Label1 unchanged, while every other field still plays.
        QTest::newRow("empty time stamp")
            << int(Kind::Attitude) << QByteArray("1,2,3,4,5,6,") << QStringList{"0:1", "2:2", "1:3"}
            << QStringList{"Label1"} << none << allAngles;
    }
    void emptyFieldsLeaveTheirDisplays() {
        QFETCH(int, kind);
        QFETCH(QByteArray, line);
        QFETCH(QStringList, points);
        QFETCH(QStringList, untouched);
        QFETCH(QList<int>, sensorTexts);
        QFETCH(QList<int>, angles);
        PlayedDisplays d;
        play(d, Kind(kind), line);
        QCOMPARE(d.points(0), points);
        for (const QString& c : untouched) QVERIFY2(!d.texts.contains(c), qPrintable(c));
        // Both key lists are sorted so the comparison does not depend on the order the keys come
        // back in.
        QList<int> texts = d.sensorTexts.keys(), written = d.angles.keys();
        std::sort(texts.begin(), texts.end());
        std::sort(written.begin(), written.end());
        QCOMPARE(texts, sensorTexts);
        QCOMPARE(written, angles);
        // The altitude bar keeps its value with its label.
        QCOMPARE(d.values.contains("iLedBarX1"), d.texts.contains("Label3"));
    }

    // The plotted number comes from the field's leading numeric part. Leading blanks are skipped,
    // an exponent counts, and reading stops at the first character that is not part of a number.
    // "3\0004" of length 3 stops at the NUL and gives 3. A field with no leading number plots 0.
    void fieldsThatAreNoNumbersPlotZeroAndShowTheirText_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("number");
        QTest::newRow("letters") << QByteArray("abc") << 0.0;
        QTest::newRow("leading number") << QByteArray("12.5deg") << 12.5;
        QTest::newRow("blanks then number") << QByteArray("  -7") << -7.0;
        QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
        QTest::newRow("junk bytes") << QByteArray("\x01\xff\xfe") << 0.0;
        QTest::newRow("NUL inside") << QByteArray("3\0004", 3) << 3.0;
    }
    void fieldsThatAreNoNumbersPlotZeroAndShowTheirText() {
        QFETCH(QByteArray, field);
        QFETCH(double, number);
        PlayedDisplays d;
        // The test field is placed where pitch goes. Pitch is the row's second point and is
        // plotted on channel 2.
        play(d, Kind::Attitude, "0," + field + ",0,0,0,0,t");
        QCOMPARE(d.rows.at(0).at(1).channel, 2);
        QCOMPARE(d.rows.at(0).at(1).value, number);
        // The label shows the field as LogCodec decodes it, whatever number was plotted.
        QCOMPARE(d.texts.value("Label20"), QStringLiteral("俯仰:") + LogCodec::decodeLine(field));
    }

    // The raw-byte line and the UTF-8 line split into the same strings.
    void fieldsOfGbkAndUtf8LinesReadAlike() {
        const QByteArray gbk = QByteArray::fromHex("c6abbabdbdc7") + ",1";
        QCOMPARE(CsvRows::fields(gbk), (QStringList{QStringLiteral("偏航角"), "1"}));
        QCOMPARE(CsvRows::fields(QByteArray("偏航角,1")),
                 (QStringList{QStringLiteral("偏航角"), "1"}));
        // Empty fields are kept, including a trailing one after the last comma.
        QCOMPARE(CsvRows::fields("a,,b,"), (QStringList{"a", "", "b", ""}));
    }
};

QTEST_APPLESS_MAIN(TestCsvRows)
#include "tst_csv_rows.moc"
