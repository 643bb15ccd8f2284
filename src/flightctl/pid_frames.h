#pragma once
// The frames FlyPID sends to the flight controller.
//   ReadPid(n)         A5 5A 04 (D0+n) (D4+n) AA     loop n = 1 ... 5, answered by ReportPid
//   SelectPidTrace(m)  A5 5A 04 (D5+m) (D9+m) AA     m = list entry + 1, every sum modulo 256
//   ServoNeutral       A5 5A 04 F5 F9 AA
//   WritePid(n)        A5 5A 10 (D9+n) P I D sum AA  P, I, D single precision, low byte first
#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

namespace PidFrames {

[[nodiscard]] QByteArray readPid(quint8 loop);
// The selector value is a byte: an empty selection (list entry -1) gives m = 0, whose code
// 0xD5 is the same as ReadPid for the angle-balance loop.
[[nodiscard]] QByteArray selectPidTrace(quint8 m);
[[nodiscard]] QByteArray servoNeutral();
[[nodiscard]] QByteArray writePid(int loop, float p, float i, float d);

// A gain as typed into a text box: its leading number ("2.5abc" is 2.5, "abc" is 0) or a
// hexadecimal or octal integer ("&H10" is 16, "&O17" is 15), in single precision; numbers
// beyond the single range become infinite, as the controller's float would.
[[nodiscard]] float gainFromText(QStringView text);

}  // namespace PidFrames
