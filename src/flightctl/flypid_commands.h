#pragma once
// What FlyPID sends: reads, trace selections, writes of the PID loops and the servo-neutral
// command. Every frame goes out through the main window's port, only while it is open, and
// lights the main window's TXD lamp (Send_LedON). No window is needed to send, so a command
// never loads FlyPID.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

class SerialPort;

// The main window's side of the link, as the flight-controller windows use it.
struct FlightLink {
    SerialPort* port = nullptr;
    std::function<void(const QString&)> showMsg;  // OSC's Show_msg
    std::function<void()> sendLedOn;              // OSC's Send_LedON (TXD lamp)
};

class FlyPidCommands {
public:
    explicit FlyPidCommands(FlightLink link) : m_link(std::move(link)) {}

    void Send_readPID(quint8 n);  // ReadPid for loop n
    void Send_seePID(quint8 m);   // SelectPidTrace with selector value m
    void servo_mid();             // ServoNeutral, logged in two lines
    // WritePid for loop n (1 ... 5) from the texts of its P, I and D boxes.
    void writePid(int loop, QStringView p, QStringView i, QStringView d);

    // Logged when the port took the frame only in part or not at all, so that a command that
    // never left is not taken for one that did.
    static constexpr const char* WriteFailedLine = "命令发送失败: 串口写入出错";

private:
    // False when the port is closed (nothing sent, nothing logged).
    bool send(const QByteArray& frame, const char* sentLine = nullptr,
              const char* hexLine = nullptr);

    FlightLink m_link;
};
