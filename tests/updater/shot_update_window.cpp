// Pictures of the updater window for a person to look at (run by scripts/screenshots.sh into
// $TORVIK_SCREENSHOTS): an upgrade under way, with "发送BIN" and "发送APIB包" disabled, and the
// same upgrade after its watchdog gave up. tst_update_window tests the window.
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/file_dialogs.h"
#include "support/screenshots.h"
#include "support_updater_host.h"
#include "updater/update_window.h"

class ShotUpdateWindow : public QObject {
    Q_OBJECT
private slots:
    void upgrade() {
        VirtualTime::install();
        QTemporaryDir scratch;
        const QString image = scratch.filePath(QStringLiteral("fw.bin"));
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, '\x5A'));
        f.close();

        FakeUpdaterHost host;
        host.baud = 9600;
        UpdateWindow w(host);
        w.show();
        FileDialogs::setScript([image](const FileDialogRequest&) { return image; });
        w.Command1_Click();
        FileDialogs::setScript({});
        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        VirtualTime::advance(30);
        host.receive(QByteArray::fromHex("430606"));  // block 0 and block 1 taken
        QVERIFY(Screenshots::save(w, QStringLiteral("update_sending.png")));
        VirtualTime::advance(2072);  // 9600 baud: no ACK within 1000 + 1072 ms
        QVERIFY(Screenshots::save(w, QStringLiteral("update_timed_out.png")));
        VirtualTime::uninstall();
    }
};

QTEST_MAIN(ShotUpdateWindow)
#include "shot_update_window.moc"
