#pragma once
// Number texts of the single-precision values the flight controller sends. A single is shown
// as the number it stands for, its shortest decimal form, not as the longer double it widens
// to: 2.675f is 2.67499995... in binary, and "0.00" of it must read 2.68 like the value the
// pilot typed, not 2.67.
#include <QString>

namespace SingleText {
// General text: shortest decimal form, at most 7 significant digits (120.0122, -3, 0.5).
[[nodiscard]] QString general(float value);
// "0.0", "0.00", "0.000": rounded to `decimals`, at least one digit before the point.
[[nodiscard]] QString fixed(float value, int decimals);
// The double whose shortest decimal form is the single's (2.675f gives 2.675).
[[nodiscard]] double asWritten(float value);
}  // namespace SingleText
