// The log as it lands on disk: header and resolution lines of each mode, field formats, the
// time stamp, and the GBK bytes a spreadsheet on the target systems expects.
#include <QtTest>

#include "logging/csv_format.h"
#include "logging/log_codec.h"

// Checks CsvFormat's formatting and parsing and LogCodec's GBK conversion as plain functions, with
// no application object.
class TestCsvFormat : public QObject {
    Q_OBJECT
private slots:
    // writewath 1 gives the six attitude columns and 2 the nine raw sensor columns. 3 gives the
    // attitude columns followed by the sensor ones. Every header ends with the time column.
    void headerOfEachMode_data() {
        QTest::addColumn<int>("writewath");
        QTest::addColumn<QString>("header");
        QTest::newRow("1 attitude")
            << 1
            << QStringLiteral(
                   "偏航角,俯仰角,滚转角,高度[m],温度[C],气压[Pa],时间[yyyy-mm-dd|hh:mm:ss.ss]");
        QTest::newRow("2 sensors")
            << 2
            << QStringLiteral(
                   "ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,Magx,Magy,Magz,时间[yyyy-mm-dd|hh:mm:ss.ss]");
        QTest::newRow("3 both")
            << 3
            << QStringLiteral(
                   "偏航角,俯仰角,滚转角,高度[m],温度[C],气压[Pa],ACCx,ACCy,ACCz,GYROx,"
                   "GYROy,GYROz,Magx,Magy,Magz,时间[yyyy-mm-dd|hh:mm:ss.ss]");
    }
    void headerOfEachMode() {
        QFETCH(int, writewath);
        QFETCH(QString, header);
        QCOMPARE(CsvFormat::header(writewath), header);
    }

    // The resolutions are printed without trailing zeros: 16384.0 shows as 16384, and 65.5 stays
    // 65.5.
    void resolutionLine_data() {
        QTest::addColumn<double>("acc");
        QTest::addColumn<double>("gyro");
        QTest::addColumn<QString>("line");
        QTest::newRow("defaults") << 16384.0 << 32.8
                                  << QStringLiteral(
                                         "加速度分辨率: 16384LBS/g,陀螺仪分辨率: 32.8LBS/dps");
        QTest::newRow("other") << 8192.0 << 65.5
                               << QStringLiteral(
                                      "加速度分辨率: 8192LBS/g,陀螺仪分辨率: 65.5LBS/dps");
    }
    void resolutionLine() {
        QFETCH(double, acc);
        QFETCH(double, gyro);
        QFETCH(QString, line);
        QCOMPARE(CsvFormat::resolutionLine(acc, gyro), line);
    }

