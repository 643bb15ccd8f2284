#pragma once
// The bytes and block sizes of a firmware upgrade, as the updater sends them and the module's
// loader takes them (pellix-sim's loader too): blocks laid out as XMODEM-1K / YMODEM blocks,
// start byte, block number, its ones' complement, data, two check bytes.
#include <QtGlobal>

namespace Upload {
constexpr quint8 Soh = 0x01;    // 128-byte block: block 0
constexpr quint8 Stx = 0x02;    // 1024-byte data block
constexpr quint8 Eot = 0x04;    // end marker, sent twice
constexpr quint8 Ack = 0x06;    // the loader took the block
constexpr quint8 Nak = 0x15;    // the loader refused the block; the updater ignores it
constexpr quint8 Ready = 0x43;  // 'C': the loader is ready for block 0
constexpr quint8 Sync = 0xAB;   // repeated until the loader answers
// Data past the end of the image: the block protocols' pad byte (CP/M end of file).
constexpr quint8 Fill = 0x1A;
constexpr int Block0Size = 133;
constexpr int DataSize = 1024;
constexpr int DataBlockSize = DataSize + 5;
// Block 0 carries the length in two bytes.
constexpr qint64 MaxUpgradeBytes = 0xFFFF;
}  // namespace Upload
