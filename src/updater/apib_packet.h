#pragma once
// Cutting an APIB image into packets. A packet starts with the three-byte marker AB m 31
// (m = 0x7F, or 0x79 when the user unpacks special frames) and runs up to the next marker
// that starts at least 20 bytes after its own; a marker closer than that is packet data.
// Nothing else inside the image is interpreted.
#include <QByteArray>
#include <variant>

namespace Apib {
constexpr quint8 MarkerPlain = 0x7F;
constexpr quint8 MarkerSpecial = 0x79;
constexpr qint64 MinPacket = 20;  // a marker closer than this to the packet start is data
constexpr qint64 Rewind = 10;     // the next search starts this far before the next marker
// The packet is the last when fewer than this many bytes follow the new read position.
constexpr qint64 LastTail = 300;
}  // namespace Apib

struct ApibPacket {
    qint64 start = 0;         // index of the packet's marker
    qint64 end = 0;           // index after its last byte
    QByteArray bytes;         // image[start, end)
    qint64 nextPosition = 0;  // where the next search begins
    bool last = false;        // no further packet is cut from this image
};

enum class ApibFailure {
    NotApib,   // an empty image
    NoMarker,  // no marker at or after the read position
};

using ApibResult = std::variant<ApibPacket, ApibFailure>;

// The packet at or after `position`. A packet start with no further marker 20 or more bytes
// on runs to the end of the image and is the last one: its bytes still reach the module.
[[nodiscard]] ApibResult next_apib_packet(const QByteArray& image, qint64 position, quint8 marker);
