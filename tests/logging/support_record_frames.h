#pragma once
// The frame fields behind row i of log_record_helper's logs, and the row text they make
// (worked out by hand from the field formats: tenths with one decimal, pressure times 10).
#include <QByteArray>
#include <vector>

namespace RecordFrames {

// yaw, pitch, roll, altitude, temperature (tenths), pressure (10 Pa), solution rate.
inline std::vector<int> imu(long i) {
    return {int(i % 3600),
            int(i % 1801) - 900,
            -int(i % 1800),
            500 + int(i % 100),
            251,
            10000 + int(i % 200),
            200};
}
// ax ... mz, raw counts.
inline std::vector<int> motion(long i) {
    const int k = int(i % 30000);
    return {k, -k, 16384, k % 7, -(k % 11), 3, 550, -120, int(i % 1000) - 500};
}

inline QByteArray tenths(int v) {
    const QByteArray sign = v < 0 ? "-" : "";
    const int a = v < 0 ? -v : v;
    return sign + QByteArray::number(a / 10) + '.' + QByteArray::number(a % 10);
}

// The fields of row i before its time stamp.
inline QByteArray rowFields(int mode, long i) {
    QByteArray imuPart, motionPart;
    const std::vector<int> f = imu(i);
    for (int k = 0; k < 5; ++k) imuPart += tenths(f[k]) + ',';
    imuPart += QByteArray::number(f[5] * 10);
    for (int v : motion(i)) motionPart += (motionPart.isEmpty() ? "" : ",") + QByteArray::number(v);
    switch (mode) {
        case 1:
            return imuPart;
        case 2:
            return motionPart;
        default:
            return imuPart + ',' + motionPart;
    }
}

}  // namespace RecordFrames
