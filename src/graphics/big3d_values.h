#pragma once
// The 3-D window's public values: the angles it turns the model by and the texts it shows.
// They live outside the window, owned by the main window: the display tick and log playback
// write them whether or not the window exists or is shown, and the window reads them on its
// own timer, so an opening draws the newest state at once. Writing never loads or shows it.
#include <QString>
#include <array>

struct Big3DValues {
    float Roll = 0;   // degrees, as the caller stores it (the display tick stores -roll)
    float Pitch = 0;  // degrees
    float Yaw = 0;    // heading, degrees
    // One decimal; roll as the module reports it (not negated).
    QString str_roll, str_pitch, str_yaw;
    // Raw counts, shortest decimal form.
    QString str_Xjiaosulv, str_Yjiaosulv, str_Zjiaosulv;  // gyroscope
    QString str_Xjiasudu, str_Yjiasudu, str_Zjiasudu;     // accelerometer
    QString str_Xcichang, str_Ycichang, str_Zcichang;     // magnetometer

    void setAttitude(double pitch, double roll, double yaw, const QString& pitchText,
                     const QString& rollText, const QString& yawText);
    // Accelerometer X, Y, Z, then gyroscope, then magnetometer: the order of ReportMotion.
    void setSensorTexts(const std::array<QString, 9>& accGyroMag);

    bool operator==(const Big3DValues&) const = default;
};

// One line of the window's text overlay: drawn at left 10 pixels and this top, in cyan.
struct OverlayLine {
    int top;
    QString text;
};
// The fourteen lines, the labels followed directly by the values.
[[nodiscard]] std::array<OverlayLine, 14> overlayLines(const Big3DValues& v);
