/*
 * Builds each report by appending fixed-width fields to a payload in a set order and handing it to
 * Frame::build with the report's type. Physical values are scaled to integers with rounding:
 * tenths for angles, heights, speeds and volts, and ten-thousandths for coordinates. The attitude
 * frames use putSm16be, the GPS, target and status frames use putS16be, and the PID frames use
 * little-endian floats.
 */
#include "report_frames.h"

#include <QtMath>

#include "protocol/fields.h"
#include "protocol/frame.h"

namespace Report {
namespace {
// For example, 12.34 becomes 123.
int tenths(double v) {
    return qRound(v * 10.0);
}
// Rounded in 64 bits before narrowing: 12.34567 degrees becomes 123457.
qint32 tenThousandths(double v) {
    return static_cast<qint32>(qRound64(v * 10000.0));
}
}  // namespace

// Seven 2-byte fields make 14 bytes. The pressure goes out in units of 10 Pa, so 101325 Pa becomes
// 10133, and the solution rate goes out unscaled.
QByteArray imuFrame(const ImuValues& v) {
    QByteArray p;
    Field::putSm16be(p, tenths(v.yaw));
    Field::putSm16be(p, tenths(v.pitch));
    Field::putSm16be(p, tenths(v.roll));
    Field::putSm16be(p, tenths(v.altitude));
    Field::putSm16be(p, tenths(v.temperature));
    Field::putSm16be(p, qRound(v.pressure / 10.0));
    Field::putSm16be(p, v.solutionRate);
    return Frame::build(FrameType::ReportIMU, p);
}

// Nine fields make 18 bytes, in the order acceleration, gyro, magnetometer, with each array in its
// own order.
QByteArray motionFrame(const MotionValues& v) {
    QByteArray p;
    for (const auto* axes : {&v.acc, &v.gyro, &v.mag})
        for (int a : *axes) Field::putSm16be(p, a);
    return Frame::build(FrameType::ReportMotion, p);
}

// The three maxima come first, then the three minima.
QByteArray magRangeFrame(const std::array<int, 3>& max, const std::array<int, 3>& min) {
    QByteArray p;
    for (int a : max) Field::putSm16be(p, a);
    for (int a : min) Field::putSm16be(p, a);
    return Frame::build(FrameType::ReportMagRange, p);
}

QByteArray accExtremeFrame(int value, quint8 selector) {
    QByteArray p;
    Field::putSm16be(p, value);
    Field::putU8(p, selector);
    return Frame::build(FrameType::ReportAccExtreme, p);
}

// Same order as writeConfig reads them: frames, rate code, baud code.
QByteArray configFrame(quint8 frames, quint8 rateCode, quint8 baudCode) {
    QByteArray p;
    Field::putU8(p, frames);
    Field::putU8(p, rateCode);
    Field::putU8(p, baudCode);
    return Frame::build(FrameType::ReportConfig, p);
}

QByteArray configWrittenFrame() {
    return Frame::build(FrameType::ConfigWritten);
}

// Same order in which the WriteOffsets payload is read.
QByteArray offsetsFrame(int yaw, int pitch, int roll) {
    QByteArray p;
    Field::putSm16be(p, yaw);
    Field::putSm16be(p, pitch);
    Field::putSm16be(p, roll);
    return Frame::build(FrameType::ReportOffsets, p);
}

QByteArray offsetsWrittenFrame() {
    return Frame::build(FrameType::OffsetsWritten);
}

// Widths are clamped to 16 bits: -5 goes out as 0 and 70000 as 65535.
QByteArray pwmInFrame(const std::array<int, 6>& widths) {
    QByteArray p;
    for (int w : widths) Field::putU16be(p, qBound(0, w, 0xFFFF));
    return Frame::build(FrameType::ReportPwmIn, p);
}

QByteArray pwmOutFrame(const std::array<int, 8>& widths) {
    QByteArray p;
    for (int w : widths) Field::putU16be(p, qBound(0, w, 0xFFFF));
    return Frame::build(FrameType::ReportPwmOut, p);
}

QByteArray pidTraceFrame(float target, float current, float output) {
    QByteArray p;
    Field::putF32le(p, target);
    Field::putF32le(p, current);
    Field::putF32le(p, output);
    return Frame::build(FrameType::ReportPidTrace, p);
}

// loop counts from 1: loop 1 gives ReportPidFirst and loop 3 gives ReportPidFirst + 2.
QByteArray pidFrame(int loop, float p, float i, float d) {
    QByteArray pl;
    Field::putF32le(pl, p);
    Field::putF32le(pl, i);
    Field::putF32le(pl, d);
    return Frame::build(static_cast<quint8>(FrameType::ReportPidFirst + loop - 1), pl);
}

// The frame is 15 bytes, and the satellite count is clamped to one byte.
QByteArray gpsFrame(const GpsValues& v) {
    QByteArray p;
    Field::putS32be(p, tenThousandths(v.longitude));
    Field::putS32be(p, tenThousandths(v.latitude));
    Field::putS16be(p, tenths(v.height));
    Field::putU8(p, qBound(0, v.satellites, 255));
    Field::putS16be(p, tenths(v.heading));
    Field::putS16be(p, tenths(v.speed));
    return Frame::build(FrameType::ReportGps, p);
}

QByteArray targetFrame(const TargetValues& v) {
    QByteArray p;
    Field::putS32be(p, tenThousandths(v.longitude));
    Field::putS32be(p, tenThousandths(v.latitude));
    Field::putS16be(p, tenths(v.height));
    Field::putS16be(p, tenths(v.distance));
    Field::putS16be(p, tenths(v.xControl));
    Field::putS16be(p, tenths(v.yControl));
    return Frame::build(FrameType::ReportTarget, p);
}

// Mode and error code take one byte each and the other four fields two; voltages are in tenths and
// the counters are unscaled.
QByteArray statusFrame(const StatusValues& v) {
    QByteArray p;
    Field::putU8(p, v.mode);
    Field::putS16be(p, tenths(v.battery));
    Field::putS16be(p, tenths(v.servo));
    Field::putU8(p, v.errorCode);
    Field::putS16be(p, v.i2cErrors);
    Field::putU16be(p, v.uptime);  // a 16-bit counter: wraps after 18 hours
    return Frame::build(FrameType::ReportStatus, p);
}

QByteArray flowFrame(int x, int y) {
    QByteArray p;
    Field::putSm16be(p, x);
    Field::putSm16be(p, y);
    return Frame::build(FrameType::ReportFlow, p);
}

}  // namespace Report
