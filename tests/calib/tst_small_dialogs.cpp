// The gyroscope-zero confirmation and the about window, reached from Torvik's main window,
// and about in Vantor's form.
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "calib/about.h"
#include "calib/board_picture.h"
#include "calib/dialog2.h"
#include "instruments/lamp.h"
#include "support_calib_osc.h"

// Each test gets a freshly started window fixture in f from init and loses it in cleanup, so port
// writes and log lines never carry from one test into the next.
class TestSmallDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> f;

private slots:
    void init() { f = TorvikOsc::started(); }
    void cleanup() { f.reset(); }

    // With the port connected, OK must write exactly one command frame, log a notice plus the same
    // bytes in hex, light the X2 lamp and hide the dialog.
    void gyroZeroWithThePortOpenSendsAndLogs() {
        f->connectPort();
        f->click("Command1");
        Dialog2& d = f->osc->dialog2();
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle(), QStringLiteral("陀螺仪初始化"));
        d.OKButton->click();
        // The written bytes are compared whole, so any other write to the port on this path fails
        // the test.
        QCOMPARE(f->port->written(), QByteArray::fromHex("A55A04E0E4AA"));
        QCOMPARE(f->newLines(),
                 (QStringList{QStringLiteral(">  陀螺标零偏 命令已经发送！"),
                              QStringLiteral(">  命令格式(HEX): A5 5A 04 E0 E4 AA")}));
        QVERIFY(f->control<Lamp>("iLedRectangleX2")->isLit());
        QVERIFY(!d.isVisible());
    }

    // Without a port, OK only hides the dialog: nothing is written, and the log stays at the six
    // lines lines() holds after startup, so no error line is added either.
    void gyroZeroWithThePortClosedOnlyCloses() {
        f->click("Command1");
        f->osc->dialog2().OKButton->click();
        QVERIFY(!f->osc->dialog2().isVisible());
        QVERIFY(f->port->written().isEmpty());
        QCOMPARE(f->lines().size(), 6);
    }

    void gyroZeroCancelSendsNothing() {
        f->connectPort();
        f->click("Command1");
        f->osc->dialog2().CancelButton->click();
        QVERIFY(!f->osc->dialog2().isVisible());
        QVERIFY(f->port->written().isEmpty());
        QVERIFY(f->newLines().isEmpty());
    }

    // The menu action logs two notice lines and then shows the window; its picture must be
    // 500x428, the same size the board drawing test draws at.
    void aboutEntryLogsTwoLinesAndShowsTheWindow() {
        f->control<QAction>("About_P")->trigger();
        QCOMPARE(
            f->newLines(),
            (QStringList{
                QStringLiteral(">   本程序为Pellix 专用，不对其他设备使用此软件产生的错误负责！"),
                QStringLiteral(">  二次开发请联系店主 ,shop.kelvane.example")}));
        about& a = f->osc->aboutWindow();
        QVERIFY(a.isVisible());
        QCOMPARE(a.windowTitle(), QStringLiteral("关于本程序-Pellix上位机"));
        QCOMPARE(a.Label3->text(), QStringLiteral("Pellix Fight上位机 版本: Release-2.8"));
        QCOMPARE(a.Label2->text(), QStringLiteral("www.kelvane.example"));
        QCOMPARE(a.Label1->text(), QStringLiteral("Kelvane 开发组"));
        QCOMPARE(a.Picture1->pixmap().size(), QSize(500, 428));
        a.Command1->click();
        QVERIFY(!a.isVisible());
    }

    // The variant is passed to the constructor, so no main window is needed; this form's picture
    // is 500x403, shorter than the 428 of the default form.
    void aboutInVantorsForm() {
        about a(ProgramVariant::Vantor);
        QCOMPARE(a.Label3->text(), QStringLiteral("Pellix上位机 版本: Release-Pro1.0"));
        QCOMPARE(a.Picture1->size(), QSize(500, 403));
        QCOMPARE(a.Picture1->pixmap().size(), QSize(500, 403));
        // The texts sit under the shorter picture, the button inside the window.
        QVERIFY(a.Label3->geometry().top() >= a.Picture1->geometry().bottom());
        QVERIFY(a.rect().contains(a.Command1->geometry()));
    }

    // The drawing is ours and is a drawing: not blank, the board's green in the middle.
    void boardPictureShowsTheBoard() {
        const QImage image = BoardPicture::draw(QSize(500, 428));
        QCOMPARE(image.size(), QSize(500, 428));
        const QColor middle = image.pixelColor(120, 100);
        // Green must exceed both red and blue by more than 40; on failure the colour's #rrggbb
        // name is printed.
        QVERIFY2(middle.green() > middle.red() + 40 && middle.green() > middle.blue() + 40,
                 qPrintable(middle.name()));
    }
};

QTEST_MAIN(TestSmallDialogs)
#include "tst_small_dialogs.moc"
