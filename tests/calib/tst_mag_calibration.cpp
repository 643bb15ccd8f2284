// The magnetometer calibration as a Torvik user runs it: "磁标定" opens Dialog1, "开始"
// sends the start command and opens the procedure window, the module's ReportMagRange
// frames reach the six labels on the 50 ms timer, "保存标定" sends the save command and
// hides the window. Load zeroes; save and Esc keep; the close box unloads.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "calib/calib_commands.h"
#include "calib/dialog1.h"
#include "calib/hmc5883_calib.h"
#include "instruments/lamp.h"
#include "platform/show_window.h"
#include "support_calib_osc.h"

namespace {
const char* const Example = "80050010000080007FFF0001";
const QStringList ExampleLabels = {QStringLiteral("min_hx:0"),  QStringLiteral("min_hy:32767"),
                                   QStringLiteral("min_hz:1"),  QStringLiteral("max_hx:-5"),
                                   QStringLiteral("max_hy:16"), QStringLiteral("max_hz:0")};
const QStringList ZeroLabels = {QStringLiteral("min_hx:0"), QStringLiteral("min_hy:0"),
                                QStringLiteral("min_hz:0"), QStringLiteral("max_hx:0"),
                                QStringLiteral("max_hy:0"), QStringLiteral("max_hz:0")};

QStringList labels(const hmc5883_calib& w) {
    QStringList texts;
    for (const QLabel* l : {w.Label4, w.Label5, w.Label6, w.Label7, w.Label8, w.Label9})
        texts << l->text();
    return texts;
}

// What Vantor's main window is to the dialogs: commands without log lines or lamp.
struct SilentOwner : CalibCommands {
    QStringList calls;
    void Send_gyro() override { calls << QStringLiteral("gyro"); }
    void Send_hmc() override { calls << QStringLiteral("hmc"); }
    void Send_hmc_begin() override { calls << QStringLiteral("hmc_begin"); }
};
}  // namespace

class TestMagCalibration : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> f;

    hmc5883_calib& procedure() const { return f->osc->hmcCalib(); }
    // "磁标定", then "开始".
    void start() {
        f->click("Command2");
        QVERIFY(f->osc->dialog1().isVisible());
        f->osc->dialog1().OKButton->click();
    }

