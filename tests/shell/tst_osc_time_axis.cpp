// The main window's strip chart on one time axis: ReportIMU alone for 30 s, then ReportIMU
// and ReportMotion together, and every trace sits at the times of the ticks that drew it, the
// newest of all twelve at the right edge of the chart while it follows. Dragging into the
// past stops following; "跟随最新" brings it back. The clock runs with virtual time from
// 2024-05-03 14:00:00 local.
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "instruments/strip_chart.h"
#include "platform/file_dialogs.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

namespace {
// The channel colours of iPlotX1: YAW, Roll, Pitch, Ax ... hz.
const QRgb kColours[12] = {qRgb(255, 64, 64),   qRgb(255, 215, 0),   qRgb(0, 0, 255),
                           qRgb(139, 69, 19),   qRgb(255, 0, 255),   qRgb(72, 118, 255),
                           qRgb(151, 255, 255), qRgb(255, 255, 255), qRgb(0, 238, 0),
                           qRgb(245, 204, 176), qRgb(155, 88, 255),  qRgb(153, 240, 50)};

double localMs(int h, int m, int s, int ms) {
    return double(QDateTime(QDate(2024, 5, 3), QTime(h, m, s, ms)).toMSecsSinceEpoch());
}

// The frames of one moment, every value on a level of its own (20 units apart once divided by
// the start-up decay lists: attitude 1, accelerometer and gyroscope 1/100, magnetometer 1/5)
// with a small swing, so that no trace hides another.
QByteArray imuAt(int i) {
    const int swing = int(30 * std::sin(i / 10.0));
    return TestFrames::imu(1100 + swing, 700 - swing, 900 + swing);  // yaw 110, pitch 70, roll 90
}
QByteArray motionAt(int i) {
    const int s = int(300 * std::sin(i / 8.0));
    const int m = s / 20;
    return TestFrames::motion(5000 + s, 3000 - s, 1000 + s, -1000 - s, -3000 + s, -5000 - s,
                              -350 + m, -450 - m, -550 + m);
}
}  // namespace

class TestOscTimeAxis : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;
    int m_frames = 0;

    StripChart* chart() const {
        return m_w->osc->findChild<StripChart*>(QStringLiteral("iPlotX1"));
    }

    // Frames every 20 ms (50 a second of each kind sent) for `ms` milliseconds.
    void stream(int ms, bool motion) {
        for (int t = 0; t < ms; t += 20, ++m_frames) {
            m_w->port->push(imuAt(m_frames));
            if (motion) m_w->port->push(motionAt(m_frames));
            VirtualTime::advance(20);
        }
    }

    // Plays a log of ten rows written in the combined mode, every field a number, to its end.
    void playLog(const QString& name) {
        QFile f(m_w->path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "偏航角,俯仰角,滚转角,高度[m],温度[C],气压[Pa],ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,"
            "Magx,Magy,Magz,时间[yyyy-mm-dd|hh:mm:ss.ss]\r\n"
            "加速度分辨率: 16384LBS/g,陀螺仪分辨率: 32.8LBS/dps\r\n");
        for (int i = 0; i < 10; ++i)
            f.write(QByteArray::number(100 + i) +
                    ".0,70.0,90.0,12.3,25.1,101320,5000,3000,1000,-1000,-3000,-5000,-350,-450,"
                    "-550,2024-5-3|14:00:00.040\r\n");
        f.close();
        FileDialogs::setScript([path = f.fileName()](const FileDialogRequest&) { return path; });
        m_w->osc->opencsv_Click();
        FileDialogs::setScript({});
        VirtualTime::advance(600);  // ten rows 50 ms apart, and the end of the file
        QVERIFY(!m_w->osc->playbackTimer().enabled());
    }
    QList<qint64> pointCounts() const {
        QList<qint64> n;
        for (int ch = 0; ch < 12; ++ch) n << chart()->pointCount(ch);
        return n;
    }

    // How many pixels of each channel's colour lie in a band of plot columns.
    QList<int> tracePixels(const QImage& img, int fromX, int toX) const {
        const QRect plot = chart()->plotRect().translated(chart()->mapTo(m_w->osc.get(), QPoint()));
        QList<int> counts(12, 0);
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left() + fromX; x <= plot.left() + toX; ++x) {
                const QRgb p = img.pixel(x, y) | 0xff000000;
                for (int ch = 0; ch < 12; ++ch)
                    if (p == kColours[ch]) ++counts[ch];
            }
        return counts;
    }

