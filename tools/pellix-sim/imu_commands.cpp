/*
 * Carries out the four commands shared by the module and the flight controller, and returns
 * handled = false for any other type so the caller can try its own commands. Starting the
 * magnetometer calibration also starts the magRange schedule, and saving it stops the schedule.
 */
#include "imu_commands.h"

#include "report_frames.h"  // Command

namespace ImuCommands {

Outcome run(quint8 type, ImuCore& imu, Schedule& magRange, double nowMs) {
    switch (type) {
        case Command::GyroZero:
            imu.zeroGyro();
            return {true, QStringLiteral("gyroscope zeroed")};
        case Command::AltitudeZero:
            imu.zeroAltitude(nowMs);
            return {true, QStringLiteral("altitude zeroed")};
        case Command::MagStart:
            imu.startMagCalibration(nowMs);
            magRange.start(MagRangeHz, nowMs);
            return {true, QStringLiteral("magnetometer calibration started")};
        case Command::MagSave:
            // A save outside a calibration still counts as handled, but its empty note tells the
            // operator nothing.
            if (!imu.magCalibrating()) return {true, {}};
            imu.saveMagCalibration(nowMs);
            magRange.stop();
            return {true, QStringLiteral("magnetometer calibration saved")};
        default:
            return {};
    }
}

}  // namespace ImuCommands
