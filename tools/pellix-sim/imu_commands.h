#pragma once
// The commands the module and the flight controller answer alike: zeroing the gyroscope and
// the altitude, and starting and saving the magnetometer calibration, during which the
// device reports the field's range on its magRange schedule.
#include <QString>
#include <QtGlobal>

#include "imu_core.h"
#include "schedule.h"

namespace ImuCommands {
constexpr int MagRangeHz = 10;  // ReportMagRange frames a second while calibrating

struct Outcome {
    bool handled = false;  // false: not one of these commands, the device's own
    QString note;          // what the operator is told; empty: nothing happened
};

[[nodiscard]] Outcome run(quint8 type, ImuCore& imu, Schedule& magRange, double nowMs);
}  // namespace ImuCommands
