// The resolution dialog reached through "配置": the texts it opens with, what it accepts and
// refuses, the exact OSC.ini it leaves, and the display dividing by the new resolutions on
// its next tick.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "calib/dataview_set.h"
#include "platform/profile_file.h"
#include "shell/support_osc_frames.h"
#include "support_calib_osc.h"

// init starts a fresh Torvik main window for every test and cleanup drops it, so no test sees
// another's dialog or log.
class TestDataviewSet : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> f;

    dataview_set& dialog() const { return f->osc->dataviewSet(); }
    QString label(const char* name) const { return f->control<QLabel>(name)->text(); }
    // Opens the dialog through its button each time, fills both boxes and presses OK; the callers
    // check what the dialog left behind.
    void enter(const QString& gyro, const QString& acc) {
        f->click("Command7");
        QVERIFY(dialog().isVisible());
        dialog().Text1->setText(gyro);
        dialog().Text2->setText(acc);
        dialog().Command1->click();
    }

private slots:
    void init() { f = TorvikOsc::started(); }
    void cleanup() { f.reset(); }

    // The dialog opens with the resolutions in use, not with what was last typed into it.
    void opensWithTheCurrentResolutions() {
        f->click("Command7");
        QCOMPARE(dialog().windowTitle(), QStringLiteral("可视化配置"));
        // With no settings file yet, the boxes show the defaults 32.8 and 16384.
        QCOMPARE(dialog().Text1->text(), QStringLiteral("32.8"));
        QCOMPARE(dialog().Text2->text(), QStringLiteral("16384"));
        QCOMPARE(dialog().Label2->text(),
                 QStringLiteral("1.陀螺仪的灵敏度，度每秒对应的ADC值，LBS/dps\r"
                                "2.加速度每个重力对应的ADC值，LBS/g"));
        QVERIFY(dialog().Label1->text().endsWith(QStringLiteral("需要你提供:")));
        // Typed and left without OK: the next opening shows the resolutions again.
        dialog().Text1->setText(QStringLiteral("99"));
        dialog().hide();
        // Written straight to the file, these values reach the program only through StartUp, which
        // rereads it: "8192abc" comes back as 8192 and "1E-3" as 0.001.
        Write_ini(QStringLiteral("COM"), QStringLiteral("ACC_Resolution"),
                  QStringLiteral("8192abc"), f->iniPath());
        Write_ini(QStringLiteral("COM"), QStringLiteral("GYRO_Resolution"), QStringLiteral("1E-3"),
                  f->iniPath());
        f->osc->StartUp();
        f->click("Command7");
        QCOMPARE(dialog().Text1->text(), QStringLiteral("0.001"));
        QCOMPARE(dialog().Text2->text(), QStringLiteral("8192"));
    }

    // Each row gives the typed texts, the exact file left behind, the values the resolutions then
    // hold and the log line expected.
    void acceptedTextsAreStoredAsTyped_data() {
        QTest::addColumn<QString>("gyro");
        QTest::addColumn<QString>("acc");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<double>("gyroValue");
        QTest::addColumn<double>("accValue");
        QTest::addColumn<QString>("extraLine");  // ours, for a value the display cannot use
        QTest::newRow("65.5 and 8192")
            << "65.5"
            << "8192" << QByteArray("[COM]\nGYRO_Resolution=65.5\nACC_Resolution=8192\n") << 65.5
            << 8192.0 << "";
        QTest::newRow("blanks around")
            << "32.8"
            << " 16384 " << QByteArray("[COM]\nGYRO_Resolution=32.8\nACC_Resolution= 16384 \n")
            << 32.8 << 16384.0 << "";
        QTest::newRow("sign and exponent")
            << "+1.5E+2"
            << "4.096e3" << QByteArray("[COM]\nGYRO_Resolution=+1.5E+2\nACC_Resolution=4.096e3\n")
            << 150.0 << 4096.0 << "";
        // Zero is accepted and stored as typed, but the display falls back to 32.8 and says so in
        // one log line.
        QTest::newRow("zero") << "0"
                              << "16384"
                              << QByteArray("[COM]\nGYRO_Resolution=0\nACC_Resolution=16384\n")
                              << 0.0 << 16384.0
                              << ">  陀螺仪分辨率 0 已保存,但显示需要不小于0.001的正数,改用默认值 "
                                 "32.8 LBS/dps";
        // With both values unusable, a single line names the two of them and both defaults.
        QTest::newRow("tiny and negative")
            << "-1e-300"
            << " -5" << QByteArray("[COM]\nGYRO_Resolution=-1e-300\nACC_Resolution= -5\n")
            << -1e-300 << -5.0
            << ">  陀螺仪分辨率 -1e-300、加速度计分辨率 -5 已保存,但显示需要不小于0.001的正数,"
               "改用默认值 32.8 LBS/dps、16384 LBS/g";
    }
    void acceptedTextsAreStoredAsTyped() {
        QFETCH(QString, gyro);
        QFETCH(QString, acc);
        QFETCH(QByteArray, ini);
        QFETCH(double, gyroValue);
        QFETCH(double, accValue);
        QFETCH(QString, extraLine);
        enter(gyro, acc);
        // A new settings file holds only the [COM] section, gyroscope first, with each value
        // exactly as typed, blanks included.
        QCOMPARE(f->iniBytes(), ini);
        QCOMPARE(f->osc->resolutions().gyro, gyroValue);
        QCOMPARE(f->osc->resolutions().acc, accValue);
        QVERIFY(!dialog().isVisible());
        // An accepted value logs nothing unless the display cannot use it.
        QCOMPARE(f->newLines(), extraLine.isEmpty() ? QStringList() : QStringList{extraLine});
    }

    // Only the two keys change; the port choice and every other line stay byte for byte.
    void existingSettingsFileKeepsItsOtherLines() {
        QFile file(f->iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "; Torvik\r\n[COM]\r\nPort=3\r\nSettings=9600,n,8,1\r\nACC_Resolution=4096\r\n"
            "\r\n[Other]\r\nx=1\r\n");
        file.close();
        enter(QStringLiteral("65.5"), QStringLiteral("8192"));
        // ACC_Resolution is replaced where it stood, GYRO_Resolution is added after the section's
        // last key and before the blank line, and the CRLF endings stay.
        QCOMPARE(
            f->iniBytes(),
            QByteArray("; Torvik\r\n[COM]\r\nPort=3\r\nSettings=9600,n,8,1\r\n"
                       "ACC_Resolution=8192\r\nGYRO_Resolution=65.5\r\n\r\n[Other]\r\nx=1\r\n"));
    }

    // A thousands separator, a blank inside the number, a currency sign, a value past a double's
    // range or blanks alone are all refused like letters, with the same log line.
    void refusedTextsChangeNothing_data() {
        QTest::addColumn<QString>("gyro");
        QTest::addColumn<QString>("acc");
        QTest::newRow("empty gyroscope box") << ""
                                             << "8192";
        QTest::newRow("12a") << "65.5"
                             << "12a";
        QTest::newRow("thousands separator") << "65.5"
                                             << "16,384";
        QTest::newRow("blank inside") << "65 .5"
                                      << "8192";
        QTest::newRow("currency sign") << "$65.5"
                                       << "8192";
        QTest::newRow("beyond a double") << "65.5"
                                         << "1e999";
        QTest::newRow("blanks only") << "65.5"
                                     << "   ";
    }
    void refusedTextsChangeNothing() {
        QFETCH(QString, gyro);
        QFETCH(QString, acc);
        enter(gyro, acc);
        QCOMPARE(f->newLines(), QStringList{QStringLiteral(">  无效的字符，请输入数字。")});
        // Nothing is written: the file is still absent, as it was at the start.
        QCOMPARE(f->iniBytes(), QByteArray("<no file>"));
        // The display keeps the default resolutions.
        QCOMPARE(f->osc->resolutions().gyro, 32.8);
        QCOMPARE(f->osc->resolutions().acc, 16384.0);
        QVERIFY(dialog().isVisible());
        QCOMPARE(dialog().Text1->text(), gyro);  // left for the user to correct
    }

    void displayDividesByTheNewResolutionsOnTheNextTick() {
        f->connectPort();
        // 4096 on the accelerometer's X axis over the default 16384 gives 0.250 g.
        f->port->push(TestFrames::motion(4096, 0, 0, 655));
        // 40 ms of virtual time lets the display's timer run before the labels are read.
        VirtualTime::advance(40);
        QCOMPARE(label("Label29"), QStringLiteral("AX: 0.250 g"));
        // After 8192 and 65.5, the same 4096 reads 0.500 g and 655 over 65.5 gives 10.000 dps.
        enter(QStringLiteral("65.5"), QStringLiteral("8192"));
        f->port->push(TestFrames::motion(4096, 0, 0, 655));
        VirtualTime::advance(40);
        QCOMPARE(label("Label29"), QStringLiteral("AX: 0.500 g"));
        QCOMPARE(label("Label32"), QStringLiteral("GX: 10.000 dps"));

        // Stored as typed, shown with the default: no infinity, nothing cut off.
        enter(QStringLiteral("-1e-300"), QStringLiteral("0"));
        // 328 over the fallback 32.8 gives 10 dps, and 4096 over the fallback 16384 gives 0.250 g
        // again.
        f->port->push(TestFrames::motion(4096, 0, 0, 328));
        VirtualTime::advance(40);
        QCOMPARE(label("Label29"), QStringLiteral("AX: 0.250 g"));
        QCOMPARE(label("Label32"), QStringLiteral("GX: 10.000 dps"));
    }
};

QTEST_MAIN(TestDataviewSet)
#include "tst_dataview_set.moc"
