// Recording: the notes and the save dialog of savefi, the file's header, resolution line and
// rows in each mode, MotionText, replacing a file, and what happens when the file cannot be
// created or a write fails (disk full): a line in the log, recording off or rows still tried.
#include <sys/resource.h>

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "logging/csv_recorder.h"
#include "logging/log_stream.h"
#include "platform/local_clock.h"
#include "platform/program_dir.h"

namespace {

// Builds a reading whose altitude, temperature and pressure default to 12.3, 25.1 and 101320, the
// values that appear as "12.3,25.1,101320" in every expected attitude row below.
ImuReadings imu(double yaw, double pitch, double roll, double alt = 12.3, double temp = 25.1,
                double press = 101320) {
    return {yaw, pitch, roll, alt, temp, press};
}

// Fills values from index 0 in list order and leaves the rest as MotionReadings starts them;
// motion({7}) is later expected to be written as "7,0,0,0,0,0,0,0,0".
MotionReadings motion(std::initializer_list<double> v) {
    MotionReadings m;
    int i = 0;
    for (double x : v) m.values[i++] = x;
    return m;
}

// A file that cannot be opened reads as an empty array, so a missing file shows up as a failed
// comparison rather than an error here.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the final LF is chopped, so a file ending in a break gives no trailing empty element.
// Splitting on LF keeps each CR, so "h\r\nr\r\n" gives {"h\r", "r\r"}.
QList<QByteArray> fileLines(const QString& path) {
    QByteArray all = fileBytes(path);
    if (all.endsWith('\n')) all.chop(1);
    return all.split('\n');  // each line keeps its CR
}

// The stamp the fixed clock from init produces: 2014-05-03 09:05:07.042 is written with month, day
// and hour unpadded and milliseconds padded to three digits.
const QByteArray Stamp = "2014-5-3|9:05:07.042";

}  // namespace

// Every slot gets a fresh recorder from init. Its hooks store log lines, step names and dialog
// requests in the members below, and answer the save dialog with m_answer.
class TestCsvRecorder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The recorder writes through this stream. It is closed both before a new recorder is built
    // and after each case.
    LogStream m_stream;
    // Shared with the recorder, which updates MotionText. The tests read that value back.
    TelemetryState m_state;
    std::unique_ptr<CsvRecorder> m_rec;
    QStringList m_log;
    QString m_answer;  // the save dialog's answer
    QList<FileDialogRequest> m_asked;
    QStringList m_steps;

    // The absolute path of a name inside the temporary directory.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // savewacth's check box for `mode`, the dialog answering `file`.
    void record(int mode, const QString& file) {
        // This must be set before choose(), because the chooseFile hook returns m_answer when the
        // recorder asks. An empty answer acts as a cancelled dialog.
        m_answer = file;
        m_rec->choose(mode);
    }

