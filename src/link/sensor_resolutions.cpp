/*
 * Turns the two resolution texts read from the ini file's link section into a SensorResolutions
 * value, keeping its defaults unless both texts are present.
 */
#include "link/sensor_resolutions.h"

#include <cmath>

#include "link/link_ini.h"
#include "platform/profile_file.h"
#include "protocol/number_text.h"

bool SensorResolutions::usable(double v) { return std::isfinite(v) && v >= MinUsable; }

SensorResolutions sensorResolutions(const QString& gyroText, const QString& accText) {
    SensorResolutions r;
    // Either key missing keeps both defaults, never one file value beside one default.
    if (gyroText.isEmpty() || accText.isEmpty()) return r;
    r.gyro = NumberText::leadingNumber(gyroText);
    r.acc = NumberText::leadingNumber(accText);
    return r;
}

SensorResolutions readSensorResolutions() {
    const QString file = LinkIni::file();
    return sensorResolutions(Read_ini(LinkIni::Section, LinkIni::GyroResolutionKey, file),
                             Read_ini(LinkIni::Section, LinkIni::AccResolutionKey, file));
}
