/*
 * Builds the module's configuration frames from plain integers through Frame::build. Also turns
 * the offset boxes' text into tenths of a degree, with the range checks that decide whether
 * writeOffsets may be sent. Nothing here touches a port or a widget.
 */
#include "moduletool/module_frames.h"

#include <cmath>

#include "protocol/fields.h"
#include "protocol/frame.h"
#include "protocol/frame_codes.h"
#include "protocol/number_text.h"

namespace ModuleFrames {

QByteArray captureAccExtreme(quint8 acch) {
    return Frame::build(CommandCode::CaptureAccExtreme, QByteArray(1, char(acch)));
}

QByteArray writeConfig(int frames, int rate, int baud) {
    QByteArray payload;
    // -1 (no selection) goes out as its low byte, as the index + 1 of the rate gives 0x00.
    Field::putU8(payload, frames);
    // The rate goes out as index + 1, so 200Hz at index 0 is sent as 0x01 and 1Hz at index 7 as
    // 0x08.
    Field::putU8(payload, rate + 1);
    Field::putU8(payload, baud);
    return Frame::build(CommandCode::WriteConfig, payload);
}

QByteArray writeOffsets(int yaw, int pitch, int roll) {
    QByteArray payload;
    Field::putSm16be(payload, yaw);
    Field::putSm16be(payload, pitch);
    Field::putSm16be(payload, roll);
    return Frame::build(CommandCode::WriteOffsets, payload);
}

}  // namespace ModuleFrames

namespace ModuleOffsets {

qint64 tenths(QStringView text) {
    constexpr double Limit = 1e9;
    // Multiplying before truncating keeps one decimal: "12.34" gives 123.4, cut to 123.
    const double t = NumberText::leadingNumber(text) * 10;
    return static_cast<qint64>(std::trunc(qBound(-Limit, t, Limit)));
}

Check check(qint64 yaw, qint64 pitch, qint64 roll) {
    Check c;
    // fire appends the message and marks the box. At most one of a box's two checks can fire,
    // since a value cannot be above the upper bound and below the lower one at once.
    auto fire = [&c](const char* message, bool& reset) {
        c.messages << QString::fromUtf8(message);
        reset = true;
    };
    if (yaw > 1800) fire("Yaw 最大偏置不应大于180度，请重新输入", c.resetYaw);
    if (yaw < -1800) fire("Yaw 最大偏置不应小于-180度，请重新输入", c.resetYaw);
    if (pitch > 900) fire("Pitch 最大偏置不应大于90度，请重新输入", c.resetPitch);
    if (pitch < -900) fire("Pitch 最大偏置不应小于-90度，请重新输入", c.resetPitch);
    if (roll > 1800) fire("Roll 最大偏置不应大于180度，请重新输入", c.resetRoll);
    if (roll < -1800) fire("Roll 最大偏置不应小于-180度，请重新输入", c.resetRoll);
    return c;
}

}  // namespace ModuleOffsets
