// Vantor on a real serial port against the simulated module (pellix-sim on a pseudo-terminal),
// in real time: the journeys of a user who configures the module, sets its offsets, runs both
// calibrations and uploads a firmware image. The simulator's transcript says what crossed
// the wire. Waits are for events (a log line, a label), with generous time-outs.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <functional>

#include "calib/dialog1.h"
#include "calib/hmc5883_calib.h"
#include "moduletool/acc.h"
#include "platform/file_dialogs.h"
#include "support_vantor_osc.h"
#include "updater/update_window.h"

using namespace Qt::StringLiterals;

namespace {

// Default wait for events from the simulator, in real milliseconds.
constexpr int TimeoutMs = 20000;

// Polls condition and runs the event loop between checks, so serial reads, timers and repaints go
// on; returns false once timeoutMs has passed and leaves the failure to the caller's QVERIFY.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = TimeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        // Without processing events the window would never read the port, and the condition could
        // not change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// pellix-sim module linked as <dir>/ports/com1, with its transcript.
struct Simulator {
    QProcess process;
    QString transcript;

    // Starts the simulator as a module on port 1 under dir, with extra options appended; its error
    // output goes to the test's own.
    Simulator(const QString& dir, const QStringList& extra = {}) {
        transcript = dir + u"/transcript.txt"_s;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(PELLIX_SIM),
                      QStringList{u"module"_s, u"--dir"_s, dir, u"--port"_s, u"1"_s,
                                  u"--transcript"_s, transcript} +
                          extra);
        // Waits up to 10 s for the port link; if it never comes, only a warning is given and the
        // later waits time out.
        if (!waitFor([&] { return QFileInfo::exists(dir + u"/ports/com1"_s); }, 10000))
            qWarning("the simulator did not link ports/com1");
    }
    // Asks the simulator to end, and kills it if it has not ended after 3 s.
    ~Simulator() {
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
    }
    // Reads the whole transcript on each call, so a waiting check sees lines written since the
    // last call; a file that cannot be opened gives an empty list.
    QStringList lines() const {
        QFile f(transcript);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n')
                                           : QStringList();
    }
    // Index of the first transcript line after `from` that holds `text`, or -1.
    qsizetype find(const QString& text, qsizetype from = 0) const {
        // Takes a fresh copy of the transcript and searches it in order, starting at from.
        const QStringList l = lines();
        for (qsizetype i = from; i < l.size(); ++i)
            if (l[i].contains(text)) return i;
        return -1;
    }
};

}  // namespace

class TestVantorWithSim : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void configurationReadWrittenAndSeen();
    void offsetsWrittenAndReadBack();
    void bothCalibrations();
    void firmwareUpload();
    void firmwareUploadOnASlowLine();
    void withheldAckCancelsTheUpgrade();

private:
    void start(const QStringList& simOptions = {});
    // Adds the ">  " prefix and looks only at log lines from index from on; from is a logSize
    // taken before an action, so older lines do not count.
    bool logged(const QString& line, qsizetype from = 0) const {
        return m_osc->log().text().split(u"\r\n"_s).mid(from).contains(u">  "_s + line);
    }
    // The number of log lines, taken as a mark for logged.
    qsizetype logSize() const { return m_osc->log().text().split(u"\r\n"_s).size(); }
    QString label(const char* name) const {
        return m_osc->centralWidget()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    template <typename T>
    T* control(const char* name) const {
        // Controls are looked up among all descendants of the central widget.
        return m_osc->centralWidget()->findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) const { control<QPushButton>(name)->click(); }
    void connectPort(const QString& settings = u"115200,n,8,1"_s);
    // An image file in the program directory, its path.
    QString writeImage(const QByteArray& image) const;
    // The updater opened from its menu entry, the image chosen and "开始升级" clicked.
    UpdateWindow& startUpgrade(const QString& imagePath);
    static QString upgradeLog(UpdateWindow& up) {
        return up.findChild<QPlainTextEdit*>(u"Text2"_s)->toPlainText();
    }

    // Serves as the program directory for the settings file, the simulator's ports and transcript,
    // and the images.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Simulator> m_sim;
    // Made in start, after the simulator is running.
    std::unique_ptr<vantor::OSC> m_osc;
};

void TestVantorWithSim::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Redirects the program directory, so the window reads OSC.ini from this test's directory and
    // finds its ports there.
    ProgramDir::setOverride(m_dir->path());
}

