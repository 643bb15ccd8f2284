#pragma once
// Vantor's commands to the module, written to the open port without a log line or a lamp
// (the replies say what happened); with the port closed nothing goes out. The calibration
// dialogs shared with Torvik reach the three calibration commands through CalibCommands.
#include <QByteArray>
#include <QtGlobal>

#include "calib/calib_commands.h"

class SerialPort;

class ModuleCommands : public CalibCommands {
public:
    explicit ModuleCommands(SerialPort& port) : m_port(port) {}

    void Send_gyro() override;       // 0xE0 zero the gyroscope offsets
    void Send_hmc() override;        // 0xE1 store the magnetometer calibration
    void Send_high();                // 0xE2 zero the barometric altitude
    void Send_hmc_begin() override;  // 0xE3 start the magnetometer calibration
    void Send_accread();             // 0xE4 finish the accelerometer calibration
    void Send_accinl();              // 0xE6 start the accelerometer calibration
    void Send_readsetting();         // 0xB0 ReadConfig, answered by ReportConfig
    void Read_offset();              // 0xB5 ReadOffsets, answered by ReportOffsets
    void Send_acc_(quint8 acch);     // CaptureAccExtreme, answered by ReportAccExtreme

    // Any frame; false when the port is closed (nothing was written) or refused it.
    bool send(const QByteArray& frame);
    [[nodiscard]] bool portOpen() const;

private:
    SerialPort& m_port;
};
