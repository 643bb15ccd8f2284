// Tick steps and labels of the instrument scales and chart axes, the time-of-day axis in a zone
// half an hour off UTC and across a daylight-saving switch included.
#include <QDateTime>
#include <QTest>
#include <ctime>

#include "instruments/axis_ticks.h"

class TestAxisTicks : public QObject {
    Q_OBJECT
    static double utcMs(int month, int day, int h, int m, int s) {
        return double(
            QDateTime(QDate(2024, month, day), QTime(h, m, s), Qt::UTC).toMSecsSinceEpoch());
    }

private slots:
    void initTestCase() {
        // UTC+5:30, and UTC+6:30 from the last Sunday of March, 02:00, to the last Sunday of
        // October, 03:00.
        qputenv("TZ", "XST-5:30XDT-6:30,M3.5.0/2,M10.5.0/3");
        tzset();
    }

    void niceStepRoundsUpTo125_data() {
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("step");
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("1.2") << 1.2 << 2.0;
        QTest::newRow("3") << 3.0 << 5.0;
        QTest::newRow("7") << 7.0 << 10.0;
        QTest::newRow("0.03") << 0.03 << 0.05;
        QTest::newRow("250") << 250.0 << 500.0;
    }
    void niceStepRoundsUpTo125() {
        QFETCH(double, raw);
        QFETCH(double, step);
        QCOMPARE(niceStep(raw), step);
    }

    void ticksCoverTheRange() {
        const AxisTicks t = niceTicks(0, 200, 10);
        QCOMPARE(t.step, 20.0);
        QCOMPARE(t.first, 0.0);
        QCOMPARE(t.count, 11);  // both ends included
        QCOMPARE(t.decimals, 0);
        const AxisTicks f = niceTicks(-0.33, 0.41, 8);
        QCOMPARE(f.step, 0.1);
        QCOMPARE(f.decimals, 1);
        QCOMPARE(tickText(f.at(0), f.decimals), QStringLiteral("-0.3"));
        QCOMPARE(tickText(f.at(3), f.decimals), QStringLiteral("0.0"));  // never "-0.0"
        QCOMPARE(niceTicks(5, 5, 10).count, 0);
    }

    void clockTicksUseClockSteps() {
        QCOMPARE(clockTicks(0, 100, 4).step, 30.0);
        QCOMPARE(clockTicks(0, 3 * 3600, 4).step, 3600.0);
        QCOMPARE(clockTicks(0, 2, 4).step, 0.5);
    }

    // An axis in ms since 1970 shows the local time of day and puts its ticks on round local
    // times: a 2 h step on even local hours although the zone is half an hour off UTC.
    void localClockAxis_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("maxTicks");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstText");
        // 14:00:03 to 14:00:23 local (08:30:03 UTC): every 2 s from 14:00:04.
        QTest::newRow("seconds") << utcMs(1, 10, 8, 30, 3) << utcMs(1, 10, 8, 30, 23) << 10
                                 << utcMs(1, 10, 8, 30, 4) << 2000.0 << 10 << "14:00:04";
        // 10:10 to 16:10 local: 12:00, 14:00, 16:00 local (06:30 UTC first).
        QTest::newRow("hours") << utcMs(1, 10, 4, 40, 0) << utcMs(1, 10, 10, 40, 0) << 4
                               << utcMs(1, 10, 6, 30, 0) << 7'200'000.0 << 3 << "12:00:00";
    }
    void localClockAxis() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, maxTicks);
        QFETCH(double, first);
        QFETCH(double, step);
        QFETCH(int, count);
        QFETCH(QString, firstText);
        const LocalClockAxis axis(from, to);
        const AxisTicks t = axis.ticks(maxTicks);
        QCOMPARE(t.first, first);
        QCOMPARE(t.step, step);
        QCOMPARE(t.count, count);
        QCOMPARE(axis.text(t.first, t.decimals), firstText);
    }

    // At 02:00 local on 2024-03-31 the clock jumps to 03:00: labels on each side read the
    // local time of their own moment.
    void localClockAxisAcrossADaylightSavingSwitch() {
        const LocalClockAxis axis(utcMs(3, 30, 20, 29, 50), utcMs(3, 30, 20, 30, 10));
        QCOMPARE(axis.text(utcMs(3, 30, 20, 29, 58)), QStringLiteral("01:59:58"));
        QCOMPARE(axis.text(utcMs(3, 30, 20, 30, 0)), QStringLiteral("03:00:00"));
        QCOMPARE(axis.text(utcMs(3, 30, 20, 30, 9) + 500, 1), QStringLiteral("03:00:09.5"));
    }

    void clockText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << 0.0 << 0 << "00:00:00";
        QTest::newRow("afternoon") << 13 * 3600.0 + 5 * 60 + 9 << 0 << "13:05:09";
        QTest::newRow("wraps after a day") << 86400.0 + 61 << 0 << "00:01:01";
        QTest::newRow("before midnight") << -1.0 << 0 << "23:59:59";
        QTest::newRow("tenths") << 12.5 << 1 << "00:00:12.5";
    }
    void clockText() {
        QFETCH(double, seconds);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(::clockText(seconds, decimals), text);
    }
};

QTEST_APPLESS_MAIN(TestAxisTicks)
#include "tst_axis_ticks.moc"