void TestVantorWithSim::cleanup() {
    // The window goes before the simulator, and the override is cleared before the directory it
    // points to is removed.
    m_osc.reset();
    m_sim.reset();
    // Drops any file-dialog script that startUpgrade left set.
    FileDialogs::setScript({});
    ProgramDir::setOverride(QString());
    m_dir.reset();
}

void TestVantorWithSim::start(const QStringList& simOptions) {
    // The simulator comes first, so its port link exists when the window looks for serial ports.
    m_sim = std::make_unique<Simulator>(m_dir->path(), simOptions);
    m_osc = std::make_unique<vantor::OSC>();  // the machine's serial ports: Com 1 is the link
    m_osc->show();
}

void TestVantorWithSim::connectPort(const QString& settings) {
    click("Command1");
    // The COM1 settings line is logged before the success line, so it is present once success is
    // seen.
    QVERIFY(waitFor([&] { return logged(u"端口打开成功 ..."_s); }));
    QVERIFY(logged(u"COM1--"_s + settings));
}

QString TestVantorWithSim::writeImage(const QByteArray& image) const {
    const QString path = m_dir->filePath(u"fw.bin"_s);
    QFile f(path);
    // A short write counts as failure, because the image is later compared whole.
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
        qFatal("cannot write the test image");
    return path;
}

UpdateWindow& TestVantorWithSim::startUpgrade(const QString& imagePath) {
    m_osc->findChild<QAction*>(u"updataf"_s)->trigger();
    UpdateWindow& up = m_osc->updateWindow();
    // The file dialog is answered with imagePath; cleanup clears the script.
    FileDialogs::setScript([imagePath](const FileDialogRequest&) { return imagePath; });
    up.Command1_Click();
    up.findChild<QPushButton*>(u"Command2"_s)->click();
    return up;
}

void TestVantorWithSim::configurationReadWrittenAndSeen() {
    start();
    connectPort();
    // The simulator starts with both frames at 20 Hz.
    QVERIFY(waitFor([&] {
        // Label19 shows a solved value and Label13 a sensor value, so both kinds of frame are
        // arriving.
        return label("Label19").startsWith(u"航向:"_s) && label("Label13").startsWith(u" HX:"_s);
    }));
    click("Command8");
    QVERIFY(waitFor([&] { return logged(u"读取配置成功!"_s); }));
    // The simulator's start-up configuration as read back: both frames, 20Hz, 115200.
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), u"姿态角+传感器"_s);
    QCOMPARE(control<QComboBox>("Combo2")->currentText(), u"20Hz"_s);
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), u"115200"_s);
    QVERIFY(control<QPushButton>("Command6")->isEnabled());

    // Attitude only, at 50 Hz.
    control<QComboBox>("Combo1")->setCurrentIndex(0);
    // Index 4 of the rate list is 50Hz; with index 0 of Combo1 these go out as codes 00 and 05,
    // since rate codes are the index plus 1.
    control<QComboBox>("Combo2")->setCurrentIndex(4);
    // Mark taken before the click, so the lines checked belong to this write.
    const qsizetype mark = logSize();
    click("Command6");
    // Checked without waiting, because this line is written at the click.
    QVERIFY(logged(u"正在写入配置..."_s, mark));
    QVERIFY(waitFor([&] { return logged(u"新波特率需要Pellix重启动后才能生效！"_s, mark); }));
    // C6 is the low byte of 07 + B3 + 00 + 05 + 07, the baud staying at index 7.
    QVERIFY(m_sim->find(u"RX A5 5A 07 B3 00 05 07 C6 AA"_s) >= 0);
    // The frame-rate labels show it: no sensor frames in a whole second, and the solved
    // frames faster than the 20 a second before (50 are asked for).
    auto count = [&](const char* l, const QString& prefix) {
        // From "解算后数据3 帧每秒" the prefix is cut, and the text up to the first space, "3", is read as
        // the count.
        return label(l).mid(prefix.size()).section(u' ', 0, 0).toInt();
    };
    QVERIFY(waitFor([&] {
        // More than 25 a second can only come from the new 50 Hz rate.
        return count("Label23", u"传感器数据"_s) == 0 && count("Label22", u"解算后数据"_s) > 25;
    }));
    saveScreenshot(*m_osc, u"vantor_with_sim.png"_s);
}

