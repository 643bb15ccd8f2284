// next_apib_packet on any image: the first input byte picks the marker byte (its low bit) and
// the read position (the next two bytes); the rest is the image. Every answer must match a
// plain byte-by-byte scan written out from the packet rules, and a whole image must be cut
// without overlapping packets or a read position that goes backwards.
#include <cstdlib>

#include "updater/apib_packet.h"

namespace {

bool markerAt(const QByteArray& img, qint64 i, quint8 m) {
    return i >= 0 && i + 3 <= img.size() && quint8(img[i]) == 0xAB && quint8(img[i + 1]) == m &&
           quint8(img[i + 2]) == 0x31;
}

void check(bool ok) {
    if (!ok) std::abort();
}

void compareWithScan(const QByteArray& img, qint64 p, quint8 m) {
    const ApibResult r = next_apib_packet(img, p, m);
    const qint64 L = img.size();
    if (L < 1) {
        check(std::holds_alternative<ApibFailure>(r) &&
              std::get<ApibFailure>(r) == ApibFailure::NotApib);
        return;
    }
    qint64 s = -1;
    for (qint64 i = p; i <= L - 3 && s < 0; ++i)
        if (markerAt(img, i, m)) s = i;
    if (s < 0) {
        check(std::holds_alternative<ApibFailure>(r) &&
              std::get<ApibFailure>(r) == ApibFailure::NoMarker);
        return;
    }
    qint64 e = -1;
    for (qint64 i = s + 20; i <= L - 3 && e < 0; ++i)
        if (markerAt(img, i, m)) e = i;
    check(std::holds_alternative<ApibPacket>(r));
    const ApibPacket& pk = std::get<ApibPacket>(r);
    check(pk.start == s);
    check(pk.end == (e < 0 ? L : e));
    check(pk.bytes == img.mid(s, pk.end - s));
    check(pk.nextPosition == (e < 0 ? L : e - 10));
    check(pk.last == (e < 0 || e - 10 + 300 > L));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const quint8 m = (data[0] & 1) ? 0x79 : 0x7F;
    const qint64 p = (qint64(data[1]) << 8 | data[2]) % 512;
    const QByteArray img(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    compareWithScan(img, p, m);
    // Cut the whole image as the sending timer does.
    qint64 pos = 0, lastEnd = 0;
    for (int n = 0; n < 100000; ++n) {
        const ApibResult r = next_apib_packet(img, pos, m);
        if (!std::holds_alternative<ApibPacket>(r)) break;
        const ApibPacket& pk = std::get<ApibPacket>(r);
        check(pk.start >= lastEnd - 10 && pk.end > pk.start && pk.nextPosition > pos);
        lastEnd = pk.end;
        pos = pk.nextPosition;
        if (pk.last) break;
    }
    return 0;
}
