/*
 * Cuts one packet: finds the marker at or after position, then the next marker at least MinPacket
 * bytes on, which ends the packet. The caller resumes its search at nextPosition.
 */
#include "updater/apib_packet.h"

#include <algorithm>

ApibResult next_apib_packet(const QByteArray& image, qint64 position, quint8 marker) {
    const qint64 length = image.size();
    if (length < 1) return ApibFailure::NotApib;
    const char pattern[3] = {char(0xAB), char(marker), char(0x31)};
    const QByteArrayView needle(pattern, 3);
    // indexOf only matches a marker whose three bytes all lie inside the image.
    const qint64 start = image.indexOf(needle, std::max<qint64>(position, 0));
    if (start < 0) return ApibFailure::NoMarker;

    ApibPacket p;
    p.start = start;
    const qint64 next = start + Apib::MinPacket < length
                            ? image.indexOf(needle, start + Apib::MinPacket)
                            : -1;
    if (next < 0) {
        p.end = length;
        p.nextPosition = length;
        p.last = true;
    } else {
        p.end = next;
        // Next marker at 500: the next search begins at 490; in an image of 700 bytes, 490 + 300 >
        // 700 marks this packet the last.
        p.nextPosition = next - Apib::Rewind;
        p.last = p.nextPosition + Apib::LastTail > length;
    }
    p.bytes = image.mid(p.start, p.end - p.start);
    return p;
}
