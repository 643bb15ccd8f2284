/*
 * Turns the values the frame decoders left in TelemetryState into what one display tick shows.
 * takeAttitude and takeSensors each run only when their update flag is set, clear it and build one
 * update from the newest values. takeFrameRate reads the IMU frame count and resets it. Only the
 * chart points are divided by a decay list's divisor; texts, labels and 3-D values use the
 * undivided values.
 */
#include "telemetry/display_tick.h"

#include "protocol/number_text.h"

namespace DisplayTick {

int divisor(int listIndex) {
    // Index -1 (typed text, no entry selected) or an index past the list gives 1, so the values
    // plot undivided; index 3 ("1/10") gives 10.
    if (listIndex < 0 || listIndex >= int(DecayDivisor.size())) return 1;
    return DecayDivisor[listIndex];
}

std::optional<AttitudeUpdate> takeAttitude(TelemetryState& s, int combo1Index) {
    if (!s.ImuUpdated) return std::nullopt;
    s.ImuUpdated = false;
    // Only the chart points are divided: roll 45.0 under "1/10" plots 4.5 on channel 1, while
    // Label21 still reads "横滚:45.0".
    const double d = divisor(combo1Index);
    AttitudeUpdate u{
        .bank = NumberText::plainNumber(-s.Roll),
        .pitch = NumberText::plainNumber(s.Pitch),
        .yaw = s.Yaw,
        .points = {{{1, s.Roll / d}, {2, s.Pitch / d}, {0, s.Yaw / d}}},
        .Label19 = QStringLiteral("航向:") + NumberText::oneDecimal(s.Yaw),
        .Label20 = QStringLiteral("俯仰:") + NumberText::oneDecimal(s.Pitch),
        .Label21 = QStringLiteral("横滚:") + NumberText::oneDecimal(s.Roll),
        .Pitch3D = s.Pitch,
        .Roll3D = -s.Roll,
        .Yaw3D = s.Yaw,
        .str_pitch = NumberText::oneDecimal(s.Pitch),
        .str_roll = NumberText::oneDecimal(s.Roll),
        .str_yaw = NumberText::oneDecimal(s.Yaw),
    };
    return u;
}

std::optional<SensorUpdate> takeSensors(TelemetryState& s, int combo2Index, int combo3Index,
                                        int combo4Index, double accResolution,
                                        double gyroResolution) {
    if (!s.MotionUpdated) return std::nullopt;
    s.MotionUpdated = false;
    const double raw[9] = {s.AccX,  s.AccY, s.AccZ, s.GyroX, s.GyroY,
                           s.GyroZ, s.MagX, s.MagY, s.MagZ};
    const int div[3] = {divisor(combo2Index), divisor(combo3Index), divisor(combo4Index)};
    SensorUpdate u;
    for (int i = 0; i < 9; ++i) {
        // i / 3 picks the list: accelerations (0-2) use Combo2, rates (3-5) Combo3, magnetometer
        // (6-8) Combo4; GyroY (i = 4) goes to channel 7, divided by Combo3's divisor.
        u.points[i] = {3 + i, raw[i] / div[i / 3]};
        u.texts3D[i] = NumberText::plainNumber(raw[i]);
    }
    for (int i = 0; i < 6; ++i) {
        // Only acceleration and rate get a label, converted by the resolution: a raw 8192 at an
        // acceleration resolution of 8192 reads "1.000 g"; the magnetometer has no label here.
        const double v = raw[i] / (i < 3 ? accResolution : gyroResolution);
        u.labels[i] = sensorLabel(i, NumberText::threeDecimals(v));
    }
    return u;
}

QString sensorLabel(int axis, const QString& number) {
    // axis must lie in 0 to 5, since it indexes prefix directly.
    static const char* const prefix[6] = {"AX: ", "AY: ", "AZ: ", "GX: ", "GY: ", "GZ: "};
    return QLatin1String(prefix[axis]) + number +
           (axis < 3 ? QLatin1String(" g") : QLatin1String(" dps"));
}

QString takeFrameRate(TelemetryState& s) {
    const QString text = QString::number(s.ImuFrameCount) + QStringLiteral(" 帧每秒");
    // Reset after reading, so each one-second text counts only the frames of that second.
    s.ImuFrameCount = 0;
    return text;
}

}  // namespace DisplayTick