private slots:
    // The program directory is pointed at the temporary directory, which the dialog's initialDir
    // must equal. The fixed clock makes every row carry Stamp until a case moves the clock.
    void init() {
        ProgramDir::setOverride(m_dir.path());
        LocalClock::setFixed(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 7, 42)));
        m_stream.close();
        m_state = TelemetryState{};
        m_state.MotionText = QString::fromLatin1(TelemetryState::StartupMotionText);
        m_log.clear();
        m_answer.clear();
        m_asked.clear();
        m_steps.clear();
        CsvRecorder::Hooks h;
        h.showMsg = [this](const QString& t) { m_log << t; };
        h.disconnect = [this] { m_steps << "disconnect"; };
        h.showSaveWacth = [this] { m_steps << "savewacth"; };
        h.chooseFile = [this](const FileDialogRequest& r) {
            m_asked << r;
            return m_answer;
        };
        // These two numbers reappear in an attitude file's second line as "16384LBS/g" and
        // "32.8LBS/dps".
        h.resolutions = [] { return std::pair{16384.0, 32.8}; };
        // The recorder is built last, so it receives the hooks set up above.
        m_rec = std::make_unique<CsvRecorder>(m_stream, m_state, h);
    }
    void cleanup() {
        // The recorder is destroyed before the stream it writes to is closed. The clock and
        // directory overrides are reset so they do not carry over into the next case.
        m_rec.reset();
        m_stream.close();
        LocalClock::setFixed({});
        ProgramDir::setOverride({});
    }

    void menuEntryDisconnectsThenShowsTheChoice() {
        // The menu entry only disconnects and then shows the mode choice, in that order. Recording
        // starts later, from choose().
        m_rec->savecsv_Click();
        QCOMPARE(m_steps, (QStringList{"disconnect", "savewacth"}));
        QVERIFY(!m_rec->Recording());
    }

    // There is one row per mode, and only the second of the four notes differs between them.
    void savefiLogsItsNotesAndAsksForTheFile_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("second");
        QTest::newRow("1") << 1 << QStringLiteral("2. 只有角度帧 ReportIMU 的数据被保存");
        QTest::newRow("2") << 2 << QStringLiteral("2. 只有传感器帧 ReportMotion 的数据被保存");
        QTest::newRow("3") << 3
                           << QStringLiteral(
                                  "2. 传感器帧 ReportMotion 的数据和 角度帧 ReportIMU  都被保存");
    }
    void savefiLogsItsNotesAndAsksForTheFile() {
        QFETCH(int, mode);
        QFETCH(QString, second);
        record(mode, path("a.csv"));
        // The four notes come first, then the line with the full path. When the dialog is
        // cancelled, only the four notes are logged.
        QCOMPARE(m_log, (QStringList{
                            QStringLiteral("特别提示："),
                            QStringLiteral("1. 创建的文件以CSV 格式保存，可以用Excel打开"), second,
                            QStringLiteral("3. 保存的数据文件可以被回放，通过菜单 [打开数据]"),
                            QStringLiteral("AHRS数据日志文件: ") + path("a.csv") +
                                QStringLiteral(" 创建成功！")}));
        // Each choose() asks exactly one save question. The initial directory comes from the
        // ProgramDir override set in init.
        QCOMPARE(m_asked.size(), 1);
        QVERIFY(m_asked[0].save);
        QCOMPARE(m_asked[0].title, QStringLiteral("保存AHRS数据日志"));
        QCOMPARE(m_asked[0].defaultExtension, QStringLiteral("csv"));
        QCOMPARE(m_asked[0].initialDir, m_dir.path());
        QCOMPARE(m_asked[0].filter,
                 QStringLiteral("Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"));
        QVERIFY(m_rec->Recording());
        // writewath reports the mode that was chosen.
        QCOMPARE(m_rec->writewath(), mode);
    }

    // The file holds the header, the resolution line and three rows; the motion frame is ignored.
    // The rows show the rounding rules: 0.05 becomes "0.1", -0.04 becomes "0.0" with no sign, and
    // pressure is printed as an integer. Moving the clock to 9:05:08.005 shows the milliseconds
    // padded to "005".
    void attitudeModeWritesFiveLinesForThreeFrames() {
        record(1, path("m1.csv"));
        m_rec->imuRow(imu(90, -5.5, 30));
        m_rec->motionRow(motion({1, 2, 3}));  // not this mode's frame
        m_rec->imuRow(imu(0.05, 0, -0.04, 0, 0, 0));
        LocalClock::setFixed(QDateTime(QDate(2014, 5, 3), QTime(9, 5, 8, 5)));
        m_rec->imuRow(imu(359.9, 89.9, -179.9, 199.9, -10, 99990));
        // The header's column names are given as raw bytes; the units in brackets and the
        // resolution values are plain ASCII.
        const QByteArray expected =
            QByteArray::fromHex("c6abbabdbdc7") +
            ",\xb8\xa9\xd1\xf6\xbd\xc7,\xb9\xf6\xd7\xaa"
            "\xbd\xc7,\xb8\xdf\xb6\xc8[m],\xce\xc2\xb6\xc8[C],\xc6\xf8\xd1\xb9[Pa],\xca\xb1\xbc\xe4"
            "[yyyy-mm-dd|hh:mm:ss.ss]\r\n"
            "\xbc\xd3\xcb\xd9\xb6\xc8\xb7\xd6\xb1\xe6\xc2\xca: 16384LBS/g,"
            "\xcd\xd3\xc2\xdd\xd2\xc7\xb7\xd6\xb1\xe6\xc2\xca: 32.8LBS/dps\r\n"
            "90.0,-5.5,30.0,12.3,25.1,101320,2014-5-3|9:05:07.042\r\n"
            "0.1,0.0,0.0,0.0,0.0,0,2014-5-3|9:05:07.042\r\n"
            "359.9,89.9,-179.9,199.9,-10.0,99990,2014-5-3|9:05:08.005\r\n";
        QCOMPARE(fileBytes(path("m1.csv")), expected);
    }

    // Each row lists the expected data lines after the two header lines. Mode 2 writes motion
    // values as integers with nine fields each, for example "1000,-2,...". Mode 1 writes angles
    // with one decimal.
    void eachModeWritesOnlyItsRows_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QByteArray>>("rows");
        QTest::newRow("1: motion frames write nothing")
            << 1
            << QList<QByteArray>{"10.0,20.0,30.0,12.3,25.1,101320," + Stamp,
                                 "11.0,21.0,31.0,12.3,25.1,101320," + Stamp};
        QTest::newRow("2: IMU frames write nothing")
            << 2
            << QList<QByteArray>{"1000,-2,3,4,5,6,7,8,9," + Stamp,
                                 "-1,0,16384,0,0,0,550,0,-550," + Stamp};
        // Mode 3 writes on ReportIMU only; the motion part is the last ReportMotion before it,
        // nine empty fields before the first one (zeros would read as measured).
        QTest::newRow("3: IMU rows carry the last motion")
            << 3
            << QList<QByteArray>{"10.0,20.0,30.0,12.3,25.1,101320,,,,,,,,,," + Stamp,
                                 "11.0,21.0,31.0,12.3,25.1,101320,1000,-2,3,4,5,6,7,8,9," + Stamp};
    }
    // IMU and motion frames alternate. In mode 3 the last motion frame follows the last IMU frame,
    // so it is never written.
    void eachModeWritesOnlyItsRows() {
        QFETCH(int, mode);
        QFETCH(QList<QByteArray>, rows);
        record(mode, path("rows.csv"));
        m_rec->imuRow(imu(10, 20, 30));
        m_rec->motionRow(motion({1000, -2, 3, 4, 5, 6, 7, 8, 9}));
        m_rec->imuRow(imu(11, 21, 31));
        m_rec->motionRow(motion({-1, 0, 16384, 0, 0, 0, 550, 0, -550}));
        const QList<QByteArray> lines = fileLines(path("rows.csv"));
        // Two header lines come before the rows.
        QCOMPARE(lines.size(), 2 + rows.size());
        for (int i = 0; i < rows.size(); ++i) QCOMPARE(lines[2 + i], rows[i] + '\r');
        for (const QByteArray& l : lines) QVERIFY(l.endsWith('\r'));  // CR LF everywhere
    }

    // MotionText only changes while the mode is 3, and choosing the mode counts even when the
    // dialog is cancelled. In mode 2 it keeps the last mode-3 text.
    void motionTextIsKeptInModeThreeOnly() {
        const MotionReadings m = motion({1, 2, 3, 4, 5, 6, 7, 8, 9});
        m_rec->motionRow(m);  // writewath 0
        // In mode 0 a motion frame leaves the startup text as it is.
        QCOMPARE(m_state.MotionText, QStringLiteral("0,0,0,0,0,0,0,0,0"));
        m_answer.clear();
        m_rec->choose(3);  // cancelled: no recording, but the mode is chosen
        QVERIFY(!m_rec->Recording());
        m_rec->motionRow(m);
        QCOMPARE(m_state.MotionText, QStringLiteral("1,2,3,4,5,6,7,8,9"));
        m_rec->choose(2);
        m_rec->motionRow(motion({9}));
        QCOMPARE(m_state.MotionText, QStringLiteral("1,2,3,4,5,6,7,8,9"));
    }

    // Each recording starts without motion values: a ReportMotion decoded before it started,
    // or one of the previous recording, is no reading of this one.
    void eachRecordingStartsWithEmptyMotionFields() {
        m_answer.clear();
        m_rec->choose(3);  // cancelled; the module goes on sending
        m_rec->motionRow(motion({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        record(3, path("first.csv"));
        m_rec->imuRow(imu(1, 2, 3));
        m_rec->motionRow(motion({-1, -2, -3, -4, -5, -6, -7, -8, -9}));
        m_rec->imuRow(imu(4, 5, 6));
        // Starting a second recording closes the first one at four lines. The second starts with
        // empty motion fields again, even though -1 to -9 were already seen.
        record(3, path("second.csv"));
        m_rec->imuRow(imu(7, 8, 9));
        const QList<QByteArray> first = fileLines(path("first.csv"));
        QCOMPARE(first.size(), 4);
        QCOMPARE(first[2], "1.0,2.0,3.0,12.3,25.1,101320,,,,,,,,,," + Stamp + '\r');
        QCOMPARE(first[3],
                 "4.0,5.0,6.0,12.3,25.1,101320,-1,-2,-3,-4,-5,-6,-7,-8,-9," + Stamp + '\r');
        const QList<QByteArray> second = fileLines(path("second.csv"));
        QCOMPARE(second.size(), 3);
        QCOMPARE(second[2], "7.0,8.0,9.0,12.3,25.1,101320,,,,,,,,,," + Stamp + '\r');
    }

    // The directory listing taken before and after shows that no file was created.
    void cancelledDialogWritesNothing() {
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        m_rec->choose(1);
        QCOMPARE(m_log.size(), 4);  // the notes only
        QVERIFY(!m_rec->Recording());
        QVERIFY(!m_stream.isOpen());
        // With no recording on, a row goes nowhere.
        m_rec->imuRow(imu(1, 2, 3));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
    }

    // x.csv starts with 5000 bytes of 'z'. Afterwards it holds only three lines, so the recorder
    // truncates a file it replaces rather than appending to it.
    void anExistingFileIsReplacedAndTheOldLogClosed() {
        QFile old(path("x.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'z'));
        old.close();
        record(1, path("first.csv"));
        m_rec->imuRow(imu(1, 2, 3));
        record(2, path("x.csv"));
        // The first log is closed, so this row lands in neither file. first.csv keeps its header,
        // resolution line and one row.
        m_rec->imuRow(imu(4, 5, 6));  // mode 2 now: written nowhere
        m_rec->motionRow(motion({7}));
        QCOMPARE(fileLines(path("first.csv")).size(), 3);
        const QList<QByteArray> lines = fileLines(path("x.csv"));
        QCOMPARE(lines.size(), 3);
        // The mode-2 header has ASCII column names, then the time column label as raw bytes.
        QCOMPARE(lines[0], QByteArray("ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,Magx,Magy,Magz,") +
                               QByteArray::fromHex("cab1bce4") + "[yyyy-mm-dd|hh:mm:ss.ss]\r");
        QCOMPARE(lines[2], "7,0,0,0,0,0,0,0,0," + Stamp + '\r');
    }

    // Rows are a path whose directory does not exist, and the temporary directory itself given as
    // the file.
    void aFileThatCannotBeCreatedIsReportedAndRecordingStaysOff_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such directory") << QStringLiteral("nowhere/log.csv");
        QTest::newRow("a directory") << QStringLiteral(".");
    }
    void aFileThatCannotBeCreatedIsReportedAndRecordingStaysOff() {
        QFETCH(QString, name);
        // A working recording is open first, so the case can check what a failed switch does to
        // it.
        record(1, path("kept.csv"));
        m_rec->imuRow(imu(1, 2, 3));
        // The log is cleared so that the failure line is index 4, right after the four notes.
        m_log.clear();
        // The message is compared against the absolute form of the name.
        const QString full = QFileInfo(m_dir.filePath(name)).absoluteFilePath();
        record(1, m_dir.filePath(name));
        QCOMPARE(m_log.size(), 5);
        // Only the start is checked; the reason inside the parentheses can vary.
        QVERIFY2(m_log[4].startsWith(QStringLiteral("AHRS数据日志文件: ") + full +
                                     QStringLiteral(" 创建失败！(")),
                 qPrintable(m_log[4]));
        QVERIFY(!m_log.join('\n').contains(QStringLiteral("创建成功")));
        // After the failure nothing records: the earlier recording has ended too.
        QVERIFY(!m_rec->Recording());
        m_rec->imuRow(imu(4, 5, 6));
        // kept.csv still holds exactly its header, resolution line and one row. The row at 264 did
        // not reach it.
        QCOMPARE(fileLines(path("kept.csv")).size(), 3);  // the earlier log is intact
    }

    // A full disk (here: the file-size limit) fails the writes. The first failure of a
    // recording is logged, the rest are not, and every later row is tried again: once there
    // is room, rows land again, each on its own line.
    void aFailedWriteIsLoggedOnceAndLaterRowsAreStillTried() {
        // With SIGXFSZ ignored, writing past RLIMIT_FSIZE makes the write fail with an error
        // instead of killing the test process.
        signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        record(1, path("full.csv"));
        // The size is taken before any row so the header check below is meaningful.
        const qint64 headerSize = QFileInfo(path("full.csv")).size();
        m_rec->imuRow(imu(1, 1, 1));
        rlimit small = saved;
        // The limit is the current size plus 20 bytes. Row 2 is therefore cut after
        // "2.0,2.0,2.0,12.3,25." (4+4+4+5+3 = 20 bytes), and rows 3 to 5 do not fit at all.
        small.rlim_cur = rlim_t(QFileInfo(path("full.csv")).size() + 20);  // a row cut in two
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        for (int i = 2; i <= 5; ++i) m_rec->imuRow(imu(i, i, i));
        // With the old limit back, rows 6 and 7 fit again.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        m_rec->imuRow(imu(6, 6, 6));
        m_rec->imuRow(imu(7, 7, 7));

        // Four rows failed, but only one failure was logged.
        const QStringList failures = m_log.filter(QStringLiteral("写入失败"));
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].startsWith(QStringLiteral("AHRS数据日志文件: ") + path("full.csv") +
                                       QStringLiteral(" 写入失败！(")));
        QVERIFY(headerSize > 0);
        const QList<QByteArray> lines = fileLines(path("full.csv"));
        // Two header lines, then rows 1, 2 (cut), 6 and 7. Rows 3 to 5 left nothing behind.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[2], "1.0,1.0,1.0,12.3,25.1,101320," + Stamp + '\r');
        // The cut row is ended with CR LF before row 6, so row 6 starts on its own line.
        QCOMPARE(lines[3], QByteArray("2.0,2.0,2.0,12.3,25.\r"));  // the cut row, ended
        QCOMPARE(lines[4], "6.0,6.0,6.0,12.3,25.1,101320," + Stamp + '\r');
        QCOMPARE(lines[5], "7.0,7.0,7.0,12.3,25.1,101320," + Stamp + '\r');

        // A new recording reports its own first failure.
        m_log.clear();
        // On Linux, /dev/full opens but every write fails with no space left. The header write
        // already fails, so the new recording logs its own first failure at once.
        record(1, "/dev/full");
        QCOMPARE(m_log.filter(QStringLiteral("写入失败")).size(), 1);
        m_rec->imuRow(imu(8, 8, 8));
        // The row that follows fails again but adds no second line, and recording stays on.
        QCOMPARE(m_log.filter(QStringLiteral("写入失败")).size(), 1);
        QVERIFY(m_rec->Recording());
    }
};

QTEST_APPLESS_MAIN(TestCsvRecorder)
#include "tst_csv_recorder.moc"
