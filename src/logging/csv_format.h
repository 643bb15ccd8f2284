#pragma once
// The CSV log as the recorder writes it: a header naming the columns of the recorded frame
// type, a line with the sensor resolutions, then one row per frame. Fields are separated by
// commas without quoting, lines end with CR LF, the text is GBK on disk (log_codec.h).
#include <QDateTime>
#include <QString>

#include "telemetry/telemetry_sink.h"

namespace CsvFormat {

// writewath: the frame type chosen for recording.
enum Mode { None = 0, Attitude = 1, Sensors = 2, Both = 3 };

inline const QString LineEnd = QStringLiteral("\r\n");

// Line 1: the column names of the mode (any mode but 1 and 2 records both frames).
[[nodiscard]] QString header(int writewath);
// Line 2: "加速度分辨率: 16384LBS/g,陀螺仪分辨率: 32.8LBS/dps".
[[nodiscard]] QString resolutionLine(double accResolution, double gyroResolution);
// Year-month-day "|" hour:minute:second "." milliseconds without leading zeros:
// 2014-5-3|9:05:07.42 is 42 ms past the second.
[[nodiscard]] QString timeStamp(const QDateTime& t);
// "yaw,pitch,roll,altitude,temperature,pressure": one decimal for the angles, altitude and
// temperature, the pressure in pascals as a plain number.
[[nodiscard]] QString imuFields(const ImuReadings& r);

}  // namespace CsvFormat