private slots:
    void init() {
        m_w = std::make_unique<TorvikOsc>();
        m_w->clockFrom(QDateTime(QDate(2024, 5, 3), QTime(14, 0, 0)));
        m_w->start(QSize(1017, 640));
        m_w->connectPort();  // 14:00:00.400, the port open
        m_frames = 0;
    }
    void cleanup() { m_w.reset(); }

    void imuAloneThenBothKeepAllTwelveTracesAlignedAndInView() {
        stream(30'000, false);  // 14:00:00.400 to 14:00:30.400
        stream(5000, true);     // to 14:00:35.400
        StripChart* c = chart();
        QCOMPARE(c->timeLabels(), StripChart::TimeLabels::Clock);

        // Display ticks every 40 ms from 14:00:00.440: 875 attitude points, and sensor points
        // from the first tick after the first ReportMotion (14:00:30.440) on.
        QCOMPARE(c->pointCount(0), qint64(875));
        QCOMPARE(c->pointCount(11), qint64(125));
        QCOMPARE(c->series(0).x(0), localMs(14, 0, 0, 440));
        QCOMPARE(c->series(3).x(0), localMs(14, 0, 30, 440));
        // Each tick placed its points at its own time, the same for all twelve channels.
        for (int ch = 0; ch < 12; ++ch) {
            const StripSeries& s = c->series(ch);
            const qint64 n = s.size();
            for (qint64 k = 0; k < 125; ++k)
                if (s.x(n - 1 - k) != localMs(14, 0, 35, 400) - 40.0 * double(k))
                    QFAIL(qPrintable(QStringLiteral("channel %1, %2 ticks back").arg(ch).arg(k)));
        }
        // Following: the last 20 s, the newest tick at the right edge.
        QVERIFY(c->isFollowing());
        QCOMPARE(c->visibleTimeRange(),
                 (AxisRange{localMs(14, 0, 15, 400), localMs(14, 0, 35, 400)}));

        // What a user sees: every trace in the newest tenth of the plot, the sensor traces
        // nowhere before their first point at three quarters of the width, the attitude
        // traces over the whole width.
        m_w->osc->show();
        const QImage img = m_w->osc->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int w = c->plotRect().width();
        const QList<int> newest = tracePixels(img, w * 9 / 10, w - 1);
        const QList<int> early = tracePixels(img, 0, w * 3 / 4 - 3);
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY2(newest[ch] > 20, qPrintable(QStringLiteral("channel %1: %2 pixels at the "
                                                                "right edge")
                                                     .arg(ch)
                                                     .arg(newest[ch])));
            if (ch < 3)
                QVERIFY2(early[ch] > 200, qPrintable(QStringLiteral("channel %1").arg(ch)));
            else
                QVERIFY2(early[ch] == 0, qPrintable(QStringLiteral("channel %1: %2 pixels before "
                                                                   "its first point")
                                                        .arg(ch)
                                                        .arg(early[ch])));
        }
    }

    // Where data start again the chart draws no line from the data before: after a silence
    // that stopped the display tick, after the port was closed and opened again (even within
    // one tick), when a log begins to play after live data or after another log. The first
    // point after that moment starts a new line in all twelve channels, and no other does.
    void dataAfterAPauseStartANewLine_data() {
        QTest::addColumn<QString>("before");  // live data, or a played log
        QTest::addColumn<QString>("moment");
        QTest::newRow("4 s without frames") << "live"
                                            << "pause";
        QTest::newRow("port closed and opened at once") << "live"
                                                        << "reconnect";
        QTest::newRow("a log after live data") << "live"
                                               << "playback";
        QTest::newRow("a log after a log") << "log"
                                           << "playback";
    }
    void dataAfterAPauseStartANewLine() {
        QFETCH(QString, before);
        QFETCH(QString, moment);
        if (before == u"live")
            stream(6000, true);
        else
            playLog(QStringLiteral("first.csv"));
        const QList<qint64> n = pointCounts();
        QVERIFY(n[0] > 0 && n[11] > 0);
        if (moment == u"pause") {
            VirtualTime::advance(4000);
            stream(6000, true);
        } else if (moment == u"reconnect") {
            auto* connectSwitch = m_w->osc->findChild<SwitchLed*>(QStringLiteral("iSwitchLedX1"));
            connectSwitch->click();
            connectSwitch->click();
            QVERIFY(m_w->port->isOpen());
            QVERIFY(m_w->osc->displayTimer().enabled());  // no silence has stopped the tick
            stream(6000, true);
        } else {
            VirtualTime::advance(4000);
            playLog(QStringLiteral("second.csv"));
        }
        for (int ch = 0; ch < 12; ++ch) {
            const StripSeries& s = chart()->series(ch);
            QVERIFY(s.size() > n[ch]);
            QCOMPARE(s.nextLineStart(1), n[ch]);
            QCOMPARE(s.nextLineStart(n[ch] + 1), s.size());
        }
    }

    // What a user sees after a 4 s pause: no trace in the columns of the pause, every trace
    // right up to it on both sides.
    void pauseLeavesItsColumnsEmpty() {
        stream(6000, true);  // to 14:00:06.400
        VirtualTime::advance(4000);
        stream(6000, true);  // from 14:00:10.400
        StripChart* c = chart();
        const StripSeries& yaw = c->series(0);
        const qint64 n = yaw.lowerBound(localMs(14, 0, 8, 0));  // the first point after the pause
        QCOMPARE(yaw.x(n - 1), localMs(14, 0, 6, 400));
        QCOMPARE(yaw.x(n), localMs(14, 0, 10, 440));
        m_w->osc->show();
        const QImage img = m_w->osc->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int left = c->plotRect().left();
        const int pauseFrom = int(c->mapToPixel(yaw.x(n - 1), 0).x()) - left;
        const int pauseTo = int(c->mapToPixel(yaw.x(n), 0).x()) - left;
        QVERIFY(pauseTo - pauseFrom > 100);
        const QList<int> inside = tracePixels(img, pauseFrom + 2, pauseTo - 2);
        const QList<int> beforePause = tracePixels(img, pauseFrom - 12, pauseFrom - 1);
        const QList<int> afterPause = tracePixels(img, pauseTo + 1, pauseTo + 12);
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY2(
                inside[ch] == 0,
                qPrintable(
                    QStringLiteral("channel %1: %2 pixels in the pause").arg(ch).arg(inside[ch])));
            QVERIFY2(beforePause[ch] >= 10 && afterPause[ch] >= 10,
                     qPrintable(QStringLiteral("channel %1: %2 and %3 pixels beside the pause")
                                    .arg(ch)
                                    .arg(beforePause[ch])
                                    .arg(afterPause[ch])));
        }
    }

    // Dragged into the past the chart stays there while data arrives; "跟随最新" follows again,
    // the newest tick at the right edge.
    void followNewestReturnsAfterADrag() {
        stream(25'000, true);
        StripChart* c = chart();
        const QRect plot = c->plotRect();
        QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, plot.center());
        for (int i = 1; i <= 4; ++i) QTest::mouseMove(c, plot.center() + QPoint(50 * i, 0));
        QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, plot.center() + QPoint(200, 0));
        QVERIFY(!c->isFollowing());
        const AxisRange past = c->visibleTimeRange();
        stream(3000, true);
        QCOMPARE(c->visibleTimeRange(), past);
        m_w->osc->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
        QVERIFY(c->isFollowing());
        QCOMPARE(c->visibleTimeRange(),
                 (AxisRange{localMs(14, 0, 8, 400), localMs(14, 0, 28, 400)}));
    }
};

QTEST_MAIN(TestOscTimeAxis)
#include "tst_osc_time_axis.moc"