void TestVantorWithSim::offsetsWrittenAndReadBack() {
    start();
    connectPort();
    click("Command3");
    QVERIFY(waitFor([&] { return logged(u"读取角度偏置成功!"_s); }));
    // The simulator starts with zero offsets.
    QCOMPARE(control<QLineEdit>("Text1")->text(), u"0"_s);
    QVERIFY(control<QPushButton>("Command5")->isEnabled());
    control<QLineEdit>("Text1")->setText(u"12.3"_s);
    control<QLineEdit>("Text2")->setText(u"-1"_s);
    control<QLineEdit>("Text3")->setText(u"180"_s);
    qsizetype mark = logSize();
    click("Command5");
    QVERIFY(waitFor([&] { return logged(u"新的偏置已经生效"_s, mark); }));
    // 12.3, -1 and 180 go out as 0x007B, 0x800A and 0x0708, as in the replies; D4 is the low byte
    // of 0A + B6 + 00 + 7B + 80 + 0A + 07 + 08 = 0x1D4.
    QVERIFY(m_sim->find(u"RX A5 5A 0A B6 00 7B 80 0A 07 08 D4 AA"_s) >= 0);
    // The boxes are emptied, so the second read must refill them.
    for (const char* box : {"Text1", "Text2", "Text3"}) control<QLineEdit>(box)->clear();
    mark = logSize();
    click("Command3");
    QVERIFY(waitFor([&] { return logged(u"读取角度偏置成功!"_s, mark); }));
    QCOMPARE(control<QLineEdit>("Text1")->text(), u"12.3"_s);
    QCOMPARE(control<QLineEdit>("Text2")->text(), u"-1"_s);
    QCOMPARE(control<QLineEdit>("Text3")->text(), u"180"_s);
}

void TestVantorWithSim::bothCalibrations() {
    start();
    connectPort();
    // The magnetometer: start, the six extremes widen as the module is turned about, save.
    click("Command2");
    // Confirms the dialog shown before the magnetometer calibration; the calibration window then
    // opens.
    m_osc->dialog1().OKButton->click();
    hmc5883_calib& mag = m_osc->hmcCalib();
    QVERIFY(mag.isVisible());
    QVERIFY(waitFor([&] {
        // X and Y must both reach past ±100 as the simulated module turns.
        return mag.max_hx > 100 && mag.min_hx < -100 && mag.max_hy > 100 && mag.min_hy < -100;
    }));
    const float firstRange = mag.max_hx - mag.min_hx;
    // Then either the X range widens beyond its first value or Z reaches past 100, which shows the
    // extremes keep updating.
    QVERIFY(waitFor([&] { return mag.max_hx - mag.min_hx > firstRange || mag.max_hz > 100; }));
    mag.Command1->click();
    QVERIFY(!mag.isVisible());
    // The frame sent when the calibration started; the frame sent at save must come after it.
    const qsizetype start = m_sim->find(u"RX A5 5A 04 E3 E7 AA"_s);
    QVERIFY(start >= 0);
    QVERIFY(waitFor([&] { return m_sim->find(u"RX A5 5A 04 E1 E5 AA"_s, start) > start; }));

    // The accelerometer: start, the six captures, save.
    click("Command10");
    ACC& acc = m_osc->acc();
    QVERIFY(acc.isVisible());
    // The six capture buttons, clicked in this order.
    for (const char* b : {"Command1", "Command2", "Command4", "Command3", "Command6", "Command5"})
        acc.findChild<QPushButton*>(QString::fromLatin1(b))->click();
    QVERIFY(waitFor([&] {
        return acc.axmin < -10000 && acc.axmax > 10000 && acc.aymin < -10000 && acc.aymax > 10000 &&
               acc.azmin < -10000 && acc.azmax > 10000;
    }));
    // Label5 has left its design text, so live readings reach the window during capture.
    QVERIFY(acc.label(u"Label5"_s)->text() != u"Label5"_s);  // the current readings follow
    saveScreenshot(acc, u"acc_with_sim.png"_s);
    acc.Command7->click();
    QVERIFY(!acc.isVisible());
    QVERIFY(waitFor([&] { return m_sim->find(u"RX A5 5A 04 E4 E8 AA"_s) >= 0; }));
    // The E6 frame appears in the transcript before the frame with command A0.
    QVERIFY(m_sim->find(u"RX A5 5A 04 E6 EA AA"_s) < m_sim->find(u"RX A5 5A 05 A0 00 A5 AA"_s));
}

