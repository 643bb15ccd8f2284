/*
 * Reads the stored resolution texts as numbers and tests whether a value can be divided by.
 */
#include "protocol/sensor_resolutions.h"

#include <cmath>

#include "protocol/number_text.h"

bool SensorResolutions::usable(double v) {
    return std::isfinite(v) && v >= MinUsable;
}

SensorResolutions sensorResolutions(const QString& gyroText, const QString& accText) {
    SensorResolutions r;
    // Either text empty keeps both defaults.
    if (gyroText.isEmpty() || accText.isEmpty()) return r;
    r.gyro = NumberText::leadingNumber(gyroText);
    r.acc = NumberText::leadingNumber(accText);
    return r;
}
