#pragma once
// The CSV log as the recorder writes it: a header naming the columns of the recorded frame
// type, a line with the sensor resolutions, then one row per frame. Fields are separated by
// commas without quoting, lines end with CR LF, the text is GBK on disk (log_codec.h).
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

#include "telemetry/telemetry_sink.h"

namespace CsvFormat {

// writewath: the frame type chosen for recording.
enum Mode { None = 0, Attitude = 1, Sensors = 2, Both = 3 };

inline const QString LineEnd = QStringLiteral("\r\n");

// The save and open dialogs' filter.
inline const QString DialogFilter =
    QStringLiteral("Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");

// The motion part of a combined row before this recording's first ReportMotion: nine empty
// fields, so no reading is invented (zeros would look measured).
inline const QString NoMotion = QStringLiteral(",,,,,,,,");

// Line 1: the column names of the mode (any mode but 1 and 2 records both frames).
[[nodiscard]] QString header(int writewath);
// Line 2: "加速度分辨率: 16384LBS/g,陀螺仪分辨率: 32.8LBS/dps".
[[nodiscard]] QString resolutionLine(double accResolution, double gyroResolution);
// Year-month-day "|" hour:minute:second "." milliseconds in three digits:
// 2014-5-3|9:05:07.042 is 42 ms past the second, so the stamps also read as decimal seconds.
[[nodiscard]] QString timeStamp(const QDateTime& t);
// A row's time stamp as milliseconds since 1970-01-01 of the date and time written in it,
// taken as they stand (the log names no time zone; two stamps differ by what the recording
// clock showed). The digits after the point count milliseconds: logs written before the
// padding have "07.42" for 42 ms, which reads as "07.042" does. nullopt for anything else.
[[nodiscard]] std::optional<qint64> stampMsecs(QStringView stamp);
// "yaw,pitch,roll,altitude,temperature,pressure": one decimal for the angles, altitude and
// temperature, the pressure in pascals as a plain number.
[[nodiscard]] QString imuFields(const ImuReadings& r);

}  // namespace CsvFormat
