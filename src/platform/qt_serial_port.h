#pragma once
// SerialPort on QSerialPort. "Com N" resolves to <program dir>/ports/comN when that exists
// (a link to any device or pseudo-terminal), otherwise to the N-th serial device in the order
// ttyUSB*, ttyACM*, then the others, each in natural order. A link whose device is gone still
// pins the number: opening it fails rather than opening some other device.
// The serial devices are the kernel's (sysfs class/tty entries with a device behind them). A
// legacy ttyS entry exists for every UART slot the 8250 driver reserves, usually four on a PC
// with one UART or none; it counts only when the kernel found a UART there (type not 0), so
// "Com 1" is not spent on a connector with nothing behind it.
// When the device vanishes the port is closed at once and deviceLost follows from the event
// loop, never from inside a call of this class.
#include <QStringList>

#include "platform/serial_port.h"

class QSerialPort;

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    // Bytes waiting beyond this raise event 1008 and the buffers are emptied.
    static constexpr qint64 DefaultReceiveLimit = 1 << 20;
    // A stream's receive events come at least this far apart: after an event that followed the
    // previous one sooner, the port is not watched for this long, and what arrived meanwhile
    // comes as one event. At hundreds of frames a second that is one wake-up for several
    // frames instead of one for each; a reply that follows a quiet spell comes at once.
    static constexpr int StreamBatchMs = 20;
    // describe() of a port number that stands for no device.
    static inline const QString NotPresent = QStringLiteral("不存在");

    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void clearInput() override;
    void clearOutput() override;
    // "ports/com1 → /dev/pts/3", "/dev/ttyUSB0 (FT232R USB UART)", or NotPresent; a link
    // whose device is gone ends in NotPresent.
    QString describe(int portNumber) const override;

    void setReceiveLimit(qint64 bytes) { m_receiveLimit = bytes; }

    // The device path "Com N" stands for, or "" when there is none.
    static QString resolve(int portNumber);
    // Serial devices of this machine in "Com N" order (without the ports/ links).
    static QStringList systemDevices();
    // The same for the sysfs tree at sysfsRoot ("/sys" on a running system): /dev paths.
    static QStringList devicesInSysfs(const QString& sysfsRoot);
    // Where systemDevices() looks; a test points it at a tree of its own. "" restores /sys.
    static void setSysfsRoot(const QString& dir);
    // Device names or paths in "Com N" order: ttyUSB*, then ttyACM*, then the others, each in
    // natural order (ttyUSB2 before ttyUSB10); only the file name counts.
    static QStringList orderDevices(QStringList devices);

protected:
    void applySettings() override;

private:
    void onReadyRead();
    void holdOffReading();
    void onError(int error);
    QSerialPort* m_port;  // a child: a test may watch its signals
    qint64 m_receiveLimit = DefaultReceiveLimit;
    bool m_closing = false;    // errors raised by our own close() are not a lost device
    qint64 m_lastReceive = 0;  // ms on RealTime::now() of the last receive event
    class QTimer* m_resume;    // watches the port again after a hold-off
};
