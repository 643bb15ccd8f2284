#pragma once
// Torvik's two sensor resolutions: accelerometer counts per g and gyroscope counts per degree
// per second. The display divides raw counts by them, and a recording names them in its
// second line. They are kept in OSC.ini beside the port choice (readSensorResolutions).
#include <QString>

struct SensorResolutions {
    static constexpr double DefaultAcc = 16384;
    static constexpr double DefaultGyro = 32.8;
    double acc = DefaultAcc;
    double gyro = DefaultGyro;

    // What the display divides by: a value that is not a positive finite number of at least
    // MinUsable (0, a negative, "-1e-300", a text that reads as nothing) gives the default,
    // so that no reading turns into infinity or a number too long for its label.
    static constexpr double MinUsable = 1e-3;
    [[nodiscard]] static bool usable(double v);
    [[nodiscard]] double displayAcc() const { return usable(acc) ? acc : DefaultAcc; }
    [[nodiscard]] double displayGyro() const { return usable(gyro) ? gyro : DefaultGyro; }
};

// From the two texts as stored: both present give their leading decimal numbers; either
// empty gives both defaults.
[[nodiscard]] SensorResolutions sensorResolutions(const QString& gyroText, const QString& accText);
