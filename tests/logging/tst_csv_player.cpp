// Playback of log files on Timer5: opening (disconnect, recording stopped, dialog, column
// key), one row per 50 ms tick, the completion message, and files that are empty, damaged,
// huge, binary, GBK or UTF-8, or that cannot be opened at all.
#include <QTemporaryDir>
#include <QtTest>

#include "logging/csv_player.h"
#include "logging/csv_recorder.h"
#include "logging/log_stream.h"
#include "platform/local_clock.h"
#include "platform/program_dir.h"
#include "platform/timer.h"
#include "support_playback_hooks.h"

namespace {
const QByteArray GbkAttitudeHeader = QByteArray::fromHex(
    "c6abbabdbdc72cb8a9d1f6bdc72cb9f6d7aabdc72cb8dfb6c85b6d5d2ccec2b6c85b435d2c"
    "c6f8d1b95b50615d2ccab1bce45b797979792d6d6d2d64647c68683a6d6d3a73732e73735d");
// The player passes over the second line whatever it holds, as the other tests that put a bare r
// there show.
const QByteArray ResolutionLine =
    "\xbc\xd3\xcb\xd9\xb6\xc8\xb7\xd6\xb1\xe6\xc2\xca: 16384LBS/g,"
    "\xcd\xd3\xc2\xdd\xd2\xc7\xb7\xd6\xb1\xe6\xc2\xca: 32.8LBS/dps";
// The completion message. It is logged on the tick after the last row, not on the tick that plays
// that row.
const QString Done = QStringLiteral("装载AHRS数据  完成！");
}  // namespace

// Each test gets a fresh timer, recorder and player over one shared LogStream. The time, the clock
// and the program directory are fixed in init and restored in cleanup.
class TestCsvPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The player starts and stops this timer itself. The tick connection made in init calls
    // Timer5_Tick, so VirtualTime::advance drives playback.
    std::unique_ptr<Timer> m_timer5;
    // Shared by the recorder and the player: the player reads through the stream's reader and the
    // recorder writes through its writer. Opening a log ends a recording, and starting a recording
    // ends playback.
    LogStream m_stream;
    TelemetryState m_state;
    std::unique_ptr<CsvRecorder> m_rec;
    std::unique_ptr<CsvPlayer> m_player;
    // Collects what the player's hooks showed. It is reset in init, so each test starts with empty
    // records.
    PlayedDisplays m_shown;
    // The file the recorder's save dialog answers with. It stays empty unless a test sets it.
    QString m_saveAnswer;

    // qFatal is used because QVERIFY returns from the function, which a helper that returns a path
    // cannot do. The file closes as f leaves scope, before the player opens it.
    QString write(const char* name, const QByteArray& bytes) {
        const QString p = m_dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(p));
        f.write(bytes);
        return p;
    }
    // opencsv_Click gets its file name from the chooseFile hook, which returns chosenFile. An
    // empty name is a cancelled dialog.
    void open(const QString& path) {
        m_shown.chosenFile = path;
        m_player->opencsv_Click();
    }
    // Returns the tick on which the timer was found stopped, which is one past the rows still to
    // play: a freshly opened file of one row gives 2. Returns -1 if the timer still runs after
    // maxTicks.
    int playAll(int maxTicks = 1000) {  // ticks until the completion message
        for (int i = 1; i <= maxTicks; ++i) {
            VirtualTime::advance(50);
            if (!m_timer5->enabled()) return i;
        }
        return -1;
    }
    QString label24() const { return m_shown.texts.value("Label24"); }

