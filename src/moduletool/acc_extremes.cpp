#include "moduletool/acc_extremes.h"

float* AccExtremes::bySelector(int selector) {
    float* const fields[AccCalibration::Selectors] = {&axmin, &axmax, &aymin,
                                                      &aymax, &azmin, &azmax};
    return selector >= 0 && selector < AccCalibration::Selectors ? fields[selector] : nullptr;
}

namespace AccCalibration {

QString valueLabel(int selector) {
    static const char* const labels[Selectors] = {"Label6", "Label7",  "Label9",
                                                  "Label8", "Label15", "Label14"};
    return selector >= 0 && selector < Selectors ? QString::fromLatin1(labels[selector])
                                                 : QString();
}

QString firstFailure(const AccExtremes& e) {
    // A module held still along an axis reads about 16384 counts there; anything under 500
    // means the capture was taken in the wrong position or never arrived.
    constexpr float Least = 500;
    if (e.axmin > -Least) return QStringLiteral("错误的标定值 X轴 负最小值");
    if (e.axmax < Least) return QStringLiteral("错误的标定值 X轴 正最大值");
    if (e.aymin > -Least) return QStringLiteral("错误的标定值 Y轴 负最小值");
    if (e.aymax < Least) return QStringLiteral("错误的标定值 Y轴 正最大值");
    if (e.azmin > -Least) return QStringLiteral("错误的标定值 Z轴 负最小值");
    if (e.azmax < Least) return QStringLiteral("错误的标定值 Z轴 正最大值");
    return {};
}

}  // namespace AccCalibration
