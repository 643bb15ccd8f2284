// Recording and playback in Torvik's main window, driven as a user does: the menu entries,
// savewacth, the dialogs (scripted), frames over the fake port, Timer5. The round trip:
// what frames showed while they were recorded, the log shows again when it is played.
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

#include "../shell/support_osc_frames.h"
#include "graphics/big3d.h"
#include "instruments/instrument_label.h"
#include "instruments/led_bar.h"
#include "instruments/message_log.h"
#include "instruments/strip_chart.h"
#include "instruments/switch_led.h"
#include "instruments/thermometer.h"
#include "logging/csv_recorder.h"
#include "logging/savewacth.h"
#include "support/torvik_osc.h"

namespace {

// What the displays of a frame or a played row show: labels, instruments.
using Shown = QMap<QString, QString>;

// Descriptors of this process open on the file.
int openDescriptors(const QString& path) {
    int n = 0;
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : fds) {
        char link[4096];
        const QByteArray name = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        const ssize_t len = readlink(name.constData(), link, sizeof link);
        if (len > 0 && QByteArray(link, len) == target) ++n;
    }
    return n;
}

}  // namespace

class TestLogWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    StripChart* chart() const { return m_w->control<StripChart>("iPlotX1"); }

    // The menu entry, then the check box of `mode` in savewacth; the dialog answers m_w->saveAs.
    void startRecording(int mode) {
        m_w->action("savecsv")->trigger();
        savewacth* dialog = m_w->osc->findChild<savewacth*>(QStringLiteral("savewacth"));
        QVERIFY(dialog && dialog->isVisible());
        QCheckBox* box = dialog->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(mode));
        box->click();
        QVERIFY(!dialog->isVisible());
    }

    // Opens the log and plays `rows` rows of it.
    void playBack(const QString& file, int rows) {
        m_w->openName = file;
        m_w->action("opencsv")->trigger();
        QVERIFY(m_w->osc->playbackTimer().enabled());
        for (int i = 0; i < rows; ++i) VirtualTime::advance(50);
    }

    Shown shown(bool attitude, bool sensors) const {
        Shown s;
        if (attitude) {
            for (const char* l :
                 {"Label3", "Label16", "Label17", "Label18", "Label19", "Label20", "Label21"})
                s.insert(QLatin1String(l), m_w->text(QLatin1String(l)));
            s.insert("iLabelX1", m_w->control<InstrumentLabel>("iLabelX1")->caption());
            s.insert("iLedBarX1", QString::number(m_w->control<LedBar>("iLedBarX1")->value()));
            s.insert("iThermometerX1",
                     QString::number(m_w->control<Thermometer>("iThermometerX1")->value()));
        }
        const Big3DValues& b = m_w->osc->big3DValues();
        if (attitude) {
            s.insert("big3D.str_yaw", b.str_yaw);
            s.insert("big3D.str_pitch", b.str_pitch);
            s.insert("big3D.str_roll", b.str_roll);
            s.insert("big3D.Yaw", QString::number(b.Yaw));
            s.insert("big3D.Pitch", QString::number(b.Pitch));
            s.insert("big3D.Roll", QString::number(b.Roll));
        }
        if (sensors) {
            for (int i = 7; i <= 15; ++i)
                s.insert(QStringLiteral("Label%1").arg(i),
                         m_w->text(QStringLiteral("Label%1").arg(i)));
            const QString texts[9] = {b.str_Xjiasudu,  b.str_Yjiasudu,  b.str_Zjiasudu,
                                      b.str_Xjiaosulv, b.str_Yjiaosulv, b.str_Zjiaosulv,
                                      b.str_Xcichang,  b.str_Ycichang,  b.str_Zcichang};
            for (int i = 0; i < 9; ++i) s.insert(QStringLiteral("big3D.sensor%1").arg(i), texts[i]);
        }
        return s;
    }

    // The points of a channel from `first` on.
    QList<float> points(int channel, qint64 first = 0) const {
        QList<float> v;
        for (qint64 i = first; i < chart()->pointCount(channel); ++i)
            v << chart()->series(channel).value(i);
        return v;
    }