private slots:
    void init() { f = TorvikOsc::started(); }
    void cleanup() { f.reset(); }

    void startSendsTheCommandAndTheExampleReachesTheLabelsWithin50Ms() {
        f->connectPort();
        Dialog1& d = f->osc->dialog1();
        QCOMPARE(d.windowTitle(), QStringLiteral("开始磁力计标定"));
        QCOMPARE(d.OKButton->text(), QStringLiteral("开始"));
        QCOMPARE(procedure().windowTitle(), QStringLiteral("HMC5883L 磁力计标定过程"));
        QCOMPARE(procedure().Command1->text(), QStringLiteral("保存标定"));
        start();
        QCOMPARE(f->port->takeWritten(), QByteArray::fromHex("A55A04E3E7AA"));
        QCOMPARE(f->newLines(),
                 (QStringList{QStringLiteral(">  开始磁标定 命令已经发送！"),
                              QStringLiteral(">  命令格式(HEX): A5 5A 04 E3 E7 AA")}));
        QVERIFY(f->control<Lamp>("iLedRectangleX2")->isLit());
        QVERIFY(!f->osc->dialog1().isVisible());
        QVERIFY(procedure().isVisible());
        QCOMPARE(labels(procedure()), ZeroLabels);

        VirtualTime::advance(10);
        f->port->push(CalibFrames::magRange(Example));
        QCOMPARE(procedure().max_hx, -5.0f);  // stored at once, shown on the tick
        VirtualTime::advance(40);
        QCOMPARE(labels(procedure()), ExampleLabels);
    }

    void saveSendsTheCommandHidesAndTheNextOpeningKeepsTheValues() {
        f->connectPort();
        start();
        f->port->push(CalibFrames::magRange(Example));
        VirtualTime::advance(50);
        f->port->takeWritten();
        const qsizetype mark = f->lines().size();
        procedure().Command1->click();
        QCOMPARE(f->port->takeWritten(), QByteArray::fromHex("A55A04E1E5AA"));
        QCOMPARE(f->lines().mid(mark),
                 (QStringList{QStringLiteral(">  保存磁力标定数据 命令已经发送！"),
                              QStringLiteral(">  命令格式(HEX): A5 5A 04 E1 E5 AA")}));
        QVERIFY(!procedure().isVisible());

        // Hidden, the window still follows the module's reports.
        f->port->push(CalibFrames::magRange("000700000000000000000000"));
        VirtualTime::advance(50);
        QCOMPARE(procedure().Label7->text(), QStringLiteral("max_hx:7"));

        start();
        VirtualTime::advance(100);
        QVERIFY(procedure().isVisible());
        QCOMPARE(procedure().max_hx, 7.0f);
        QCOMPARE(procedure().Label7->text(), QStringLiteral("max_hx:7"));
    }

    // Esc hides the window as "保存标定" does, without the save command: the same window stays
    // loaded, follows the reports while hidden and comes back with them.
    void escHidesSoTheNextOpeningKeepsTheValues() {
        f->connectPort();
        start();
        hmc5883_calib* shown = &procedure();
        f->port->push(CalibFrames::magRange(Example));
        VirtualTime::advance(50);
        f->port->takeWritten();
        // The key goes to the focused button first, which passes Esc on to its window.
        QTest::keyClick(procedure().Command1, Qt::Key_Escape);
        QVERIFY(!procedure().isVisible());
        QVERIFY(procedure().isLoaded());
        QVERIFY(f->port->written().isEmpty());  // nothing is saved
        f->port->push(CalibFrames::magRange("000700000000000000000000"));
        VirtualTime::advance(50);
        QCOMPARE(procedure().Label7->text(), QStringLiteral("max_hx:7"));

        start();
        QCOMPARE(&procedure(), shown);
        QVERIFY(procedure().isVisible());
        QCOMPARE(procedure().Label7->text(), QStringLiteral("max_hx:7"));
        VirtualTime::advance(50);
        QCOMPARE(procedure().max_hx, 7.0f);
        QCOMPARE(procedure().Label7->text(), QStringLiteral("max_hx:7"));

        // The close box after Esc still unloads.
        QVERIFY(procedure().close());
        QVERIFY(!procedure().isLoaded());
        start();
        QCOMPARE(labels(procedure()), ZeroLabels);
    }

    void closeBoxUnloadsSoTheNextOpeningZeroes() {
        f->connectPort();
        start();
        f->port->push(CalibFrames::magRange(Example));
        VirtualTime::advance(50);
        f->port->takeWritten();
        QVERIFY(procedure().close());
        QVERIFY(!procedure().isVisible());
        QVERIFY(!procedure().displayTimer().enabled());
        QVERIFY(f->port->written().isEmpty());  // the close box sends nothing

        start();
        QCOMPARE(labels(procedure()), ZeroLabels);
        VirtualTime::advance(50);
        QCOMPARE(labels(procedure()), ZeroLabels);
        QCOMPARE(procedure().displayTimer().interval(), 50);
    }

    void reportsBeforeTheFirstOpeningAreStoredThenZeroed() {
        f->connectPort();
        f->port->push(CalibFrames::magRange(Example));
        QCOMPARE(procedure().max_hx, -5.0f);
        QCOMPARE(procedure().min_hy, 32767.0f);
        QVERIFY(!procedure().isVisible());
        QVERIFY(!procedure().isLoaded());
        QVERIFY(!procedure().displayTimer().enabled());

        start();
        VirtualTime::advance(50);
        QCOMPARE(procedure().max_hx, 0.0f);
        QCOMPARE(labels(procedure()), ZeroLabels);
    }

    void withThePortClosedNothingIsSentAndTheWindowsStillMove() {
        start();
        QVERIFY(procedure().isVisible());
        procedure().Command1->click();
        QVERIFY(!procedure().isVisible());
        QVERIFY(f->port->written().isEmpty());
        QCOMPARE(f->lines().size(), 6);  // the start-up lines only
        QVERIFY(!f->control<Lamp>("iLedRectangleX2")->isLit());
    }

    void cancelSendsNothingAndOpensNothing() {
        f->connectPort();
        f->click("Command2");
        f->osc->dialog1().CancelButton->click();
        QVERIFY(!f->osc->dialog1().isVisible());
        QVERIFY(!procedure().isVisible());
        QVERIFY(f->port->written().isEmpty());
        QVERIFY(f->newLines().isEmpty());
    }

    // Without Torvik's main window: the dialogs only need an owner with the commands.
    void dialogsWorkForAnyOwner() {
        SilentOwner owner;
        hmc5883_calib calib(owner);
        Dialog1 dialog(owner, [&calib] { showWindow(calib); });
        calib.max_hz = -245;
        dialog.show();
        dialog.OKButton->click();
        QCOMPARE(owner.calls, QStringList{QStringLiteral("hmc_begin")});
        QVERIFY(calib.isVisible());
        QVERIFY(!dialog.isVisible());
        calib.min_hx = -245;
        VirtualTime::advance(50);
        QCOMPARE(calib.Label4->text(), QStringLiteral("min_hx:-245"));
        QCOMPARE(calib.Label9->text(), QStringLiteral("max_hz:0"));  // zeroed by the load
        calib.Command1->click();
        QCOMPARE(owner.calls, (QStringList{QStringLiteral("hmc_begin"), QStringLiteral("hmc")}));
        QVERIFY(!calib.isVisible());
    }

    // The widest value a label gets must fit its box: a clipped extreme is a wrong one.
    void widestValuesFitTheirLabels() {
        const hmc5883_calib& w = procedure();
        for (const QLabel* l : {w.Label4, w.Label5, w.Label6, w.Label7, w.Label8, w.Label9}) {
            const QString widest = l->text().left(7) + QStringLiteral("-32767");
            QVERIFY2(l->fontMetrics().horizontalAdvance(widest) <= l->contentsRect().width(),
                     qPrintable(widest));
        }
    }
};

QTEST_MAIN(TestMagCalibration)
#include "tst_mag_calibration.moc"
