// Torvik's start-up read of the two sensor resolutions from OSC.ini: both keys give their
// leading decimal numbers; one key alone gives both defaults, not just the missing one.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "link/startup_link.h"
#include "platform/program_dir.h"

// Table-driven checks of readSensorResolutions against an OSC.ini written into a temporary program
// directory, and of the display getters that fall back when a stored value cannot be divided by.
class TestSensorResolutions : public QObject {
    Q_OBJECT
private slots:
    void startUpRead_data();
    void startUpRead();
    void displayFallsBackOnUnusableValues_data();
    void displayFallsBackOnUnusableValues();
};

// An empty ini column means no file is written at all. 16384 and 32.8 are the defaults. Every row
// with a missing or empty key, or with the keys outside [COM], expects both defaults, so the pair
// is taken or dropped together.
void TestSensorResolutions::startUpRead_data() {
    QTest::addColumn<QByteArray>("ini");  // "" = no file
    QTest::addColumn<double>("acc");
    QTest::addColumn<double>("gyro");

    QTest::newRow("no file") << QByteArray() << 16384.0 << 32.8;
    QTest::newRow("both keys") << QByteArray("[COM]\nGYRO_Resolution=65.5\nACC_Resolution=8192\n")
                               << 8192.0 << 65.5;
    QTest::newRow("leading number") << QByteArray(
                                           "[COM]\nGYRO_Resolution=16.4dps\n"
                                           "ACC_Resolution=8192abc\n")
                                    << 8192.0 << 16.4;
    QTest::newRow("only ACC: both defaults")
        << QByteArray("[COM]\nACC_Resolution=8192\n") << 16384.0 << 32.8;
    QTest::newRow("only GYRO: both defaults")
        << QByteArray("[COM]\nGYRO_Resolution=65.5\n") << 16384.0 << 32.8;
    QTest::newRow("one key empty: both defaults")
        << QByteArray("[COM]\nGYRO_Resolution=\nACC_Resolution=4096\n") << 16384.0 << 32.8;
    QTest::newRow("keys in another section")
        << QByteArray("[SENSOR]\nGYRO_Resolution=65.5\nACC_Resolution=8192\n") << 16384.0 << 32.8;
    // Both present: read as written, even where the display will not divide by it.
    QTest::newRow("text without a number reads 0")
        << QByteArray("[COM]\nGYRO_Resolution=abc\nACC_Resolution=&H2000\n") << 0.0 << 0.0;
}

void TestSensorResolutions::startUpRead() {
    QFETCH(QByteArray, ini);
    QFETCH(double, acc);
    QFETCH(double, gyro);
    // The override points the program directory at the temporary one, so the read finds only the
    // file written here.
    QTemporaryDir dir;
    ProgramDir::setOverride(dir.path());
    if (!ini.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("OSC.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    // The QFile has left its scope and closed by here, so the bytes are on disk when the read
    // opens OSC.ini.
    const SensorResolutions r = readSensorResolutions();
    // The override is cleared before the comparisons because a failing QCOMPARE returns from the
    // slot and would otherwise leave it set for the next row.
    ProgramDir::setOverride(QString());
    QCOMPARE(r.acc, acc);
    QCOMPARE(r.gyro, gyro);
}

// A value is usable only if it is positive, finite and not vanishingly small: 0.001 passes, while
// 1e-300 falls back just as zero, negative and infinite values do.
void TestSensorResolutions::displayFallsBackOnUnusableValues_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("usable");
    QTest::newRow("typical") << 16384.0 << true;
    QTest::newRow("small but usable") << 0.001 << true;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative") << -4096.0 << false;
    QTest::newRow("tiny") << 1e-300 << false;
    QTest::newRow("infinite") << qInf() << false;
}

void TestSensorResolutions::displayFallsBackOnUnusableValues() {
    QFETCH(double, value);
    QFETCH(bool, usable);
    // Both fields get the same value. An unusable one makes displayAcc give 16384 and displayGyro
    // give 32.8, the same defaults the start-up read uses.
    SensorResolutions r;
    r.acc = value;
    r.gyro = value;
    QCOMPARE(r.displayAcc(), usable ? value : 16384.0);
    QCOMPARE(r.displayGyro(), usable ? value : 32.8);
}

QTEST_GUILESS_MAIN(TestSensorResolutions)
#include "tst_sensor_resolutions.moc"
