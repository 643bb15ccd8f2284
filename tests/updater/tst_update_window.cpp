// The updater window as a user meets it: choosing an image through the open dialog (accepted,
// refused for its size, unreadable, cancelled), the log box, and closing the window during
// an upgrade.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/file_dialogs.h"
#include "support_updater_host.h"
#include "updater/update_window.h"

// Each private slot below runs as one test with a fresh window: Qt Test calls init() before it and
// cleanup() after it, so no field carries state from one test to the next.
class TestUpdateWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced with a new FakeUpdaterHost in init(), so writes, hook and received bytes from an
    // earlier test are gone.
    FakeUpdaterHost m_host;
    std::unique_ptr<UpdateWindow> m_w;
    // The last request the scripted open dialog was given, kept so acceptedImage can check the
    // dialog's title and filter.
    FileDialogRequest m_asked;

    // Creates or truncates a file of exactly size bytes in the temporary directory and returns its
    // path; a file that cannot be opened stops the whole run with qFatal.
    QString file(const char* name, qint64 size) const {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", name);
        f.resize(size);  // sparse: a 150 MB file costs nothing on disk
        return path;
    }
    // The script must be installed before Command1 is clicked, because the click opens the dialog.
    // The script answers with path, and an empty path is how cancelChangesNothing plays a
    // cancelled dialog.
    void choose(const QString& path) {
        FileDialogs::setScript([this, path](const FileDialogRequest& r) {
            m_asked = r;
            return path;
        });
        control<QPushButton>("Command1")->click();
    }
    // Looks a control up by object name; a missing name aborts with qFatal instead of returning
    // null for the test to dereference.
    template <typename T>
    T* control(const char* name) const {
        T* w = m_w->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // The window starts with 7 log lines (see windowAsLoaded), so the tests use mid(7) or the last
    // few lines to see only what a step added.
    QStringList log() const {
        return control<QPlainTextEdit>("Text2")->toPlainText().split(QLatin1Char('\n'));
    }

private slots:
    // The virtual clock is installed before the window is built, and tests move it with
    // VirtualTime::advance.
    void init() {
        VirtualTime::install();
        m_host = FakeUpdaterHost();
        m_w = std::make_unique<UpdateWindow>(m_host);
    }
    void cleanup() {
        // The window is destroyed before the virtual clock is removed, the reverse of the order in
        // init().
        m_w.reset();
        // Clearing the script stops a later test from silently receiving this test's path.
        FileDialogs::setScript({});
        VirtualTime::uninstall();
    }

    void windowAsLoaded() {
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Pellix 固件升级 Powered By Kelvane"));
        QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("请打开固件。。。"));
        QCOMPARE(log().size(), 7);
        // The start button stays disabled until an image has been accepted.
        QVERIFY(!control<QPushButton>("Command2")->isEnabled());
    }

    void acceptedImage() {
        const QString path = file("fw.bin", 40960);
        choose(path);
        QCOMPARE(m_asked.title, QStringLiteral("打开升级文件"));
        QCOMPARE(m_asked.filter, QStringLiteral("BIN Files (*.bin)|*.bin|All Files (*.*)|*.*"));
        QCOMPARE(control<QLineEdit>("Text1")->text(), path);
        // An accepted image adds six lines after the seven initial ones: a separator, the path,
        // the size in bytes and three reminders.
        QCOMPARE(log().mid(7),
                 (QStringList{
                     QStringLiteral("-------------------------------------"),
                     path + QStringLiteral("  打开成功！"),
                     QStringLiteral("文件大小：40960Bytes"),
                     QStringLiteral("1.>>请再次确认打开的固件是从Kelvane网站上下载来的"),
                     QStringLiteral("2.<<错误的固件将可能会损坏 Pellix 模块"),
                     QStringLiteral("3.>>提示：点击 开始升级 按钮以开始升级"),
                 }));
        QVERIFY(control<QPushButton>("Command2")->isEnabled());
    }

    // The two rows sit one byte apart, so the size limit falls exactly between 150100199
    // (accepted) and 150100200 (refused).
    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("150100199 bytes") << qint64(150100199) << true;
        QTest::newRow("150100200 bytes") << qint64(150100200) << false;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        // A 10-byte image is chosen first, so a refusal can be seen to leave it in place and the
        // start button still enabled.
        choose(file("small.bin", 10));
        const QString path = file("big.bin", size);
        choose(path);
        if (accepted) {
            QCOMPARE(m_w->upgrade().fleng(), size);
            return;
        }
        // A refusal adds three lines, a separator, the bare path and the message, and it replaces
        // Text1 with a prompt instead of the path.
        QCOMPARE(log().mid(log().size() - 3),
                 (QStringList{QStringLiteral("-------------------------------------"), path,
                              QStringLiteral("@@这个文件不是一个升级固件")}));
        QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("@@请重新选择固件"));
        QCOMPARE(m_w->upgrade().fleng(), qint64(10));  // the image before stays
        QVERIFY(control<QPushButton>("Command2")->isEnabled());
    }

    void unreadableFileChangesNothing() {
        choose(file("small.bin", 10));
        const QStringList before = log();
        choose(m_dir.filePath(QStringLiteral("missing.bin")));
        // A missing file also adds three lines, ending with the unreadable-file message, and fleng
        // stays at the earlier 10 bytes.
        QCOMPARE(log().size(), before.size() + 3);
        QVERIFY(log().last().startsWith(QStringLiteral("@@无法读取这个文件")));
        QCOMPARE(m_w->upgrade().fleng(), qint64(10));
    }

    void cancelChangesNothing() {
        const QStringList before = log();
        choose(QString());
        QCOMPARE(log(), before);
        QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("请打开固件。。。"));
    }

    // With 7 initial lines, index 7 is the separator, 8 the path and 9 the size line, which here
    // reads 0 bytes.
    void emptyFileAndASecondFileStartAfresh() {
        choose(file("empty.bin", 0));
        QCOMPARE(log().at(9), QStringLiteral("文件大小：0Bytes"));
        // One APIB packet sent: the read position and the packet count have moved.
        const QString apib = m_dir.filePath(QStringLiteral("apib.bin"));
        QFile f(apib);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A 46-byte file: the same three bytes at both ends around 40 bytes of value 1.
        f.write(QByteArray::fromHex("AB7F31") + QByteArray(40, 1) + QByteArray::fromHex("AB7F31"));
        f.close();
        choose(apib);
        // Command3 is the APIB send button. After 100 virtual ms the packet count reads 1, which
        // gives the next choice something to reset.
        control<QPushButton>("Command3")->click();
        VirtualTime::advance(100);
        QCOMPARE(m_w->upgrade().apib_patnum(), qint16(1));
        // Choosing another file returns both the read position and the packet count to 0.
        choose(file("next.bin", 5));
        QCOMPARE(m_w->upgrade().buf_index(), qint64(0));
        QCOMPARE(m_w->upgrade().apib_patnum(), qint16(0));
    }

    // "发送BIN" and "发送APIB包" would put bytes inside the blocks: they are disabled from the
    // start of an upgrade until its end, whichever end it has.
    void sendButtonsWaitForTheUpgrade_data() {
        // The four ways an upgrade can end, each played by one branch of
        // sendButtonsWaitForTheUpgrade.
        QTest::addColumn<QString>("end");
        QTest::newRow("completed") << QStringLiteral("completed");
        QTest::newRow("timed out") << QStringLiteral("timed out");
        QTest::newRow("device lost") << QStringLiteral("device lost");
        QTest::newRow("connect timed out") << QStringLiteral("connect timed out");
    }
    void sendButtonsWaitForTheUpgrade() {
        QFETCH(QString, end);
        choose(file("fw.bin", 100));
        m_w->show();
        auto* raw = control<QPushButton>("Command4");
        auto* apib = control<QPushButton>("Command3");
        QVERIFY(raw->isEnabled() && apib->isEnabled());
        // Command2 starts the upgrade, and after 30 virtual ms both send buttons are disabled.
        control<QPushButton>("Command2")->click();
        VirtualTime::advance(30);
        QVERIFY(!raw->isEnabled() && !apib->isEnabled());
        if (end == u"completed") {
            // The device answers in full, and the log ends by asking for a power cycle.
            m_host.receive(QByteArray::fromHex("430606"));
            QCOMPARE(log().last(), QStringLiteral("<请重新上电，以运行新固件。>"));
        } else if (end == u"timed out") {
            // The device answers only partly, and 1000 virtual ms then pass with nothing more.
            m_host.receive(QByteArray::fromHex("4306"));
            VirtualTime::advance(1000);
            // The start button stays disabled: the log says how to try again.
            QCOMPARE(log().mid(log().size() - 2),
                     (QStringList{QStringLiteral("超时 取消升级"),
                                  QStringLiteral("请重新打开固件文件后再升级")}));
            QVERIFY(!control<QPushButton>("Command2")->isEnabled());
        } else if (end == u"device lost") {
            m_host.receive(QByteArray::fromHex("43"));
            // Unplugging during the upgrade re-enables the start button, unlike the timeout above.
            m_host.unplug();
            QCOMPARE(log().last(), QStringLiteral("设备已断开 取消升级"));
            QVERIFY(control<QPushButton>("Command2")->isEnabled());
        } else {
            // With no answer at all, 5010 virtual ms pass before the log reports the connection
            // timeout.
            VirtualTime::advance(5010);
            QCOMPARE(log().last(), QStringLiteral("@超时退出，Pellix未连接 或者端口没有打开"));
        }
        // Whatever the ending, the host hook is released and both send buttons are enabled again.
        QVERIFY(!m_host.hook);
        QVERIFY(raw->isEnabled() && apib->isEnabled());
    }

    void closingDuringAnUpgradeCancelsIt() {
        choose(file("fw.bin", 3000));
        m_w->show();
        control<QPushButton>("Command2")->click();
        VirtualTime::advance(30);
        QVERIFY(m_host.hook);
        m_w->close();
        // Closing the window releases the host hook during the upgrade.
        QVERIFY(!m_host.hook);
        m_host.writes.clear();
        // Writes are cleared first, so the empty list after 2000 virtual ms shows that nothing
        // kept sending once the window was closed.
        VirtualTime::advance(2000);
        QVERIFY(m_host.writes.isEmpty());
        const QByteArray dir = qgetenv("TORVIK_SCREENSHOTS");
        // A screenshot is saved only when TORVIK_SCREENSHOTS names a directory.
        if (!dir.isEmpty()) m_w->grab().save(QString::fromLocal8Bit(dir) + "/update.png");
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because this Q_OBJECT class is declared
// in a .cpp file.
QTEST_MAIN(TestUpdateWindow)
#include "tst_update_window.moc"