private slots:
    // VirtualTime is installed before the timer is built. The clock is fixed, so rows recorded
    // here carry the stamp 9:05:07.042. The timer starts at 100 ms, and opening a log is expected
    // to set 50.
    void init() {
        VirtualTime::install();
        ProgramDir::setOverride(m_dir.path());
        LocalClock::setFixed(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 42)));
        m_timer5 = std::make_unique<Timer>(nullptr, 100);
        m_state.MotionText = QString::fromLatin1(TelemetryState::StartupMotionText);
        m_shown = PlayedDisplays{};
        CsvRecorder::Hooks rh;
        rh.chooseFile = [this](const FileDialogRequest&) { return m_saveAnswer; };
        rh.showMsg = [this](const QString& t) { m_shown.log << t; };
        m_rec = std::make_unique<CsvRecorder>(m_stream, m_state, rh);
        m_player = std::make_unique<CsvPlayer>(m_stream, *m_rec, *m_timer5, m_shown.hooks());
        connect(m_timer5.get(), &Timer::tick, this, [this] { m_player->Timer5_Tick(); });
    }
    // Order matters. The player and the recorder go before the stream they hold references to, and
    // the timer outlives the player that drives it. The global overrides are undone last, so the
    // next init starts from defaults.
    void cleanup() {
        m_player.reset();
        m_rec.reset();
        m_stream.close();
        m_timer5.reset();
        LocalClock::setFixed({});
        ProgramDir::setOverride({});
        VirtualTime::uninstall();
    }

    void threeRowsPlayOnePerTickThenTheLogCompletes() {
        const QString path = write("m1.csv", GbkAttitudeHeader + "\r\n" + ResolutionLine + "\r\n" +
                                                 "1.0,2.0,3.0,4.0,5.0,100,t1\r\n"
                                                 "11.0,12.5,13.0,14.0,15.0,200,t2\r\n"
                                                 "21.0,22.0,23.0,24.0,25.0,300,t3\r\n");
        open(path);
        QCOMPARE(m_shown.disconnects, 1);
        QCOMPARE(m_shown.log, QStringList{QStringLiteral("打开AHRS数据日志文件: ") + path +
                                          QStringLiteral(" 成功！")});
        // The key is the number of commas in the first line, as the other rows show (a,b gives 1,
        // a,b,c,d,e,f,g gives 6); here it is 6.
        QCOMPARE(m_player->columnKey(), qint64(6));
        QCOMPARE(m_shown.label1Shown, 1);
        QVERIFY(m_timer5->enabled());
        QCOMPARE(m_timer5->interval(), 50);

        // The first row appears only once a full 50 ms tick has passed, so nothing is shown at
        // open or at 49 ms.
        VirtualTime::advance(49);
        QVERIFY(m_shown.rows.empty());
        VirtualTime::advance(1);
        QCOMPARE(label24(), QStringLiteral("正在回放 第1帧"));
        QCOMPARE(m_shown.texts.value("Label1"), QStringLiteral("记录时间: t1"));
        VirtualTime::advance(50);
        QCOMPARE(label24(), QStringLiteral("正在回放 第2帧"));
        QCOMPARE(m_shown.texts.value("Label20"), QStringLiteral("俯仰:12.5"));
        // Row 2 sits at index 1. Its first three fields go to channels 0, 2 and 1, so 11, 12.5 and
        // 13 plot as 0:11, 2:12.5 and 1:13.
        QCOMPARE(m_shown.points(1), (QStringList{"0:11", "2:12.5", "1:13"}));
        VirtualTime::advance(50);
        QCOMPARE(m_shown.texts.value("Label18"), QStringLiteral("气压:300Pa"));
        QVERIFY(!m_shown.log.contains(Done));
        // The fourth tick finds no row. It shows frame 4 in Label24, logs the completion, stops
        // the timer and closes the stream, and later ticks change nothing.
        VirtualTime::advance(50);
        QCOMPARE(label24(), QStringLiteral("正在回放 第4帧"));
        QCOMPARE(m_shown.log.last(), Done);
        QVERIFY(!m_timer5->enabled());
        QVERIFY(!m_stream.isOpen());
        QCOMPARE(m_shown.rows.size(), std::size_t(3));
        VirtualTime::advance(500);
        QCOMPARE(label24(), QStringLiteral("正在回放 第4帧"));
    }

    // A cancelled dialog leaves the timer off and logs nothing. The request asks to open, not to
    // save, and its filter lists csv files first and then all files.
    void openDialogAsksForACsvLog() {
        FileDialogRequest asked;
        PlaybackHooks h = m_shown.hooks();
        h.chooseFile = [&](const FileDialogRequest& r) {
            asked = r;
            return QString();
        };
        CsvPlayer player(m_stream, *m_rec, *m_timer5, h);
        player.opencsv_Click();
        QCOMPARE(asked.title, QStringLiteral("打开AHRS数据文件"));
        QCOMPARE(asked.filter, QStringLiteral("Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"));
        QVERIFY(!asked.save);
        QVERIFY(!m_timer5->enabled());
        QVERIFY(m_shown.log.isEmpty());
    }

    // What a damaged or unusual file does. `played` lists the Label1 text each row left
    // (or "-" for a row that set none); `messages` are the log lines after the opening one.
    void unusualFilesPlayWhatTheyHold_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<QStringList>("points");  // of the last row that plotted
        QTest::addColumn<QStringList>("messages");
        const QByteArray res = ResolutionLine + "\r\n";
        // With no first line at all the key is -1 and the log completes on the first tick. A lone
        // UTF-8 byte order mark counts as an empty file.
        QTest::newRow("empty file")
            << QByteArray() << qint64(-1) << QStringList{} << QStringList{} << QStringList{Done};
        QTest::newRow("byte-order mark only")
            << QByteArray("\xEF\xBB\xBF") << qint64(-1) << QStringList{} << QStringList{}
            << QStringList{Done};
        QTest::newRow("header only") << QByteArray("a,b,c,d,e,f,g") << qint64(6) << QStringList{}
                                     << QStringList{} << QStringList{Done};
        // A key of 1, like the key of 70000 below, reads the row in the combined layout: fields 7
        // to 15 plot on channels 3 to 11, then the attitude fields 1 to 3 plot on channels 0, 2
        // and 1.
        QTest::newRow("one comma: combined")
            << "a,b\r\n" + res + "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,T" << qint64(1)
            << QStringList{"T"} << QStringList{"3:7",  "4:8",   "5:9",   "6:10", "7:11", "8:12",
                                               "9:13", "10:14", "11:15", "0:1",  "2:2",  "1:3"}
            << QStringList{Done};
        // A key of 9 reads a sensor-only row: fields 1 to 9 plot on channels 3 to 11, and no
        // attitude points are made.
        QTest::newRow("sensor header")
            << QByteArray(
                   "ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,Magx,Magy,Magz,"
                   "\xca\xb1\xbc\xe4[yyyy-mm-dd|hh:mm:ss.ss]\r\n") +
                   res + "1000,2,3,4,5,6,7,8,9,T\r\n"
            << qint64(9) << QStringList{"T"}
            << QStringList{"3:1000", "4:2", "5:3", "6:4", "7:5", "8:6", "9:7", "10:8", "11:9"}
            << QStringList{Done};
        // A UTF-8 header behind a byte order mark still gives key 6, and the LF line breaks after
        // it are honoured.
        QTest::newRow("UTF-8 header with mark")
            << "\xEF\xBB\xBF" +
                   QByteArray(
                       "偏航角,俯仰角,滚转角,"
                       "高度[m],温度[C],气压[Pa],时间\r\n") +
                   "res\n1,2,3,4,5,6,T\n"
            << qint64(6) << QStringList{"T"} << QStringList{"0:1", "2:2", "1:3"}
            << QStringList{Done};
        // The last line needs no line break to be played.
        QTest::newRow("LF only, last line unbroken")
            << QByteArray("a,b,c,d,e,f,g\nr\n1,2,3,4,5,6,A\n7,8,9,0,1,2,B") << qint64(6)
            << QStringList{"A", "B"} << QStringList{"0:7", "2:8", "1:9"} << QStringList{Done};
        // As some spreadsheet programs save a log.
        QTest::newRow("lone CR breaks")
            << QByteArray("a,b,c,d,e,f,g\rr\r1,2,3,4,5,6,A\r7,8,9,0,1,2,B\r") << qint64(6)
            << QStringList{"A", "B"} << QStringList{"0:7", "2:8", "1:9"} << QStringList{Done};
        // CR LF, a lone LF and a lone CR each end a line. CR CR leaves an empty line between B and
        // C, which still takes a tick but sets no Label1 (shown as -).
        QTest::newRow("CR, LF and CR LF mixed")
            << QByteArray("a,b,c,d,e,f,g\r\nr\r1,2,3,4,5,6,A\n4,5,6,7,8,9,B\r\r7,8,9,0,1,2,C")
            << qint64(6) << QStringList{"A", "B", "-", "C"} << QStringList{"0:7", "2:8", "1:9"}
            << QStringList{Done};
        // A row too short to reach its time field sets no Label1 but still takes a tick, and so
        // does an empty line. The last points come from the full row.
        QTest::newRow("missing fields")
            << QByteArray("a,b,c,d,e,f,g\r\nr\r\n1,2\r\n\r\n5,6,7,8,9,10,T\r\n") << qint64(6)
            << QStringList{"-", "-", "T"} << QStringList{"0:5", "2:6", "1:7"} << QStringList{Done};
        // A field that is not a number plots as 0, and a leading number is kept: 1.5y gives 1.5,
        // while --2 gives 0.
        QTest::newRow("not numbers")
            << QByteArray("a,b,c,d,e,f,g\r\nr\r\nx,1.5y,--2,,\xff,z,T\r\n") << qint64(6)
            << QStringList{"T"} << QStringList{"0:0", "2:1.5", "1:0"} << QStringList{Done};
        // NUL bytes stay inside fields and lines, so the stamp keeps its NUL between the two Ts.
        QTest::newRow("NUL bytes do not cut a line")
            << QByteArrayLiteral("a,b\0,c,d,e,f,g\r\nr\0\r\n1\0,2,3,4,5,6,T\0T\r\n") << qint64(6)
            << QStringList{QString::fromUtf16(u"T\u0000T", 3)} << QStringList{"0:1", "2:2", "1:3"}
            << QStringList{Done};
        // An overlong line is skipped with a message naming its row number and byte count: 100000
        // sevens, a comma and 8 make 100002 bytes. It still uses a tick, which shows as - in the
        // played list.
        QTest::newRow("a very long line is skipped")
            << "a,b,c,d,e,f,g\r\nr\r\n1,2,3,4,5,6,A\r\n" + QByteArray(100000, '7') + ",8\r\n" +
                   "4,5,6,7,8,9,B\r\n"
            << qint64(6) << QStringList{"A", "-", "B"} << QStringList{"0:4", "2:5", "1:6"}
            << QStringList{QStringLiteral("回放第2帧: 数据行过长 (100002 字节)，已跳过"), Done};
        // A first line of 70000 commas is still read, giving key 70000 and the combined layout for
        // its row.
        QTest::newRow("a very long header")
            << QByteArray(70000, ',') + "\r\nr\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,T\r\n"
            << qint64(70000) << QStringList{"T"}
            << QStringList{"3:7",  "4:8",   "5:9",   "6:10", "7:11", "8:12",
                           "9:13", "10:14", "11:15", "0:1",  "2:2",  "1:3"}
            << QStringList{Done};
    }
    void unusualFilesPlayWhatTheyHold() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, key);
        QFETCH(QStringList, played);
        QFETCH(QStringList, points);
        QFETCH(QStringList, messages);
        const QString path = write("odd.csv", bytes);
        open(path);
        QCOMPARE(m_player->columnKey(), key);
        QStringList stamps;
        // Runs at most 10 ticks. Label1 is removed before each tick so that a row setting none
        // reads as empty and is later printed as -. A tick counts as a played row if the timer
        // still runs after it or if it set Label1, so the completing tick is left out.
        for (int tick = 0; tick < 10 && m_timer5->enabled(); ++tick) {
            m_shown.texts.remove("Label1");
            VirtualTime::advance(50);
            if (m_timer5->enabled() || m_shown.texts.contains("Label1"))
                stamps << m_shown.texts.value("Label1").remove(QStringLiteral("记录时间: "));
        }
        for (QString& s : stamps)
            if (s.isEmpty()) s = "-";
        QCOMPARE(stamps, played);
        // After the last tick, Label24 counts one past the rows played: that is the tick that
        // completes the log.
        QCOMPARE(label24(), QStringLiteral("正在回放 第%1帧").arg(played.size() + 1));
        QCOMPARE(m_shown.rows.empty() ? QStringList() : m_shown.points(m_shown.rows.size() - 1),
                 points);
        // The first log line is the opening message, so only the lines after it are compared.
        QCOMPARE(m_shown.log.mid(1), messages);
        QVERIFY(!m_timer5->enabled());
    }

    // A first line with no comma, whether text, empty or binary, makes the player report an
    // invalid log after the opening success message. It starts no timer, shows no label and plots
    // nothing.
    void aFirstLineWithoutACommaIsNoLog_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("hello\r\n1,2,3\r\n");
        QTest::newRow("blank first line") << QByteArray("\r\n1,2,3,4,5,6,7\r\n");
        QTest::newRow("binary") << QByteArrayLiteral("\x89PNG\x0d\x0a\x1a\x0a\x00\x00");
    }
    void aFirstLineWithoutACommaIsNoLog() {
        QFETCH(QByteArray, bytes);
        const QString path = write("bad.csv", bytes);
        open(path);
        QCOMPARE(m_shown.log, (QStringList{QStringLiteral("打开AHRS数据日志文件: ") + path +
                                               QStringLiteral(" 成功！"),
                                           QStringLiteral("这不是一个有效的AHRS数据日志文件！ ")}));
        QVERIFY(!m_timer5->enabled());
        QCOMPARE(m_shown.label1Shown, 0);
        VirtualTime::advance(500);
        QVERIFY(m_shown.rows.empty());
        QVERIFY(!m_shown.texts.contains("Label24"));
    }

    void aFileThatCannotBeReadStartsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("gone.csv");
        QTest::newRow("a directory") << QStringLiteral("sub");
    }
    // The sub directory is made for the directory row. A good log is opened and played for one row
    // first. The failed open must leave that log's timer and stream running, so the next tick
    // shows row B.
    void aFileThatCannotBeReadStartsNothing() {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
        // A log is playing; a failed open leaves it playing.
        open(write("good.csv", "a,b,c,d,e,f,g\nr\n1,2,3,4,5,6,A\n2,3,4,5,6,7,B\n"));
        VirtualTime::advance(50);
        m_shown.log.clear();
        const QString path = m_dir.filePath(name);
        open(path);
        QCOMPARE(m_shown.log.size(), 1);
        // The failure message names the path and then gives a reason in brackets.
        QVERIFY2(m_shown.log[0].startsWith(QStringLiteral("打开AHRS数据日志文件: ") + path +
                                           QStringLiteral(" 失败！(")),
                 qPrintable(m_shown.log[0]));
        QVERIFY(!m_shown.log[0].contains(QStringLiteral("成功")));
        VirtualTime::advance(50);
        QCOMPARE(m_shown.texts.value("Label1"), QStringLiteral("记录时间: B"));
    }

    // choose(1) opens rec.csv through the save hook and writes one row. Even a cancelled open
    // dialog ends the recording, so the second imuRow is not written. Playback then finds a single
    // row, stamped with the fixed clock.
    void openingALogStopsTheRecordingAndClosesItsFile() {
        m_saveAnswer = m_dir.filePath(QStringLiteral("rec.csv"));
        m_rec->choose(1);
        QVERIFY(m_rec->Recording());
        m_rec->imuRow({1, 2, 3, 4, 5, 6});
        m_shown.chosenFile.clear();
        m_player->opencsv_Click();  // cancelled: recording is off all the same
        QVERIFY(!m_rec->Recording());
        m_rec->imuRow({7, 8, 9, 1, 2, 3});
        open(m_saveAnswer);  // the recorded file itself plays back
        QVERIFY(m_stream.reader());
        QVERIFY(!m_stream.writer());
        QCOMPARE(playAll(), 2);
        QCOMPARE(m_shown.texts.value("Label19"), QStringLiteral("航向:1.0"));
        QCOMPARE(m_shown.texts.value("Label1"), QStringLiteral("记录时间: 2014-5-3|9:05:07.042"));
    }

    // Starting a recording while a log plays stops the timer at once. The tick after choose(2)
    // does not show row B, the completion message is never logged, and the stream now holds the
    // recorder's writer.
    void aNewRecordingEndsThePlayback() {
        open(write("p.csv", "a,b,c,d,e,f,g\nr\n1,2,3,4,5,6,A\n2,3,4,5,6,7,B\n"));
        VirtualTime::advance(50);
        m_saveAnswer = m_dir.filePath(QStringLiteral("new.csv"));
        m_rec->choose(2);
        VirtualTime::advance(50);
        QVERIFY(!m_timer5->enabled());
        QCOMPARE(m_shown.texts.value("Label1"), QStringLiteral("记录时间: A"));
        QVERIFY(m_stream.writer());
        QVERIFY(!m_shown.log.contains(Done));
    }

    // Opening a second log while one plays restarts from that log's first row. The frame count in
    // Label24 goes back to 1, and the single row of the ten-column file plays before the log
    // completes.
    void anotherLogRestartsPlaybackFromItsFirstRow() {
        open(write("one.csv", "a,b,c,d,e,f,g\nr\n1,2,3,4,5,6,A\n2,3,4,5,6,7,B\n"));
        VirtualTime::advance(100);
        QCOMPARE(label24(), QStringLiteral("正在回放 第2帧"));
        open(write("two.csv", "a,b,c,d,e,f,g,h,i,j\nr\n1,2,3,4,5,6,7,8,9,S\n"));
        VirtualTime::advance(50);
        QCOMPARE(label24(), QStringLiteral("正在回放 第1帧"));
        QCOMPARE(m_shown.texts.value("Label1"), QStringLiteral("记录时间: S"));
        QCOMPARE(playAll(), 1);
    }
};

// A core application without widgets is enough for the timer and its signal connection.
QTEST_GUILESS_MAIN(TestCsvPlayer)
#include "tst_csv_player.moc"
