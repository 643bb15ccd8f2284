#pragma once
// What the calibration dialogs ask of the main window that owns them: the module's short
// commands. Torvik's main window logs two lines and lights its TXD lamp for each; Vantor's
// writes the same frames silently. Either sends nothing while its port is closed.
class CalibCommands {
public:
    virtual ~CalibCommands() = default;
    virtual void Send_gyro() = 0;       // 0xE0: take the gyroscope zero offset (Dialog2)
    virtual void Send_hmc() = 0;        // 0xE1: store the magnetometer calibration
    virtual void Send_hmc_begin() = 0;  // 0xE3: start the magnetometer calibration
};
