#pragma once
// Where playback goes: the main window's labels and instruments by control name, its strip
// chart, the public values of the 3-D model window big3D, the message log, and the steps it
// takes before it starts. The window binds each to its own; a test records them.
#include <QString>
#include <functional>
#include <span>

#include "platform/file_dialogs.h"
#include "telemetry/display_tick.h"

// big3D's attitude values: Yaw, Pitch, Roll with their texts str_yaw, str_pitch, str_roll.
enum class ModelAngle { Yaw, Pitch, Roll };

struct PlaybackHooks {
    std::function<void(const QString&)> showMsg;                  // the window's Show_msg
    std::function<void()> disconnect;                             // the port's disconnect step
    std::function<QString(const FileDialogRequest&)> chooseFile;  // open dialog, "" = cancel
    std::function<void()> showLabel1;                             // the playback-time label

    // Label1, Label3, Label7 ... Label21, Label24 and the caption of iLabelX1.
    std::function<void(const QString& control, const QString& text)> setText;
    // iLedBarX1 (altitude), iThermometerX1 (temperature).
    std::function<void(const QString& control, double value)> setValue;
    // The divisor selected in a decay list: 1 Combo2 (accelerometer), 2 Combo3 (gyroscope),
    // 3 Combo4 (magnetometer). Asked for every field.
    std::function<int(int group)> divisor;
    // One played row's samples for iPlotX1, in the order played: the same road as the
    // points of a display tick, so live and played data share one time axis.
    std::function<void(std::span<const DisplayTick::ChartPoint>)> plot;
    // big3D's public values, written whether or not that window is open. The value is the
    // one to store: for the roll the negated number, as the display tick stores it, while its
    // text is the roll as read.
    std::function<void(ModelAngle angle, float value, const QString& text)> setModelAngle;
    // str_Xjiasudu ... str_Zcichang, by MotionReadings::Axis.
    std::function<void(int axis, const QString& text)> setModelSensorText;
};
