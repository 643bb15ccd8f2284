// The rules every SerialPort keeps (settings strings, refused numbers and settings, receive
// threshold), shown on FakeSerialPort, and what the fake lets a window test do to a port.
#include <QSignalSpy>
#include <QTest>

#include "platform/fake_serial_port.h"

// Each slot builds its own FakeSerialPort, so nothing carries between tests; the fake's own calls
// (push, unplug, setOpenResult, setWriteFails) stand in for what a device would do.
class SerialPortTest : public QObject {
    Q_OBJECT
private slots:
    void parseSettings_data();
    void parseSettings();
    void portNumberRefusedWhileOpenOrBelowOne();
    void settingsRefusedWhenInvalidAppliedWhenOpen();
    void eventsOnlyWhileThresholdAboveZero();
    void refusedOpen();
    void unplugClosesAndReportsOnce();
    void writesAndWriteFailure();
};

// An empty stored value marks a refused row, which works because the empty settings string is
// itself refused; accepted rows show that odd baud rates, capital N and 1.5 stop bits are allowed.
void SerialPortTest::parseSettings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // "" = refused; else the text exactly as given

    QTest::newRow("default") << "115200,n,8,1"
                             << "115200,n,8,1";
    QTest::newRow("dialog choice") << "9600,n,7,2"
                                   << "9600,n,7,2";
    QTest::newRow("one and a half stop bits") << "600,n,5,1.5"
                                              << "600,n,5,1.5";
    QTest::newRow("odd baud rate") << "56000,n,8,1"
                                   << "56000,n,8,1";
    QTest::newRow("capital N") << "4800,N,6,1"
                               << "4800,N,6,1";
    QTest::newRow("baud missing (no list entry)") << ",n,8,1"
                                                  << "";
    QTest::newRow("data bits missing") << "9600,n,,1"
                                       << "";
    QTest::newRow("stop bits missing") << "9600,n,8,"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("too few parts") << "9600,n,8"
                                   << "";
    QTest::newRow("too many parts") << "9600,n,8,1,x"
                                    << "";
    // Only n or N parity passes these rows; e and o are refused.
    QTest::newRow("even parity") << "9600,e,8,1"
                                 << "";
    QTest::newRow("odd parity") << "9600,o,8,1"
                                << "";
    // The accepted rows use 5 to 8 data bits; 4 and 9 are refused.
    QTest::newRow("4 data bits") << "9600,n,4,1"
                                 << "";
    QTest::newRow("9 data bits") << "9600,n,9,1"
                                 << "";
    // Stop bits are matched as text: 1, 1.5 and 2 pass, but 1.0 fails even though it equals 1.
    QTest::newRow("3 stop bits") << "9600,n,8,3"
                                 << "";
    QTest::newRow("stop 1.0") << "9600,n,8,1.0"
                              << "";
    // The baud field must be plain unsigned decimal digits that fit an int, with no leading zero
    // and not 0.
    QTest::newRow("baud 0") << "0,n,8,1"
                            << "";
    QTest::newRow("negative baud") << "-9600,n,8,1"
                                   << "";
    QTest::newRow("signed baud") << "+9600,n,8,1"
                                 << "";
    QTest::newRow("leading zero") << "09600,n,8,1"
                                  << "";
    QTest::newRow("fractional baud") << "9600.5,n,8,1"
                                     << "";
    QTest::newRow("baud with letters") << "9600abc,n,8,1"
                                       << "";
    QTest::newRow("baud beyond int") << "99999999999,n,8,1"
                                     << "";
    // No blank is trimmed anywhere and only commas separate fields, so any stray space or
    // semicolon refuses the whole string.
    QTest::newRow("blank after comma") << "9600, n,8,1"
                                       << "";
    QTest::newRow("trailing blank") << "9600,n,8,1 "
                                    << "";
    QTest::newRow("leading blank") << " 9600,n,8,1"
                                   << "";
    QTest::newRow("semicolons") << "9600;n;8;1"
                                << "";
}

void SerialPortTest::parseSettings() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    const auto parsed = LinkSettings::parse(text);
    QCOMPARE(parsed.has_value(), !stored.isEmpty());
    // Baud and data bits are checked as ints from fields 0 and 2, while stop bits stay text so 1.5
    // survives; the parity field is not checked here.
    if (parsed) {  // the line settings the adapter applies
        const QStringList parts = text.split(u',');
        QCOMPARE(parsed->baud, parts[0].toInt());
        QCOMPARE(parsed->dataBits, parts[2].toInt());
        QCOMPARE(parsed->stopBits, parts[3]);
    }

    FakeSerialPort port;
    // The port starts from a value that is not the default, so a refused string visibly leaves
    // 1200,n,8,2 in place.
    QVERIFY(port.setSettings(QStringLiteral("1200,n,8,2")));
    QCOMPARE(port.setSettings(text), !stored.isEmpty());
    // An accepted string is stored exactly as given; for example 4800,N,6,1 keeps its capital N.
    QCOMPARE(port.settings(), stored.isEmpty() ? QStringLiteral("1200,n,8,2") : stored);
}

// The port number starts at 1 and values below 1 are refused. Any change is refused while the port
// is open, even to a valid number. A refusal keeps the old number, and after close() changes are
// accepted again.
void SerialPortTest::portNumberRefusedWhileOpenOrBelowOne() {
    FakeSerialPort port;
    QCOMPARE(port.portNumber(), 1);
    QVERIFY(port.setPortNumber(7));
    QVERIFY(!port.setPortNumber(0));
    QVERIFY(!port.setPortNumber(-3));
    QCOMPARE(port.portNumber(), 7);
    QVERIFY(port.open());
    QVERIFY(!port.setPortNumber(3));
    QCOMPARE(port.portNumber(), 7);
    port.close();
    QVERIFY(port.setPortNumber(3));
    QCOMPARE(port.portNumber(), 3);
}

