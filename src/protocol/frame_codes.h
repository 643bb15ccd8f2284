#pragma once
// Every frame type and command code that crosses the link, in one place for both programs,
// the device simulator and the tests. A frame's type byte is RxFrame[1]; a command is the
// type byte of a CommandFrame (or of a longer frame with a payload).
#include <QtGlobal>

namespace FrameType {
// Device to host. The module and the flight controller share the A1/A2 telemetry.
constexpr quint8 ReportFlow = 0x0F;      // optical-flow motion
constexpr quint8 ReportPwmIn = 0x12;     // receiver input pulse widths
constexpr quint8 ReportPwmOut = 0x13;    // PWM output pulse widths
constexpr quint8 ReportPidTrace = 0x15;  // target, current value, output of the traced loop
constexpr quint8 ReportIMU = 0xA1;       // attitude, altitude, temperature, pressure, rate
constexpr quint8 ReportMotion = 0xA2;    // raw accelerometer, gyroscope, magnetometer
constexpr quint8 ReportGps = 0xA3;
constexpr quint8 ReportMagRange = 0xA4;  // magnetometer calibration extremes
// 0xA5 is two frames: the flight controller's position-hold target (Torvik) and the module's
// accelerometer extreme (Vantor). Each program registers only its own.
constexpr quint8 ReportTarget = 0xA5;
constexpr quint8 ReportAccExtreme = 0xA5;
constexpr quint8 ReportStatus = 0xA6;
constexpr quint8 ReportConfig = 0xB1;    // answer to ReadConfig
constexpr quint8 ConfigWritten = 0xB3;   // answer to WriteConfig
constexpr quint8 ReportOffsets = 0xB5;   // answer to ReadOffsets
constexpr quint8 OffsetsWritten = 0xB6;  // answer to WriteOffsets
// ReportPid: one type per PID loop, loops 1 to 5.
constexpr quint8 ReportPidFirst = 0xD1;
constexpr quint8 ReportPidLast = 0xD5;
}  // namespace FrameType

namespace CommandCode {
// Host to device.
constexpr quint8 Loader = 0x11;             // restart the module into its firmware loader
constexpr quint8 CaptureAccExtreme = 0xA0;  // a frame with a one-byte axis selector
constexpr quint8 ReadConfig = 0xB0;
constexpr quint8 WriteConfig = 0xB3;   // a frame with the configuration payload
constexpr quint8 ReadOffsets = 0xB5;
constexpr quint8 WriteOffsets = 0xB6;  // a frame with the three offsets
constexpr quint8 ReadPidFirst = 0xD1;         // loops 1 to 5: 0xD1 to 0xD5
constexpr quint8 SelectPidTraceFirst = 0xD6;  // loops 1 to 4: 0xD6 to 0xD9
constexpr quint8 WritePidFirst = 0xDA;        // loops 1 to 5: 0xDA to 0xDE, with P, I, D
constexpr quint8 GyroZero = 0xE0;       // Send_gyro
constexpr quint8 MagSave = 0xE1;        // Send_hmc
constexpr quint8 AltitudeZero = 0xE2;   // Send_high
constexpr quint8 MagStart = 0xE3;       // Send_hmc_begin
constexpr quint8 AccFinish = 0xE4;      // Send_accread
constexpr quint8 AccStart = 0xE6;       // Send_accinl
constexpr quint8 ServoNeutral = 0xF5;   // servo_mid
}  // namespace CommandCode
