/*
 * Fills the shared 3-D values and turns them into the overlay's text lines. setAttitude narrows
 * the angles to float and keeps the texts as given. setSensorTexts takes the nine readings in
 * ReportMotion order. overlayLines pairs each label with its value at a fixed top.
 */
#include "graphics/big3d_values.h"

#include "platform/maker.h"

void Big3DValues::setAttitude(double pitch, double roll, double yaw, const QString& pitchText,
                              const QString& rollText, const QString& yawText) {
    Pitch = float(pitch);
    Roll = float(roll);
    Yaw = float(yaw);
    str_pitch = pitchText;
    str_roll = rollText;
    str_yaw = yawText;
}

void Big3DValues::setSensorTexts(const std::array<QString, 9>& t) {
    // The index order is accelerometer, gyroscope, magnetometer, while the overlay below lists the
    // gyroscope first.
    str_Xjiasudu = t[0], str_Yjiasudu = t[1], str_Zjiasudu = t[2];
    str_Xjiaosulv = t[3], str_Yjiaosulv = t[4], str_Zjiaosulv = t[5];
    str_Xcichang = t[6], str_Ycichang = t[7], str_Zcichang = t[8];
}

std::array<OverlayLine, 14> overlayLines(const Big3DValues& v) {
    // Tops step by 20 pixels within a group, with wider gaps between groups.
    return {{
        {20, QStringLiteral("横滚 = ") + v.str_roll},
        {40, QStringLiteral("俯仰 = ") + v.str_pitch},
        {60, QStringLiteral("航向 = ") + v.str_yaw},
        {100, Maker::Credit},
        {120, Maker::WebAddress},
        {300, QStringLiteral("X角速率 = ") + v.str_Xjiaosulv},
        {320, QStringLiteral("Y角速率 = ") + v.str_Yjiaosulv},
        {340, QStringLiteral("Z角速率 = ") + v.str_Zjiaosulv},
        {380, QStringLiteral("X加速度 = ") + v.str_Xjiasudu},
        {400, QStringLiteral("Y加速度 = ") + v.str_Yjiasudu},
        {420, QStringLiteral("Z加速度 = ") + v.str_Zjiasudu},
        {460, QStringLiteral("X磁场 = ") + v.str_Xcichang},
        {480, QStringLiteral("Y磁场 = ") + v.str_Ycichang},
        {500, QStringLiteral("Z磁场 = ") + v.str_Zcichang},
    }};
}
