// The frames FlyPID puts on the wire, byte for byte: ReadPid, SelectPidTrace (an empty
// selection included), ServoNeutral and WritePid with the gains read from the text boxes
// (decimal, &H hexadecimal and &O octal).
#include <QTest>
#include <limits>

#include "flightctl/pid_frames.h"
#include "support/bytes.h"

using TestBytes::hex;

class TestPidFrames : public QObject {
    Q_OBJECT
private slots:
    void commandFrames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("ReadPid roll") << PidFrames::readPid(1) << hex("A55A04D1D5AA");
        QTest::newRow("ReadPid heading") << PidFrames::readPid(3) << hex("A55A04D3D7AA");
        QTest::newRow("ReadPid angle balance") << PidFrames::readPid(5) << hex("A55A04D5D9AA");
        QTest::newRow("trace roll (entry 0)")
            << PidFrames::selectPidTrace(1) << hex("A55A04D6DAAA");
        QTest::newRow("trace altitude (entry 3)")
            << PidFrames::selectPidTrace(4) << hex("A55A04D9DDAA");
        // No entry selected: index -1 + 1 = 0, the bytes of ReadPid for the angle-balance loop.
        QTest::newRow("trace, no entry")
            << PidFrames::selectPidTrace(quint8(-1 + 1)) << hex("A55A04D5D9AA");
        // The code and the sum wrap at 256.
        QTest::newRow("trace m = 255") << PidFrames::selectPidTrace(255) << hex("A55A04D4D8AA");
        QTest::newRow("trace m = 0x2B") << PidFrames::selectPidTrace(0x2B) << hex("A55A040004AA");
        QTest::newRow("ServoNeutral") << PidFrames::servoNeutral() << hex("A55A04F5F9AA");
    }
    void commandFrames() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, wire);
        QCOMPARE(frame.toHex(' ').toUpper(), wire.toHex(' ').toUpper());
    }

    void writePidFromTexts_data() {
        QTest::addColumn<int>("loop");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("i");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QByteArray>("wire");
        // Checksum 0x10 + 0xDA + 0x80 + 0x3F = 0x1A9.
        QTest::newRow("roll 1 0 0") << 1 << "1"
                                    << "0"
                                    << "0" << hex("A55A10DA0000803F0000000000000000A9AA");
        QTest::newRow("leading number 2.5abc")
            << 1 << "2.5abc"
            << "0"
            << "0" << hex("A55A10DA0000204000000000000000004AAA");
        QTest::newRow("no number abc") << 1 << "abc"
                                       << ""
                                       << " " << hex("A55A10DA000000000000000000000000EAAA");
        // Pitch loop, P 1.8 I 0.02 D 6.5; blanks before a number are skipped.
        QTest::newRow("pitch") << 2 << " 1.8"
                               << "0.02"
                               << "6.5e0x" << hex("A55A10DB 6666E63F 0AD7A33C 0000D040 ACAA");
        // "&H10" is the hexadecimal 16, "1D1" is 1 x 10^1.
        QTest::newRow("angle balance, negative")
            << 5 << "-1"
            << "&H10"
            << "1D1" << hex("A55A10DE 000080BF 00008041 00002041 4FAA");
        // Octal 15, hexadecimal 31 in lower case, and a prefix without digits: 0.
        QTest::newRow("heading, octal and hex")
            << 3 << "&O17"
            << "&h1f"
            << "&H" << hex("A55A10DC 00007041 0000F841 00000000 D6AA");
        // Beyond the single range: infinity, as the controller's float would hold it.
        QTest::newRow("too large") << 1 << "1e39"
                                   << "-1e39"
                                   << "3.4e38" << hex("A55A10DA 0000807F 000080FF 9EC97F7F CDAA");
    }
    void writePidFromTexts() {
        QFETCH(int, loop);
        QFETCH(QString, p);
        QFETCH(QString, i);
        QFETCH(QString, d);
        QFETCH(QByteArray, wire);
        const QByteArray frame =
            PidFrames::writePid(loop, PidFrames::gainFromText(p), PidFrames::gainFromText(i),
                                PidFrames::gainFromText(d));
        QCOMPARE(frame.toHex(' ').toUpper(), wire.toHex(' ').toUpper());
    }

    void gainsOutOfRangeAreInfinite() {
        QCOMPARE(PidFrames::gainFromText(u"1e39"), std::numeric_limits<float>::infinity());
        QCOMPARE(PidFrames::gainFromText(u"-1e300"), -std::numeric_limits<float>::infinity());
        QCOMPARE(PidFrames::gainFromText(u"3.4e38"), 3.4e38f);
        // 2^128 written in hexadecimal is past the largest single as well.
        QCOMPARE(PidFrames::gainFromText(QStringLiteral("&H1") + QString(32, u'0')),
                 std::numeric_limits<float>::infinity());
    }
};

QTEST_APPLESS_MAIN(TestPidFrames)
#include "tst_pid_frames.moc"
