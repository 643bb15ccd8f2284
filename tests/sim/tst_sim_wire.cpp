// The simulator's line at --baud N, ten bits a byte: the loader hears a block only as fast as
// the line brings it and answers after it; the module's bytes leave no faster than N baud,
// whole reports skipped when it writes more; the option itself. Time is handed in, in steps
// of a quarter millisecond: nothing here waits on a clock.
#include <QtTest>

#include "module_device.h"
#include "sim_options.h"
#include "support_sim.h"
#include "wire_line.h"

using namespace SimBench;

namespace {
const QByteArray LoaderCommand = QByteArray::fromHex("A55A041115AA");

QByteArray blockZero(int length) {
    QByteArray b(133, '\0');
    b[0] = 0x01;
    b[2] = char(0xFF);
    b[3] = char(length >> 8);
    b[4] = char(length & 0xFF);
    return b;
}
QByteArray dataBlock(int number, const QByteArray& image, int at) {
    QByteArray b(1029, char(0x1A));
    b[0] = 0x02;
    b[1] = char(number);
    b[2] = char(255 - number);
    for (int i = 0; i < 1024 && at + i < image.size(); ++i) b[3 + i] = image[at + i];
    b[1027] = b[1028] = 0;
    return b;
}

// The module behind a paced line, as main() joins them; the module writes at the moment its
// last byte arrived, or at the tick that made a report due.
struct PacedModule {
    PacedModule(int baud, int hz) : line(baud) {
        module.setConfig({ModuleConfig::AttitudeAndSensors, quint8(codeForRate(hz)), 7}, 0);
        line.toDevice = [this](const QByteArray& b, double at) {
            clock = at;
            module.receive(b, at);
        };
        module.send = [this](const QByteArray& b) { line.fromDevice(b, clock); };
        line.toHost = [this](const QByteArray& b) { atHost.append(b); };
    }
    void host(const QByteArray& bytes) { line.fromHost(bytes, now); }
    void run(double ms) {
        const double end = now + ms;
        while (now < end - 1e-9) {
            now += 0.25;
            line.advance(now);
            clock = now;
            module.advance(now);
            line.advance(now);
        }
    }
    // What reached the host since the last call.
    QByteArray answers() {
        const QByteArray out = atHost.mid(seen);
        seen = atHost.size();
        return out;
    }

    ModuleDevice module{MotionModel::Motion::Still};
    WireLine line;
    double now = 0;
    double clock = 0;
    QByteArray atHost;
    qsizetype seen = 0;
};

// The frames A5 5A len type ... AA at the start of a stream, in order; -1 at a broken one.
int wholeFrames(const QByteArray& s) {
    int frames = 0;
    qsizetype i = 0;
    while (i + 3 <= s.size()) {
        if (quint8(s[i]) != 0xA5 || quint8(s[i + 1]) != 0x5A) return -1;
        const qsizetype n = quint8(s[i + 2]) + 2;
        if (i + n > s.size()) break;  // the last one still on the wire
        if (quint8(s[i + n - 1]) != 0xAA) return -1;
        ++frames;
        i += n;
    }
    return frames;
}
}  // namespace

class TstSimWire : public QObject {
    Q_OBJECT
private slots:
    void loaderAnswersABlockAfterItsTimeOnTheWire();
    void bytesLeaveNoFasterThanTheBaudRate();
    void option_data();
    void option();
};

void TstSimWire::loaderAnswersABlockAfterItsTimeOnTheWire() {
    // 9600 baud: a byte takes 1.0417 ms; a 1029-byte block 1071.875 ms.
    PacedModule m(9600, 20);
    m.run(200);
    m.host(LoaderCommand);
    m.run(500);  // the telemetry queued before it drains; no more comes
    m.answers();

    m.host(QByteArray(1, char(0xAB)));
    m.run(2);  // 0xAB arrives at 1.04 ms, the 'C' is through at 2.08 ms
    QCOMPARE(text(m.answers()), QString());
    m.run(0.25);
    QCOMPARE(text(m.answers()), QStringLiteral("43"));

    const QByteArray image = QByteArray(3000, '\x3C');
    m.host(blockZero(3000));  // 133 bytes: 138.5 ms, its ACK through at 139.6 ms
    m.run(139.5);
    QCOMPARE(text(m.answers()), QString());
    m.run(0.25);
    QCOMPARE(text(m.answers()), QStringLiteral("06"));

    for (int n = 1; n <= 3; ++n) {
        m.host(dataBlock(n, image, (n - 1) * 1024));
        m.run(1071.75);  // the block's last byte arrives at 1071.875 ms
        QCOMPARE(text(m.answers()), QString());
        m.run(1.25);  // its ACK is through at 1072.9 ms
        QCOMPARE(text(m.answers()), QStringLiteral("06"));
    }
    m.host(QByteArray(2, char(0x04)));
    m.run(4);
    QCOMPARE(text(m.answers()), QStringLiteral("06"));
    QCOMPARE(m.module.loader().lastOutcome(), Loader::Outcome::Received);
    QCOMPARE(m.module.loader().lastImage(), image);
}

void TstSimWire::bytesLeaveNoFasterThanTheBaudRate() {
    // 200 Hz of both reports is far more than 4800 baud carry: 480 bytes a second.
    PacedModule m(4800, 200);
    m.run(1000);
    QVERIFY2(m.atHost.size() <= 480, qPrintable(QString::number(m.atHost.size())));
    QVERIFY(m.atHost.size() >= 478);  // and the line was never idle
    // Reports are skipped whole: the stream is frames, one after another.
    const int frames = wholeFrames(m.atHost);
    QVERIFY(frames > 10);
    QVERIFY(m.line.skipped() > 200);

    // Without a pace every report goes out at once: 200 of each kind, at 0, 5, ..., 995 ms.
    PacedModule fast(0, 200);
    fast.run(999);
    QCOMPARE(wholeFrames(fast.atHost), 400);
    QCOMPARE(fast.line.skipped(), 0);
}

void TstSimWire::option_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("baud");
    QTest::newRow("none") << QStringList{} << true << 0;
    QTest::newRow("9600") << QStringList{QStringLiteral("--baud"), QStringLiteral("9600")} << true
                          << 9600;
    QTest::newRow("0") << QStringList{QStringLiteral("--baud"), QStringLiteral("0")} << false << 0;
    QTest::newRow("text") << QStringList{QStringLiteral("--baud"), QStringLiteral("fast")} << false
                          << 0;
}

void TstSimWire::option() {
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(int, baud);
    SimOptions o;
    QString error, help;
    QCOMPARE(parseSimOptions(args, &o, &error, &help), ok);
    if (ok)
        QCOMPARE(o.baud, baud);
    else
        QVERIFY(error.contains(QStringLiteral("--baud")));
}

QTEST_APPLESS_MAIN(TstSimWire)
#include "tst_sim_wire.moc"
