#pragma once
// The frames Vantor writes to configure the module, besides the six-byte commands: the
// accelerometer capture, the configuration and the angle offsets; and the reading of the
// offset boxes with its range checks. Pure: no port, no widgets.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <array>

namespace ModuleConfig {
// The entries of the three configuration lists, in the order the module numbers them: the
// frames it sends, its frame rate (sent as index + 1) and its interface baud rate.
inline constexpr std::array<const char*, 3> FrameEntries = {"姿态角", "姿态角+传感器", "传感器"};
inline constexpr std::array<const char*, 8> RateEntries = {"200Hz", "120Hz", "100Hz", "80Hz",
                                                           "50Hz",  "20Hz",  "10Hz",  "1Hz"};
inline constexpr std::array<const char*, 8> BaudEntries = {"4800",  "9600",  "14400", "19200",
                                                           "38400", "56000", "57600", "115200"};
}  // namespace ModuleConfig

namespace ModuleFrames {
// CaptureAccExtreme: A5 5A 05 A0 acch (0xA5 + acch) AA; the module answers with the extreme
// of that selector (0 X negative ... 5 Z positive).
[[nodiscard]] QByteArray captureAccExtreme(quint8 acch);
// WriteConfig from the three lists' selected indices; a list without a selection (-1) goes
// out as 0xFF for the frames and the baud rate and 0x00 for the rate (index + 1).
[[nodiscard]] QByteArray writeConfig(int frames, int rate, int baud);
// WriteOffsets: yaw, pitch, roll in tenths of a degree, sign and magnitude, high byte first.
[[nodiscard]] QByteArray writeOffsets(int yaw, int pitch, int roll);
}  // namespace ModuleFrames

namespace ModuleOffsets {
// A box's text in tenths of a degree: its leading number times ten, the fraction cut off
// towards zero ("180.09" gives 1800, "-0.05" gives 0, "abc" gives 0). Values far beyond any
// offset are held at +-1e9 so that they fail the range checks instead of overflowing.
[[nodiscard]] qint64 tenths(QStringView text);

struct Check {
    QStringList messages;  // one line per check that fired, in check order
    bool resetYaw = false, resetPitch = false, resetRoll = false;  // boxes to set to "0"
    [[nodiscard]] bool ok() const { return messages.isEmpty(); }
};
// The six range checks, each independent of the others: yaw and roll within +-1800, pitch
// within +-900 tenths.
[[nodiscard]] Check check(qint64 yaw, qint64 pitch, qint64 roll);
}  // namespace ModuleOffsets
