// The firmware upgrade and the APIB and raw sending, with virtual time and a recording host:
// the exact bytes written, the log lines, the start button, and every path of the upgrade's
// states (connecting, transferring, awaiting the end, back to idle), including an answer that
// never comes and a device that vanishes in each of them.
#include <QTemporaryDir>
#include <QtTest>

#include "support_updater_host.h"
#include "updater/firmware_upload.h"

namespace {
const QByteArray LoaderCommand = QByteArray::fromHex("A55A041115AA");
const QByteArray Sync = QByteArray::fromHex("AB");
const QByteArray End = QByteArray::fromHex("0404");
const QByteArray C = QByteArray::fromHex("43");
const QByteArray Ack = QByteArray::fromHex("06");
const QString TimedOut = QStringLiteral("超时 取消升级");
const QString OpenAgain = QStringLiteral("请重新打开固件文件后再升级");
const QString Completed = QStringLiteral("----@升级完成@----");

// The image bytes 0, 1, 2, ... as the module would receive them.
QByteArray counting(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(i * 7 + 3);
    return b;
}
QByteArray block0(int hi, int lo) {
    QByteArray b = QByteArray::fromHex("0100FF") + char(hi) + char(lo);
    return b + QByteArray(128, '\0');
}
// A data block: 02 n ~n, the data filled with 1A to 1024 bytes, two zero check bytes.
QByteArray dataBlock(int n, const QByteArray& data) {
    return QByteArray::fromHex("02") + char(n) + char(255 - n) + data +
           QByteArray(1024 - data.size(), char(0x1A)) + QByteArray(2, '\0');
}
}  // namespace

