// Which serial devices "Com 1", "Com 2", ... count and in what order: the kernel's tty class
// entries with a device behind them (a legacy ttyS slot only with a UART in it), USB adapters
// first, then USB modems (ttyACM), then the rest, each in natural order.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/program_dir.h"
#include "platform/qt_serial_port.h"

class DeviceOrderTest : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void devicesOfTheKernel_data();
    void devicesOfTheKernel();
    void comNumbersWithoutLinks();
};

namespace {

// A made-up sysfs tree. Each word of entries is one class/tty entry: "name" without a device
// behind it, "name+" with one, "name+4" with one whose type file reads 4.
void makeSysfs(const QString& root, const QString& entries) {
    for (const QString& word : entries.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype plus = word.indexOf(u'+');
        const QString name = plus < 0 ? word : word.left(plus);
        const QString dir = root + QStringLiteral("/class/tty/") + name;
        QVERIFY(QDir().mkpath(plus < 0 ? dir : dir + QStringLiteral("/device")));
        if (plus >= 0 && plus + 1 < word.size()) {
            QFile type(dir + QStringLiteral("/type"));
            QVERIFY(type.open(QIODevice::WriteOnly));
            type.write(word.mid(plus + 1).toLatin1() + '\n');
        }
    }
}

}  // namespace

void DeviceOrderTest::order_data() {
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("ordered");

    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("natural, not text order") << "ttyUSB10 ttyUSB2 ttyUSB1 ttyUSB0"
                                             << "ttyUSB0 ttyUSB1 ttyUSB2 ttyUSB10";
    QTest::newRow("USB, then ACM, then others") << "ttyS0 ttyACM0 ttyAMA0 ttyUSB0 rfcomm0"
                                                << "ttyUSB0 ttyACM0 rfcomm0 ttyAMA0 ttyS0";
    QTest::newRow("each family in natural order")
        << "ttyS10 ttyACM11 ttyS2 ttyUSB3 ttyACM9 ttyS1 ttyUSB12"
        << "ttyUSB3 ttyUSB12 ttyACM9 ttyACM11 ttyS1 ttyS2 ttyS10";
    QTest::newRow("paths sort by their file name") << "/dev/ttyS0 /dev/serial/ttyUSB1 /dev/ttyUSB0"
                                                   << "/dev/ttyUSB0 /dev/serial/ttyUSB1 /dev/ttyS0";
    QTest::newRow("leading zeros count as the number") << "ttyS010 ttyS9 ttyS02"
                                                       << "ttyS02 ttyS9 ttyS010";
    QTest::newRow("numbers inside the name") << "ttyXR10a ttyXR2b ttyXR2a"
                                             << "ttyXR2a ttyXR2b ttyXR10a";
    QTest::newRow("name without number first") << "ttyGS1 ttyGS ttyGS0"
                                               << "ttyGS ttyGS0 ttyGS1";
    QTest::newRow("huge numbers") << "ttyS99999999999999999999 ttyS100000000000000000000"
                                  << "ttyS99999999999999999999 ttyS100000000000000000000";
}

void DeviceOrderTest::order() {
    QFETCH(QString, devices);
    QFETCH(QString, ordered);
    const QStringList in = devices.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(QtSerialPort::orderDevices(in).join(u' '), ordered);
    // The order does not depend on the order the system lists them in.
    QStringList reversed(in.rbegin(), in.rend());
    QCOMPARE(QtSerialPort::orderDevices(reversed).join(u' '), ordered);
}

void DeviceOrderTest::devicesOfTheKernel_data() {
    QTest::addColumn<QString>("sysfs");
    QTest::addColumn<QString>("devices");

    QTest::newRow("virtual terminals and pseudo-terminals are not serial devices")
        << "tty tty0 tty63 ptmx console"
        << "";
    QTest::newRow("four reserved UART slots, nothing in them") << "ttyS0+0 ttyS1+0 ttyS2+0 ttyS3+0"
                                                               << "";
    QTest::newRow("a PC with one UART and an adapter")
        << "ttyS0+4 ttyS1+0 ttyS2+0 ttyS3+0 ttyUSB0+"
        << "/dev/ttyUSB0 /dev/ttyS0";
    QTest::newRow("a UART slot whose type cannot be read is not counted") << "ttyS0+ ttyS1+16"
                                                                          << "/dev/ttyS1";
    QTest::newRow("only legacy ttyS slots are checked")
        << "ttyAMA0+ ttyACM1+ ttySAC0+ ttyXRUSB0+"
        << "/dev/ttyACM1 /dev/ttyAMA0 /dev/ttySAC0 /dev/ttyXRUSB0";
    QTest::newRow("a device name with a directory") << "ttyGS!0+"
                                                    << "/dev/ttyGS/0";
    QTest::newRow("no tty class at all") << ""
                                         << "";
}

void DeviceOrderTest::devicesOfTheKernel() {
    QFETCH(QString, sysfs);
    QFETCH(QString, devices);
    QTemporaryDir root;
    makeSysfs(root.path(), sysfs);
    QCOMPARE(QtSerialPort::devicesInSysfs(root.path()).join(u' '), devices);
}

// "Com N" without a ports/comN link: the N-th device of the kernel's list.
void DeviceOrderTest::comNumbersWithoutLinks() {
    QTemporaryDir programDir, sysfs;
    makeSysfs(sysfs.path(), "tty0 ttyS0+4 ttyS1+0 ttyS2+0 ttyS3+0 ttyACM0+ ttyUSB1+ ttyUSB0+");
    ProgramDir::setOverride(programDir.path());
    QtSerialPort::setSysfsRoot(sysfs.path());
    QStringList com;
    for (int n = 0; n <= 6; ++n) com << QtSerialPort::resolve(n);
    QtSerialPort::setSysfsRoot(QString());
    ProgramDir::setOverride(QString());
    QCOMPARE(com, (QStringList{"", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS0",
                               "", ""}));
}

QTEST_APPLESS_MAIN(DeviceOrderTest)
#include "tst_device_order.moc"
