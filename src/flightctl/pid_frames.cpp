/*
 * Builds the PID frames. Reads, trace selections and servo neutral are bare command codes, while a
 * write carries the three gains as little-endian floats parsed by gainFromText.
 */
#include "flightctl/pid_frames.h"

#include <cmath>
#include <limits>

#include "protocol/fields.h"
#include "protocol/frame.h"
#include "protocol/frame_codes.h"
#include "protocol/number_text.h"

namespace PidFrames {

QByteArray readPid(quint8 loop) {
    // Codes run consecutively from the first: loop 1 sends ReadPidFirst, loop 5 sends ReadPidFirst
    // + 4.
    return CommandFrame(quint8(CommandCode::ReadPidFirst - 1 + loop));
}

QByteArray selectPidTrace(quint8 m) {
    return CommandFrame(quint8(CommandCode::SelectPidTraceFirst - 1 + m));
}

QByteArray servoNeutral() {
    return CommandFrame(CommandCode::ServoNeutral);
}

QByteArray writePid(int loop, float p, float i, float d) {
    // The payload is P, I, D in that order, four bytes each.
    QByteArray payload;
    Field::putF32le(payload, p);
    Field::putF32le(payload, i);
    Field::putF32le(payload, d);
    return Frame::build(quint8(CommandCode::WritePidFirst - 1 + loop), payload);
}

float gainFromText(QStringView text) {
    const double v = NumberText::leadingNumberWithPrefixes(text);
    // Narrowing a double beyond the float range is undefined; the controller's float would
    // hold infinity.
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // Example: text 1e40 gives infinity, and -1e40 gives minus infinity.
    if (v > double(std::numeric_limits<float>::max())) return Inf;
    if (v < -double(std::numeric_limits<float>::max())) return -Inf;
    return float(v);
}

}  // namespace PidFrames