private slots:
    void init() {
        m_w = std::make_unique<TorvikOsc>();
        m_w->clockAt(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 42)));
        m_w->saveAs = m_w->path(QStringLiteral("flight.csv"));
        m_w->start(QSize(1017, 640));
    }
    void cleanup() { m_w.reset(); }

    // Frames fed through the port and recorded in each mode play back onto the same labels,
    // instruments and chart values. In mode 3 a row is written per ReportIMU frame with the
    // ReportMotion before it, so each display tick here gets one of each.
    void roundTripInEachMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("1 attitude") << 1;
        QTest::newRow("2 sensors") << 2;
        QTest::newRow("3 both") << 3;
    }
    void roundTripInEachMode() {
        QFETCH(int, mode);
        const bool attitude = mode != 2, sensors = mode != 1;
        startRecording(mode);
        m_w->connectPort();
        struct Step {
            int yaw, pitch, roll, alt, temp, press, ax, ay, az, gx, gy, gz, mx, my, mz;
        };
        const Step steps[] = {
            {900, -55, 300, 123, 251, 10132, 1000, -2, 16384, 33, -66, 0, 550, -120, 7},
            {3599, 899, -1799, 1999, 0, 9999, -16384, 0, 3, -32767, 1, 2, 0, 0, -550},
            {1, -1, 0, 0, -105, 0, 5, 5, 5, 100, 200, 300, 1, 2, 3},
            {1234, 456, -789, 520, 253, 10100, -1, -10, -100, -1000, -10000, 32767, 17, 18, 19},
        };
        for (const Step& s : steps) {
            m_w->port->push(
                TestFrames::motion(s.ax, s.ay, s.az, s.gx, s.gy, s.gz, s.mx, s.my, s.mz));
            m_w->port->push(TestFrames::imu(s.yaw, s.pitch, s.roll, s.alt, s.temp, s.press));
            VirtualTime::advance(40);
        }
        const Shown live = shown(attitude, sensors);
        QCOMPARE(live.value("Label20", QStringLiteral("俯仰:45.6")),
                 QStringLiteral("俯仰:45.6"));  // the newest frame is on show
        QList<QList<float>> livePoints;
        for (int ch = 0; ch < 12; ++ch) livePoints << points(ch);
        QCOMPARE(livePoints[0].size(), 4);

        // Something else on show before the log plays (and a fifth row in the log).
        m_w->port->push(TestFrames::motion(9, 9, 9, 9, 9, 9, 9, 9, 9));
        m_w->port->push(TestFrames::imu(10, 10, 10, 10, 10, 1));
        VirtualTime::advance(40);
        const Shown fifth = shown(attitude, sensors);
        QVERIFY(fifth != live);

        const qint64 before = chart()->pointCount(attitude ? 0 : 3);
        playBack(m_w->saveAs, 4);
        QCOMPARE(shown(attitude, sensors), live);
        // big3D's values too, its Roll included: a played flight banks the model the way
        // the live one did. Playback does not load the 3-D window.
        QVERIFY(!m_w->osc->findChild<big3D*>());
        for (int ch = 0; ch < 12; ++ch) {
            const bool recorded = ch < 3 ? attitude : sensors;
            if (!recorded) continue;
            QCOMPARE(points(ch, before), livePoints[ch]);
        }
        // The played rows go through the live data's time axis: every point at the time of
        // the tick that showed its row (the clock stands still here), on every channel.
        const double shownAt =
            double(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 42)).toMSecsSinceEpoch());
        for (int ch = attitude ? 0 : 3; ch < (sensors ? 12 : 3); ++ch) {
            for (qint64 i = before; i < chart()->pointCount(ch); ++i)
                QCOMPARE(chart()->series(ch).x(i), shownAt);
        }
        QCOMPARE(m_w->lines().filter(QStringLiteral("完成")).size(), 0);
        VirtualTime::advance(50);
        QCOMPARE(shown(attitude, sensors), fifth);
        VirtualTime::advance(50);
        QVERIFY(!m_w->osc->playbackTimer().enabled());
        QVERIFY(m_w->control<QLabel>("Label1")->isVisibleTo(m_w->osc.get()));
        QCOMPARE(m_w->text("Label1"), QStringLiteral("记录时间: 2014-5-3|9:05:07.042"));
        QCOMPARE(m_w->text("Label24"), QStringLiteral("正在回放 第6帧"));
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  装载AHRS数据  完成！"));
    }

    // A combined row written before the recording's first ReportMotion has no sensor values
    // (not nine zeros, not an earlier recording's); played, it leaves the sensor displays as
    // they were.
    void rowsBeforeTheFirstMotionLeaveTheSensorDisplays() {
        m_w->connectPort();
        m_w->port->push(TestFrames::motion(7, 7, 7, 7, 7, 7, 7, 7, 7));  // before the recording
        VirtualTime::advance(40);
        startRecording(3);
        m_w->connectPort();
        m_w->port->push(TestFrames::imu(100, 0, 0));
        VirtualTime::advance(40);
        m_w->port->push(TestFrames::motion(1, 2, 3, 4, 5, 6, 7, 8, 9));
        m_w->port->push(TestFrames::imu(200, 0, 0));
        VirtualTime::advance(40);
        m_w->port->push(TestFrames::motion(-5, -5, -5, -5, -5, -5, -5, -5, -5));
        VirtualTime::advance(40);
        QFile f(m_w->saveAs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[2],
                 QByteArray("10.0,0.0,0.0,12.3,25.1,101320,,,,,,,,,,2014-5-3|9:05:07.042\r"));

        const Shown before = shown(false, true);
        const qint64 points = chart()->pointCount(3), yaws = chart()->pointCount(0);
        playBack(m_w->saveAs, 1);
        QCOMPARE(m_w->text("Label19"), QStringLiteral("航向:10.0"));
        QCOMPARE(shown(false, true), before);
        QCOMPARE(m_w->text("Label7"), QStringLiteral(" AX:-5"));
        for (int ch = 3; ch < 12; ++ch) QCOMPARE(chart()->pointCount(ch), points);
        QCOMPARE(chart()->pointCount(0), yaws + 1);
        VirtualTime::advance(50);
        QCOMPARE(m_w->text("Label7"), QStringLiteral(" AX:1"));
        QCOMPARE(m_w->osc->big3DValues().str_Zcichang, QStringLiteral("9"));
        QCOMPARE(chart()->pointCount(3), points + 1);
    }

    void recordingWhileConnectedDisconnectsFirst() {
        m_w->connectPort();
        m_w->action("savecsv")->trigger();
        QVERIFY(!m_w->port->isOpen());
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  断开连接 ..."));
        VirtualTime::advance(200);
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  已关闭 COM1 端口"));
        savewacth* dialog = m_w->osc->findChild<savewacth*>();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("选择保存的帧类型"));
        QCOMPARE(dialog->Label1->text(),
                 QStringLiteral("请选择要保存的数据帧类型，能且只能选择以下一种类型"));
        // Closed without a choice: nothing changes.
        dialog->close();
        QCOMPARE(m_w->fileDialogs, 0);
        QCOMPARE(m_w->osc->recorder().writewath(), 0);
        // Shown again, no box ticked; the port closed, the dialog comes at once.
        const int lines = m_w->lines().size();
        m_w->action("savecsv")->trigger();
        QCOMPARE(m_w->lines().size(), lines);
        for (const char* c : {"Check1", "Check2", "Check3"})
            QVERIFY(!dialog->findChild<QCheckBox*>(QLatin1String(c))->isChecked());
        dialog->findChild<QCheckBox*>("Check2")->click();
        QCOMPARE(m_w->osc->recorder().writewath(), 2);
        QVERIFY(m_w->osc->recorder().Recording());
        QCOMPARE(m_w->lines().last(), QStringLiteral(">  AHRS数据日志文件: ") + m_w->saveAs +
                                          QStringLiteral(" 创建成功！"));
    }

    // Rows are written as frames are decoded, not per display tick: 10 frames between two
    // ticks are 10 rows.
    void everyFrameIsARow() {
        startRecording(1);
        m_w->connectPort();
        for (int i = 0; i < 10; ++i) m_w->port->push(TestFrames::imu(i, 0, 0));
        QFile f(m_w->saveAs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count("\r\n"), 12);
    }

    void closingTheWindowClosesTheLog_data() {
        QTest::addColumn<bool>("exitMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("ExitC") << true;
    }
    void closingTheWindowClosesTheLog() {
        QFETCH(bool, exitMenu);
        startRecording(3);
        m_w->connectPort();
        m_w->port->push(TestFrames::motion(1, 2, 3, 4, 5, 6, 7, 8, 9));
        m_w->port->push(TestFrames::imu(900, 0, 0));
        QCOMPARE(openDescriptors(m_w->saveAs), 1);
        m_w->osc->show();
        if (exitMenu)
            m_w->action("ExitC")->trigger();
        else
            m_w->osc->close();
        QCOMPARE(openDescriptors(m_w->saveAs), 0);
        QVERIFY(!m_w->port->isOpen());
        QFile f(m_w->saveAs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 4);  // three lines and nothing after the last break
        QCOMPARE(
            lines[2],
            QByteArray("90.0,0.0,0.0,12.3,25.1,101320,1,2,3,4,5,6,7,8,9,2014-5-3|9:05:07.042\r"));
    }

    void playbackGoesOnWhenThePortIsOpened() {
        QFile log(m_w->path(QStringLiteral("p.csv")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("a,b,c,d,e,f,g\r\nr\r\n1,2,3,4,5,6,A\r\n2,3,4,5,6,7,B\r\n3,4,5,6,7,8,C\r\n");
        log.close();
        m_w->openName = log.fileName();
        m_w->action("opencsv")->trigger();
        VirtualTime::advance(50);
        QCOMPARE(m_w->text("Label1"), QStringLiteral("记录时间: A"));
        m_w->control<SwitchLed>(QStringLiteral("iSwitchLedX1"))->click();  // hides Label1
        VirtualTime::advance(50);
        QCOMPARE(m_w->text("Label1"), QStringLiteral("记录时间: B"));
        QCOMPARE(m_w->text("Label19"), QStringLiteral("航向:2"));
        QVERIFY(m_w->osc->playbackTimer().enabled());
    }
};

QTEST_MAIN(TestLogWindow)
#include "tst_log_window.moc"
