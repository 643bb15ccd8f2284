#pragma once
// The six accelerometer extremes of a calibration, as the window ACC holds them: whole raw
// counts in single precision, 0 until the module reports them.
#include <QString>
#include <QtGlobal>

struct AccExtremes {
    float axmin = 0, axmax = 0;
    float aymin = 0, aymax = 0;
    float azmin = 0, azmax = 0;

    // Selector 0 X negative, 1 X positive, 2 Y negative, 3 Y positive, 4 Z negative,
    // 5 Z positive; nullptr above 5.
    float* bySelector(int selector);
};

namespace AccCalibration {
constexpr int Selectors = 6;
// The ACC label that shows the extreme of a selector (Label6, Label7, Label9, Label8,
// Label15, Label14); empty above 5.
[[nodiscard]] QString valueLabel(int selector);
// The save's checks in order: every negative extreme at most -500, every positive one at
// least 500. The text of the first that fails, or an empty text when all pass.
[[nodiscard]] QString firstFailure(const AccExtremes& e);
}  // namespace AccCalibration