class TestFirmwareUpload : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<FakeUpdaterHost> m_host;
    std::unique_ptr<FirmwareUpload> m_up;
    QStringList m_lines;
    QString m_caption;
    bool m_startEnabled = false;
    bool m_sendingEnabled = true;
    bool m_special = false;

    void load(const QByteArray& image) {
        const QString path = m_dir.filePath(QStringLiteral("image.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(image);
        f.close();
        m_up->openFile(path);
        QCOMPARE(m_up->fleng(), qint64(image.size()));
    }
    // Start, and let the sequencer write the loader command and `syncs` 0xAB bytes.
    void startAndSync(int syncs) {
        m_up->Command2_Click();
        VirtualTime::advance(10 * (1 + syncs));
    }
    QStringList linesSince(int from) const { return m_lines.mid(from); }

private slots:
    void init() {
        VirtualTime::install();
        m_host = std::make_unique<FakeUpdaterHost>();
        FirmwareUpload::View view;
        view.show_line = [this](const QString& t) { m_lines << t; };
        view.setCaption = [this](const QString& t) { m_caption = t; };
        view.setStartEnabled = [this](bool on) { m_startEnabled = on; };
        view.specialFrames = [this] { return m_special; };
        view.setSendingEnabled = [this](bool on) { m_sendingEnabled = on; };
        m_up = std::make_unique<FirmwareUpload>(*m_host, view);
        m_lines.clear();
        m_special = false;
        m_up->Load();
    }
    void cleanup() {
        m_up.reset();
        m_host.reset();
        VirtualTime::uninstall();
    }

    void loadShowsTheInstructionsAndDisablesStart() {
        QCOMPARE(m_lines, (QStringList{
                              QStringLiteral("Pellix Powered By www.kelvane.example"),
                              QStringLiteral(" "),
                              QStringLiteral("升级Pellix固件操作步骤"),
                              QStringLiteral("1.前往 官方网站下载最新版本的固件"),
                              QStringLiteral("2.点击“打开新固件”按钮以打开固件文件"),
                              QStringLiteral("3.点击“开始升级”按钮 开始下载固件"),
                              QStringLiteral("-------------------------------------"),
                          }));
        QVERIFY(!m_startEnabled);
    }

    void hundredByteImage() {
        const QByteArray image = counting(100);
        load(image);
        QVERIFY(m_startEnabled);
        const int before = int(m_lines.size());
        startAndSync(3);
        QCOMPARE(linesSince(before),
                 (QStringList{QStringLiteral("-------------------------------------"),
                              QStringLiteral("正在尝试联机")}));
        QVERIFY(!m_startEnabled);
        QCOMPARE(m_host->all(), LoaderCommand + Sync + Sync + Sync);
        m_host->writes.clear();

        m_host->receive(C);
        QCOMPARE(m_host->writes, QList<QByteArray>{block0(0x00, 0x64)});
        QCOMPARE(m_lines.last(), QStringLiteral("Pellix 正在升级..."));
        VirtualTime::advance(10);  // the sequencer stops on its next tick
        QVERIFY(!m_up->Timer1.enabled());
        m_host->writes.clear();

        m_host->receive(Ack);
        QCOMPARE(m_host->writes, QList<QByteArray>{dataBlock(1, image)});
        // The block holds 924 bytes of fill; the caption counts the image's 100.
        QCOMPARE(m_caption, QStringLiteral("正在升级100/100Bytes"));
        QCOMPARE(m_lines.last(), QStringLiteral("新的Pellix 固件数据传送完成..."));
        m_host->writes.clear();

        m_host->receive(Ack);
        QCOMPARE(m_host->writes, QList<QByteArray>{End});
        QCOMPARE(m_lines.mid(m_lines.size() - 2),
                 (QStringList{QStringLiteral("----@升级完成@----"),
                              QStringLiteral("<请重新上电，以运行新固件。>")}));
        QCOMPARE(m_caption, QStringLiteral("升级完成"));
        QVERIFY(m_startEnabled);
        QVERIFY(!m_up->upload());
        QVERIFY(!m_host->hook);
        // Later bytes are the telemetry's again: the updater writes nothing.
        m_host->writes.clear();
        m_host->receive(C + Ack);
        VirtualTime::advance(5000);
        QVERIFY(m_host->writes.isEmpty());
    }

    // The caption after the last block never counts more bytes than the image has.
    void wholeBlocksEndWithABlockOfFill_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("dataBlocks");
        QTest::addColumn<QString>("lastCaption");
        QTest::newRow("2048 bytes") << 2048 << 3 << QStringLiteral("正在升级2048/2048Bytes");
        QTest::newRow("0 bytes") << 0 << 1 << QStringLiteral("正在升级0/0Bytes");
        QTest::newRow("1025 bytes") << 1025 << 2 << QStringLiteral("正在升级1025/1025Bytes");
        QTest::newRow("40960 bytes") << 40960 << 41 << QStringLiteral("正在升级40960/40960Bytes");
        QTest::newRow("41984 bytes") << 41984 << 42 << QStringLiteral("正在升级41984/41984Bytes");
    }
    void wholeBlocksEndWithABlockOfFill() {
        QFETCH(int, size);
        QFETCH(int, dataBlocks);
        QFETCH(QString, lastCaption);
        const QByteArray image = counting(size);
        load(image);
        startAndSync(1);
        m_host->writes.clear();
        m_host->receive(C);
        QCOMPARE(m_host->writes.takeFirst(), block0(size >> 8, size & 0xFF));
        for (int n = 1; n <= dataBlocks; ++n) {
            m_host->receive(Ack);
            QCOMPARE(m_host->writes.takeFirst(), dataBlock(n, image.mid((n - 1) * 1024, 1024)));
            if (n == 2 && size == 40960)  // the total first, then the bytes sent so far
                QCOMPARE(m_caption, QStringLiteral("正在升级40960/2048Bytes"));
        }
        QCOMPARE(m_caption, lastCaption);
        QVERIFY(!m_up->insending());
        m_host->receive(Ack);
        QCOMPARE(m_host->writes, QList<QByteArray>{End});
    }

    void readyMidTransferStartsAgainAtBlockZero() {
        const QByteArray image = counting(3000);
        load(image);
        startAndSync(2);
        m_host->receive(C + Ack + Ack);
        m_host->writes.clear();
        m_host->receive(C);
        QCOMPARE(m_host->writes, QList<QByteArray>{block0(0x0B, 0xB8)});
        m_host->receive(Ack);
        QCOMPARE(m_host->writes.last(), dataBlock(1, image.left(1024)));
    }

    // The upgrade's state after the loader's answers to a 3000-byte image (three data blocks).
    void stateFollowsTheAnswers_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<FirmwareUpload::State>("state");
        QTest::newRow("no answer yet") << QByteArray() << FirmwareUpload::State::Connecting;
        QTest::newRow("an ACK before the loader's C") << Ack << FirmwareUpload::State::Connecting;
        QTest::newRow("C: block 0") << C << FirmwareUpload::State::Transferring;
        QTest::newRow("a data block") << C + Ack << FirmwareUpload::State::Transferring;
        QTest::newRow("the block past the end")
            << C + Ack + Ack + Ack << FirmwareUpload::State::AwaitingEnd;
        QTest::newRow("C again: block 0")
            << C + Ack + Ack + Ack + C << FirmwareUpload::State::Transferring;
        QTest::newRow("the last ACK") << C + Ack + Ack + Ack + Ack << FirmwareUpload::State::Idle;
    }
    void stateFollowsTheAnswers() {
        QFETCH(QByteArray, answers);
        QFETCH(FirmwareUpload::State, state);
        load(counting(3000));
        QCOMPARE(m_up->state(), FirmwareUpload::State::Idle);
        startAndSync(2);
        m_host->receive(answers);
        QCOMPARE(m_up->state(), state);
        QCOMPARE(m_up->upload(), state != FirmwareUpload::State::Idle);
    }

    // The module's telemetry is still arriving when the loader command goes out; its 0x43 and
    // 0x06 bytes are not the loader's answers and must neither start nor "complete" anything.
    void telemetryBytesWhileConnectingAreNotAnswers() {
        load(counting(10));
        m_up->Command2_Click();
        m_host->receive(C + Ack);  // before the loader command
        VirtualTime::advance(10);
        m_host->receive(C + Ack);  // loader command written, no sync byte yet
        VirtualTime::advance(10);
        m_host->receive(Ack);  // a sync byte out, still no 'C'
        QCOMPARE(m_host->all(), LoaderCommand + Sync);
        QVERIFY(m_up->upload());
        QVERIFY(!m_lines.contains(QStringLiteral("----@升级完成@----")));
        m_host->receive(C);
        QCOMPARE(m_host->writes.last(), block0(0x00, 0x0A));
    }

    void connectTimesOutAfterThe501stSyncByte() {
        load(counting(10));
        m_up->Command2_Click();
        VirtualTime::advance(10 * 501);  // the loader command, then 500 syncs
        QVERIFY(m_up->upload());
        VirtualTime::advance(10);  // the 501st
        QVERIFY(!m_up->upload());
        QCOMPARE(m_host->all(), LoaderCommand + QByteArray(501, char(0xAB)));
        QCOMPARE(m_lines.last(), QStringLiteral("@超时退出，Pellix未连接 或者端口没有打开"));
        QVERIFY(m_startEnabled);
        VirtualTime::advance(1000);
        QCOMPARE(m_host->all().size(), 6 + 501);
    }

    void watchdogCancelsOnceAndSparesTheNextUpgrade() {
        load(counting(5000));
        startAndSync(1);
        m_host->receive(C + Ack);
        VirtualTime::advance(999);
        QVERIFY(m_up->upload());
        VirtualTime::advance(1);
        QVERIFY(!m_up->upload());
        QCOMPARE(m_caption, QStringLiteral("开始升级"));
        QCOMPARE(m_lines.mid(m_lines.size() - 2), (QStringList{TimedOut, OpenAgain}));
        QVERIFY(!m_startEnabled);
        VirtualTime::advance(5000);
        QCOMPARE(m_lines.count(TimedOut), 1);

        load(counting(5000));  // a new file enables the start button again
        startAndSync(1);
        m_host->receive(C);
        VirtualTime::advance(900);
        m_host->receive(Ack);
        VirtualTime::advance(900);
        QVERIFY(m_up->upload());
        QCOMPARE(m_lines.count(QStringLiteral("超时 取消升级")), 1);
    }

    // Every wait for the module's answer has the watchdog over it, the ACK of the last block
    // included: without that ACK the module has stored nothing. Once it has fired, no byte of
    // the stream (telemetry holds 0x06 and 0x43 as often as any byte) completes or restarts
    // anything.
    void everyUnansweredBlockTimesOut_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("block 0") << 3000 << C;
        QTest::newRow("a data block") << 3000 << C + Ack + Ack;
        QTest::newRow("the final ACK never comes") << 3000 << C + Ack + Ack + Ack;
        QTest::newRow("the final ACK of a one-block image") << 100 << C + Ack;
    }
    void everyUnansweredBlockTimesOut() {
        QFETCH(int, size);
        QFETCH(QByteArray, answers);
        load(counting(size));
        startAndSync(1);
        m_host->receive(answers);
        VirtualTime::advance(999);
        QVERIFY(m_up->upload());
        const int before = m_lines.size();
        VirtualTime::advance(1);
        QCOMPARE(linesSince(before), (QStringList{TimedOut, OpenAgain}));
        QVERIFY(!m_up->upload());
        QVERIFY(!m_host->hook);
        QCOMPARE(m_caption, QStringLiteral("开始升级"));

        // The module falls back to its application; its telemetry reaches the updater too.
        m_host->writes.clear();
        for (quint8 b : {0x06, 0x43, 0x06}) m_up->receiveByte(b);
        m_host->receive(Ack + C + Ack);
        VirtualTime::advance(5000);
        QVERIFY(m_host->writes.isEmpty());
        QCOMPARE(linesSince(before), (QStringList{TimedOut, OpenAgain}));
        QCOMPARE(m_caption, QStringLiteral("开始升级"));
        QVERIFY(!m_startEnabled);
    }

    // A 1029-byte block needs ten bits a byte on the wire before the module can answer it:
    // below 115200 baud the watchdog adds that time (rounded up to whole ms) to its 1000 ms.
    void watchdogAllowsTheBlocksTimeOnTheWire_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("ms");
        QTest::newRow("4800 baud: 1000 + 2144") << 4800 << 3144;
        QTest::newRow("9600 baud: 1000 + 1072") << 9600 << 2072;
        QTest::newRow("57600 baud: 1000 + 179") << 57600 << 1179;
        QTest::newRow("115200 baud") << 115200 << 1000;
        QTest::newRow("230400 baud") << 230400 << 1000;
    }
    void watchdogAllowsTheBlocksTimeOnTheWire() {
        QFETCH(int, baud);
        QFETCH(int, ms);
        m_host->baud = baud;
        load(counting(5000));
        startAndSync(1);
        m_host->receive(C);  // block 0 waits as long
        VirtualTime::advance(ms - 1);
        m_host->receive(Ack);  // block 1
        VirtualTime::advance(ms - 1);
        QVERIFY(m_up->upload());
        VirtualTime::advance(1);
        QVERIFY(!m_up->upload());
        QCOMPARE(m_lines.count(TimedOut), 1);
    }

    // A vanished device ends the upgrade at once, in whichever state it was, and nothing runs
    // on: no sync bytes, no watchdog line. The image is intact, so the start button is free.
    void deviceLostCancelsTheUpgrade_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("connecting") << QByteArray();
        QTest::newRow("transferring") << C + Ack;
        QTest::newRow("awaiting the end") << C + Ack + Ack + Ack;
    }
    void deviceLostCancelsTheUpgrade() {
        QFETCH(QByteArray, answers);
        load(counting(3000));
        startAndSync(2);
        m_host->receive(answers);
        QVERIFY(m_up->upload());
        const int before = m_lines.size();
        m_host->unplug();
        QCOMPARE(linesSince(before), QStringList{QStringLiteral("设备已断开 取消升级")});
        QVERIFY(!m_up->upload());
        QVERIFY(!m_host->hook);
        QVERIFY(!m_host->lostHook);
        QVERIFY(!m_up->Timer1.enabled() && !m_up->Timer2.enabled());
        QCOMPARE(m_caption, QStringLiteral("开始升级"));
        QVERIFY(m_startEnabled);
        QVERIFY(m_sendingEnabled);
        m_host->writes.clear();
        m_host->open = true;  // plugged in again
        m_up->receiveByte(0x06);
        VirtualTime::advance(6000);
        QCOMPARE(linesSince(before), QStringList{QStringLiteral("设备已断开 取消升级")});
        QVERIFY(m_host->writes.isEmpty());
    }

    // Raw and APIB bytes would land inside the blocks, and APIB sending stops the watchdog:
    // neither runs during an upgrade, and APIB sending under way stops when one starts.
    void noOtherSendingDuringAnUpgrade() {
        const QByteArray m7f = QByteArray::fromHex("AB7F31");
        load(m7f + QByteArray(40, 1) + m7f + QByteArray(40, 2) + m7f + QByteArray(400, 4));
        m_up->Command3_Click();
        startAndSync(1);
        QVERIFY(!m_sendingEnabled);
        m_up->Command3_Click();
        m_up->Command4_Click();
        VirtualTime::advance(300);
        QCOMPARE(m_host->all(), LoaderCommand + QByteArray(31, char(0xAB)));
        m_host->receive(C + Ack);
        QVERIFY(m_up->Timer2.enabled());
        m_host->receive(Ack);  // the end
        QVERIFY(m_lines.contains(Completed));
        QVERIFY(m_sendingEnabled);
    }

    void startWithThePortClosedOnlySaysSo() {
        load(counting(10));
        m_host->open = false;
        m_up->Command2_Click();
        QCOMPARE(m_lines.last(), QStringLiteral("请先打开串口！"));
        VirtualTime::advance(100);
        QVERIFY(!m_up->upload());
        QVERIFY(m_startEnabled);
    }

    void portClosedDuringTransferWritesNothingAndTheWatchdogEndsIt() {
        load(counting(3000));
        startAndSync(1);
        m_host->receive(C);
        m_host->open = false;
        m_host->writes.clear();
        m_host->receive(Ack);
        QVERIFY(m_host->writes.isEmpty());
        QCOMPARE(m_up->buf_index(), qint64(1024));
        VirtualTime::advance(1000);
        QVERIFY(m_lines.contains(TimedOut));
    }

    // Block 0 has two bytes for the length; a larger image is refused rather than announced
    // with a length that is not its own.
    void imagesTooLongForBlockZeroAreNotUpgraded() {
        // 65535 bytes is the longest image block 0 can announce: FF FF.
        load(counting(65535));
        startAndSync(1);
        m_host->receive(C);
        QCOMPARE(m_host->writes.last(), block0(0xFF, 0xFF));
        m_up->windowClosed();
        m_host->writes.clear();
        load(counting(65536));
        m_up->Command2_Click();
        VirtualTime::advance(100);
        QVERIFY(m_host->writes.isEmpty());
        QVERIFY(!m_up->upload());
        QCOMPARE(m_lines.last(),
                 QStringLiteral("@固件有 65536 Bytes, 超过升级所能传送的 65535 "
                                "Bytes, 未开始升级. (发送APIB包 和 发送BIN 不受此限)"));
        QVERIFY(m_startEnabled);
        m_up->Command4_Click();  // raw sending still takes it
        QCOMPARE(m_host->all().size(), 65536);
    }

    void closingTheWindowCancelsTheUpgrade() {
        load(counting(3000));
        startAndSync(1);
        m_host->receive(C);
        const int before = m_lines.size();
        m_up->windowClosed();
        QCOMPARE(linesSince(before), QStringList{QStringLiteral("升级窗口已关闭 取消升级")});
        QVERIFY(!m_up->upload());
        QVERIFY(!m_host->hook);
        QVERIFY(!m_up->Timer1.enabled() && !m_up->Timer2.enabled());
        QCOMPARE(m_caption, QStringLiteral("开始升级"));
        m_host->writes.clear();
        m_host->receive(Ack);
        VirtualTime::advance(3000);
        QVERIFY(m_host->writes.isEmpty());
    }

    // Another image opened while one is going out is refused; the upgrade goes on with the
    // image and length it announced.
    void noNewImageDuringAnUpgrade() {
        load(counting(3000));
        startAndSync(1);
        m_host->receive(C);
        m_host->receive(Ack);  // block 1 goes out
        const QString other = m_dir.filePath(QStringLiteral("other.bin"));
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, '\x55'));
        f.close();
        const int before = m_lines.size();
        m_up->openFile(other);
        QCOMPARE(linesSince(before),
                 QStringList{QStringLiteral(
                     "@正在升级, 不能更换固件: 请等待升级结束, 或关闭本窗口取消升级.")});
        QCOMPARE(m_up->fleng(), qint64(3000));
        QVERIFY(!m_startEnabled);
        m_host->writes.clear();
        m_host->receive(Ack);
        QCOMPARE(m_host->writes.value(0), dataBlock(2, counting(3000).mid(1024, 1024)));
    }

    void bytesWithoutAnUpgradeDoNothing() {
        load(counting(10));
        m_up->receiveByte(0x43);
        m_up->receiveByte(0x06);
        QVERIFY(m_host->writes.isEmpty());
        QVERIFY(!m_host->hook);
    }

    void apibPacketsOnePerTick() {
        // Two packets with 7F markers; then 79 markers once the box is ticked.
        const QByteArray m7f = QByteArray::fromHex("AB7F31"), m79 = QByteArray::fromHex("AB7931");
        const QByteArray image = m7f + QByteArray(40, 1) + m7f + QByteArray(40, 2) + m79 +
                                 QByteArray(40, 3) + m79 + QByteArray(400, 4);
        load(image);
        m_up->Command3_Click();
        VirtualTime::advance(100);
        QCOMPARE(m_host->writes, QList<QByteArray>{image.left(43)});
        QCOMPARE(m_caption, QStringLiteral("正在传送 第1包"));
        m_special = true;  // the next search looks for AB 79 31
        VirtualTime::advance(100);
        QCOMPARE(m_host->writes.last(), image.mid(86, 43));
        QCOMPARE(m_caption, QStringLiteral("正在传送 第2包"));
        QCOMPARE(m_up->apib_patnum(), qint16(2));
        VirtualTime::advance(100);  // a packet start with nothing after it: the last packet
        QCOMPARE(m_host->writes.last(), image.mid(129));
        QCOMPARE(m_caption, QStringLiteral("ABIP 数据包已经传送完成 "));
        QVERIFY(!m_up->Timer3.enabled());
    }

    void apibFailures_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray()
                               << QStringList{QStringLiteral("这不是一个APIB 文件")};
        QTest::newRow("no marker") << QByteArray(50, 'x')
                                   << QStringList{QStringLiteral("没有找到 ABIP头"),
                                                  QStringLiteral("这不是一个APIB 文件")};
    }
    void apibFailures() {
        QFETCH(QByteArray, image);
        QFETCH(QStringList, lines);
        load(image);
        const int before = int(m_lines.size());
        m_up->Command3_Click();
        VirtualTime::advance(500);
        QCOMPARE(linesSince(before), lines);
        QVERIFY(m_host->writes.isEmpty());
        QVERIFY(!m_up->Timer3.enabled());
    }

    void rawSendingWritesTheImageOnlyWhileOpen() {
        const QByteArray image = counting(3000);
        load(image);
        m_host->open = false;
        m_up->Command4_Click();
        QVERIFY(m_host->writes.isEmpty());
        m_host->open = true;
        m_up->Command4_Click();
        QCOMPARE(m_host->writes, QList<QByteArray>{image});
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpload)
#include "tst_firmware_upload.moc"