// settings() holds the stored text, and appliedSettings() holds what reached the device. Opening
// applies the stored text; while open, each accepted setSettings applies at once, and a refused
// one changes neither value.
void SerialPortTest::settingsRefusedWhenInvalidAppliedWhenOpen() {
    FakeSerialPort port;
    QCOMPARE(port.settings(), QStringLiteral("115200,n,8,1"));
    QVERIFY(port.setSettings(QStringLiteral("9600,n,8,1")));
    QCOMPARE(port.appliedSettings(), QString());  // closed: nothing reaches the device
    QVERIFY(port.open());
    QCOMPARE(port.appliedSettings(), QStringLiteral("9600,n,8,1"));
    QVERIFY(port.setSettings(QStringLiteral("38400,n,7,2")));
    QCOMPARE(port.appliedSettings(), QStringLiteral("38400,n,7,2"));
    QVERIFY(!port.setSettings(QStringLiteral(",n,8,1")));
    QCOMPARE(port.settings(), QStringLiteral("38400,n,7,2"));
    QCOMPARE(port.appliedSettings(), QStringLiteral("38400,n,7,2"));
}

// The receive handler sets the threshold to 0 while it runs; bytes arriving then wait in the
// buffer and come with the next read.
void SerialPortTest::eventsOnlyWhileThresholdAboveZero() {
    FakeSerialPort port;
    QSignalSpy events(&port, &SerialPort::receiveEvent);
    port.push("\x01");  // closed: the device cannot deliver
    QCOMPARE(events.count(), 0);
    QVERIFY(port.open());
    // A byte pushed while closed is dropped for good, not kept until open.
    QCOMPARE(port.readAll(), QByteArray());

    // At threshold 0 the bytes are buffered and the overflow is silent, and neither is replayed
    // later. The two events counted come only from the push and overflow made at threshold 1, and
    // each event carries its kind as the first argument.
    port.setReceiveThreshold(0);
    port.push("\xA5\x5A");
    port.raiseOverflow();
    QCOMPARE(events.count(), 0);
    port.setReceiveThreshold(1);
    port.push("\x04");
    port.raiseOverflow();
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(0).at(0).toInt(), SerialPort::EventReceive);
    QCOMPARE(events.at(1).at(0).toInt(), SerialPort::EventOverflow);
    // The bytes held back at threshold 0 are read together with the later byte, and one readAll
    // empties the buffer.
    QCOMPARE(port.readAll(), QByteArray("\xA5\x5A\x04"));
    QCOMPARE(port.readAll(), QByteArray());

    // clearInput discards bytes that are waiting, and the fake counts its calls.
    port.push("\x05");
    port.clearInput();
    QCOMPARE(port.clearInputCount(), 1);
    QCOMPARE(port.readAll(), QByteArray());
}

void SerialPortTest::refusedOpen() {
    FakeSerialPort port;
    // open() fails while the open result is false, leaving the port closed and writes returning
    // -1; openCount counts the refused attempt too, giving 2.
    port.setOpenResult(false);
    QVERIFY(!port.open());
    QVERIFY(!port.isOpen());
    QCOMPARE(port.write("\x01"), qint64(-1));
    port.setOpenResult(true);
    QVERIFY(port.open());
    QCOMPARE(port.openCount(), 2);
}

// unplug closes the port before deviceLost is emitted, so a handler sees it closed. It passes the
// reason text, drops buffered bytes, and a second unplug on the closed port emits nothing. The
// port can then be opened again.
void SerialPortTest::unplugClosesAndReportsOnce() {
    FakeSerialPort port;
    QSignalSpy lost(&port, &SerialPort::deviceLost);
    QVERIFY(port.open());
    // Threshold 0 keeps the pushed bytes in the buffer without events, so the empty readAll shows
    // that unplug discarded them.
    port.setReceiveThreshold(0);
    port.push("\x01\x02");
    bool openWhenReported = true;
    connect(&port, &SerialPort::deviceLost, [&] { openWhenReported = port.isOpen(); });
    port.unplug(QStringLiteral("cable pulled"));
    port.unplug();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).toString(), QStringLiteral("cable pulled"));
    QVERIFY(!openWhenReported);
    QCOMPARE(port.readAll(), QByteArray());
    QVERIFY(port.open());  // plugged in again
}

void SerialPortTest::writesAndWriteFailure() {
    FakeSerialPort port;
    QCOMPARE(port.write("\xA5"), qint64(-1));  // closed
    QVERIFY(port.open());
    // write returns the byte count, or -1 when closed or failing.
    QCOMPARE(port.write(QByteArray("\xA5\x5A\x04\x01\x05\xAA", 6)), qint64(6));
    port.setWriteFails(true);
    QCOMPARE(port.write("\x10"), qint64(-1));
    port.setWriteFails(false);
    QCOMPARE(port.write("\x11"), qint64(1));
    // A failed write records nothing, so 0x10 is absent; takeWritten returns every recorded byte
    // and empties the record, as written() then shows.
    QCOMPARE(port.takeWritten(), QByteArray("\xA5\x5A\x04\x01\x05\xAA\x11", 7));
    QCOMPARE(port.written(), QByteArray());
}

QTEST_GUILESS_MAIN(SerialPortTest)
#include "tst_serial_port.moc"