    // Three digits of milliseconds: read as decimal seconds, stamps never run backwards.
    void timeStampHasThreeDigitMilliseconds_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("stamp");
        // Year, month, day and hour are not padded, minutes and seconds take two digits, and
        // milliseconds take three. So 42 ms becomes .042, which read as a decimal is 0.042 s and
        // sorts before .420.
        QTest::newRow("42 ms") << QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 42))
                               << QStringLiteral("2014-5-3|9:05:07.042");
        QTest::newRow("420 ms") << QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 420))
                                << QStringLiteral("2014-5-3|9:05:07.420");
        QTest::newRow("5 ms") << QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59, 5))
                              << QStringLiteral("2014-12-31|23:59:59.005");
        QTest::newRow("0 ms") << QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0, 0))
                              << QStringLiteral("2020-1-1|0:00:00.000");
        QTest::newRow("999 ms") << QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0, 999))
                                << QStringLiteral("2020-1-1|0:00:00.999");
    }
    void timeStampHasThreeDigitMilliseconds() {
        QFETCH(QDateTime, time);
        QFETCH(QString, stamp);
        QCOMPARE(CsvFormat::timeStamp(time), stamp);
    }

    // A stamp read back as milliseconds since 1970 (its date and time as written). Logs
    // written before the padding count milliseconds without leading zeros: "37.29" is 29 ms,
    // the same time as "37.029". -1: not a time stamp.
    void stampsOfBothFormsReadAsTheSameTime_data() {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<qint64>("ms");
        const qint64 at37 = 1399107937000;  // 2014-05-03 09:05:37.000
        // Old and padded forms give the same value: .29 and .029 both add 29 ms, and .9 and .009
        // both add 9. Meanwhile .290 adds 290, so the digits after the point are read as a whole
        // count of milliseconds, not as a fraction.
        QTest::newRow("37.029") << "2014-5-3|9:05:37.029" << at37 + 29;
        QTest::newRow("old 37.29") << "2014-5-3|9:05:37.29" << at37 + 29;
        QTest::newRow("37.009") << "2014-5-3|9:05:37.009" << at37 + 9;
        QTest::newRow("old 37.9") << "2014-5-3|9:05:37.9" << at37 + 9;
        QTest::newRow("37.290") << "2014-5-3|9:05:37.290" << at37 + 290;
        QTest::newRow("37.000") << "2014-5-3|9:05:37.000" << at37;
        QTest::newRow("old 37.0") << "2014-5-3|9:05:37.0" << at37;
        QTest::newRow("37.999") << "2014-5-3|9:05:37.999" << at37 + 999;
        // A padded date and hour read the same as unpadded ones, and the single digit .5 is 5 ms.
        QTest::newRow("padded date") << "2014-05-03|09:05:37.5" << at37 + 5;
        QTest::newRow("end of a year") << "2014-12-31|23:59:59.005" << qint64(1420070399005);
        // An old recording's run 26.5, 26.9, 26.56, 26.106 is 5, 9, 56, 106 ms: in order.
        QTest::newRow("old 26.106") << "2014-5-3|9:05:26.106" << qint64(1399107926106);
        // Every row from here is rejected. The seconds need a point followed by one to three
        // digits, the month and hour must be in range, the date and time must be split by |, and
        // nothing may follow the digits.
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("text") << "t1" << qint64(-1);
        QTest::newRow("no milliseconds") << "2014-5-3|9:05:37" << qint64(-1);
        QTest::newRow("point, no digits") << "2014-5-3|9:05:37." << qint64(-1);
        QTest::newRow("four digits") << "2014-5-3|9:05:37.1000" << qint64(-1);
        QTest::newRow("month 13") << "2014-13-3|9:05:37.0" << qint64(-1);
        QTest::newRow("hour 24") << "2014-5-3|24:05:37.0" << qint64(-1);
        QTest::newRow("blank, not |") << "2014-5-3 9:05:37.0" << qint64(-1);
        QTest::newRow("trailing text") << "2014-5-3|9:05:37.0x" << qint64(-1);
    }
    void stampsOfBothFormsReadAsTheSameTime() {
        QFETCH(QString, stamp);
        QFETCH(qint64, ms);
        // value_or(-1) turns an empty result into -1, so accepted and rejected stamps share one
        // expected column.
        QCOMPARE(CsvFormat::stampMsecs(stamp).value_or(-1), ms);
    }

    // Angles, altitude and temperature always carry one decimal, so 90 gives 90.0. Pressure is
    // written as a whole number of pascals.
    void imuFieldsOneDecimalAndPascals() {
        ImuReadings r;
        r.Yaw = 90;
        r.Pitch = -5.5;
        r.Roll = 0.3;
        r.Altitude = 12.3;
        r.Temperature = 25.1;
        r.Pressure = 101320;  // a field of 10132
        QCOMPARE(CsvFormat::imuFields(r), QStringLiteral("90.0,-5.5,0.3,12.3,25.1,101320"));
    }

    void gbkBytesOfTheHeader() {
        // 偏航角 in code page 936, as a spreadsheet on the target systems reads it.
        const QByteArray bytes = LogCodec::toGbk(CsvFormat::header(1));
        QVERIFY(bytes.startsWith(QByteArray::fromHex("c6abbabdbdc72c")));
        QCOMPARE(bytes.size(), 74);  // Python's gbk codec gives the same 74 bytes
        QVERIFY(bytes.endsWith(QByteArray(",\xca\xb1\xbc\xe4[yyyy-mm-dd|hh:mm:ss.ss]")));
        // ASCII text passes through byte for byte, so numeric fields are unchanged by the
        // conversion.
        QCOMPARE(LogCodec::toGbk(QStringLiteral("12.5,-3")), QByteArray("12.5,-3"));
        // A character without a GBK code does not stop the line.
        QCOMPARE(LogCodec::toGbk(QStringLiteral("a😀b")), QByteArray("a?b"));
    }

    // decodeLine accepts both encodings: GBK bytes and UTF-8 bytes of the same characters decode
    // alike, and NUL stays as a character. A byte that fits neither encoding, or a GBK lead byte
    // cut off at the end of the line, becomes U+FFFD, and the rest of the line is kept.
    void linesDecodeFromGbkAndUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("gbk") << QByteArray::fromHex("c6abbabdbdc7") << QStringLiteral("偏航角");
        QTest::newRow("utf-8") << QByteArray("偏航角") << QStringLiteral("偏航角");
        QTest::newRow("ascii") << QByteArray("1.5,2") << QStringLiteral("1.5,2");
        QTest::newRow("NUL kept") << QByteArray("1\0002", 3) << QString::fromUtf16(u"1\u00002", 3);
        QTest::newRow("junk byte") << QByteArray(
                                          "\xff"
                                          "5")
                                   << QStringLiteral("\uFFFD5");
        QTest::newRow("cut gbk") << QByteArray("7\xc6") << QStringLiteral("7\uFFFD");
    }
    void linesDecodeFromGbkAndUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(LogCodec::decodeLine(bytes), text);
    }
};

// No application object is created; none of these conversions needs one.
QTEST_APPLESS_MAIN(TestCsvFormat)
#include "tst_csv_format.moc"
