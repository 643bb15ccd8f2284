#pragma once
// The frames the simulated devices send, byte for byte as the ground programs decode them,
// and the codes of the frames the programs send to the devices.
#include <QByteArray>
#include <QtGlobal>
#include <array>

#include "protocol/frame_codes.h"

// The codes are the programs' own: one table for both ends of the link.
namespace Command = CommandCode;

namespace Report {

// Angles, altitude and temperature travel in tenths, the pressure in units of 10 Pa.
struct ImuValues {
    double yaw = 0, pitch = 0, roll = 0;  // degrees
    double altitude = 0;                  // metres
    double temperature = 0;               // degrees Celsius
    double pressure = 0;                  // pascal
    int solutionRate = 0;                 // solutions per second
};
[[nodiscard]] QByteArray imuFrame(const ImuValues& v);

struct MotionValues {
    std::array<int, 3> acc{}, gyro{}, mag{};  // raw counts
};
[[nodiscard]] QByteArray motionFrame(const MotionValues& v);

[[nodiscard]] QByteArray magRangeFrame(const std::array<int, 3>& max,
                                       const std::array<int, 3>& min);
[[nodiscard]] QByteArray accExtremeFrame(int value, quint8 selector);
[[nodiscard]] QByteArray configFrame(quint8 frames, quint8 rateCode, quint8 baudCode);
[[nodiscard]] QByteArray configWrittenFrame();
// Offsets in tenths of a degree.
[[nodiscard]] QByteArray offsetsFrame(int yaw, int pitch, int roll);
[[nodiscard]] QByteArray offsetsWrittenFrame();

[[nodiscard]] QByteArray pwmInFrame(const std::array<int, 6>& widths);
[[nodiscard]] QByteArray pwmOutFrame(const std::array<int, 8>& widths);
[[nodiscard]] QByteArray pidTraceFrame(float target, float current, float output);
[[nodiscard]] QByteArray pidFrame(int loop, float p, float i, float d);

struct GpsValues {
    double longitude = 0, latitude = 0;  // degrees
    double height = 0;                   // metres
    int satellites = 0;
    double heading = 0;  // degrees
    double speed = 0;    // m/s
};
[[nodiscard]] QByteArray gpsFrame(const GpsValues& v);

struct TargetValues {
    double longitude = 0, latitude = 0;  // degrees
    double height = 0, distance = 0;     // metres
    double xControl = 0, yControl = 0;   // degrees
};
[[nodiscard]] QByteArray targetFrame(const TargetValues& v);

struct StatusValues {
    int mode = 2;                   // 1 manual, 2 self-levelling, 3 position hold, 4 ESC
    double battery = 0, servo = 0;  // volts
    int errorCode = 0;
    int i2cErrors = 0;
    int uptime = 0;  // seconds
};
[[nodiscard]] QByteArray statusFrame(const StatusValues& v);

[[nodiscard]] QByteArray flowFrame(int x, int y);

}  // namespace Report