void TestVantorWithSim::firmwareUpload() {
    const QString outPath = m_dir->filePath(u"out.bin"_s);
    QByteArray image(60 * 1024, '\0');
    // The bytes vary along the image, so a misplaced or repeated block changes the file.
    for (int i = 0; i < image.size(); ++i) image[i] = char((i * 131 + 7) & 0xFF);
    const QString imagePath = writeImage(image);
    start({u"--image-out"_s, outPath});
    connectPort();
    UpdateWindow& up = startUpgrade(imagePath);
    QVERIFY(up.isVisible());
    // fleng is the size of the chosen image.
    QCOMPARE(up.upgrade().fleng(), qint64(image.size()));
    auto shown = [&](const QString& line) { return upgradeLog(up).contains(line); };
    // 60 s allows for the whole 60 KiB image.
    QVERIFY(waitFor([&] { return shown(u"----@升级完成@----"_s); }, 60000));
    QCOMPARE(up.findChild<QPushButton*>(u"Command2"_s)->text(), u"升级完成"_s);
    // The simulator writes the received image to outPath; the size is awaited before the contents
    // are compared.
    QVERIFY(waitFor([&] { return QFileInfo(outPath).size() >= image.size(); }));
    QFile out(outPath);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.readAll() == image);
    // Back in its application, the module's telemetry reaches the main window again.
    const QString before = label("Label19");
    // A change in Label19 shows solved frames arriving again after the upload.
    QVERIFY(waitFor([&] { return label("Label19") != before; }));
    saveScreenshot(up, u"update_done.png"_s);
}

void TestVantorWithSim::firmwareUploadOnASlowLine() {
    // At 9600 baud each 1029-byte block needs 1.07 s on the line before the module can
    // answer it: the upgrade must wait that long for every ACK, the last one included.
    {
        // Sets port 1 at 9600 baud in the program directory's settings file before the window
        // starts.
        QFile ini(m_dir->filePath(u"OSC.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[COM]\r\nPort=1\r\nSettings=9600,n,8,1\r\n");
    }
    const QString outPath = m_dir->filePath(u"out.bin"_s);
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i) image[i] = char((i * 77 + 5) & 0xFF);
    const QString imagePath = writeImage(image);
    // The simulator runs at the same 9600 baud.
    start({u"--baud"_s, u"9600"_s, u"--image-out"_s, outPath});
    connectPort(u"9600,n,8,1"_s);
    UpdateWindow& up = startUpgrade(imagePath);
    auto text = [&] { return upgradeLog(up); };
    // Waits for either outcome, so a cancel fails at once and shows the last four log lines
    // instead of waiting out the timeout.
    QVERIFY(waitFor(
        [&] { return text().contains(u"升级完成"_s) || text().contains(u"取消升级"_s); }, 60000));
    QVERIFY2(!text().contains(u"取消升级"_s), qPrintable(text().section(u'\n', -4)));
    QVERIFY(text().contains(u"----@升级完成@----"_s));
    QCOMPARE(up.findChild<QPushButton*>(u"Command2"_s)->text(), u"升级完成"_s);
    QVERIFY(waitFor([&] { return QFileInfo(outPath).size() >= image.size(); }));
    QFile out(outPath);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.readAll() == image);
}

void TestVantorWithSim::withheldAckCancelsTheUpgrade() {
    // 8 KiB of one byte value; the contents do not matter here, since the upload is cancelled.
    const QString imagePath = writeImage(QByteArray(8 * 1024, '\x5C'));
    // With --withhold-ack 3 the simulator leaves an ACK unsent, so the upgrade must time out.
    start({u"--withhold-ack"_s, u"3"_s});
    connectPort();
    UpdateWindow& up = startUpgrade(imagePath);
    auto text = [&] { return upgradeLog(up); };
    QVERIFY(waitFor([&] { return text().contains(u"超时 取消升级"_s); }, 30000));
    // The timeout is reported exactly once.
    QCOMPARE(text().count(u"超时 取消升级"_s), 1);
    QVERIFY(!text().contains(u"升级完成"_s));
    // The upgrade is no longer running after the cancel.
    QVERIFY(!up.upgrade().upload());
}

QTEST_MAIN(TestVantorWithSim)
#include "tst_vantor_with_sim.moc"
