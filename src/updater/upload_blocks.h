#pragma once
// The blocks of a firmware upgrade, laid out as XMODEM-1K / YMODEM blocks: start byte, block
// number, its ones' complement, data, two check bytes. The module's loader takes the image
// length from block 0 (16 bits, high byte first) and ignores the check bytes, which are 0.
#include <QByteArray>
#include <QtGlobal>

namespace Upload {
constexpr quint8 Soh = 0x01;    // 128-byte block: block 0
constexpr quint8 Stx = 0x02;    // 1024-byte data block
constexpr quint8 Eot = 0x04;    // end marker, sent twice
constexpr quint8 Ack = 0x06;    // the loader took the block
constexpr quint8 Ready = 0x43;  // 'C': the loader is ready for block 0
constexpr quint8 Sync = 0xAB;   // repeated until the loader answers
// Data past the end of the image: the block protocols' pad byte (CP/M end of file).
constexpr quint8 Fill = 0x1A;
constexpr int Block0Size = 133;
constexpr int DataSize = 1024;
constexpr int DataBlockSize = DataSize + 5;
// Block 0 carries the length in two bytes.
constexpr qint64 MaxUpgradeBytes = 0xFFFF;
// The module's answer to a block may take this long after the block is on the wire.
constexpr int AnswerMs = 1000;
// From this baud rate on a data block's time on the wire is left inside AnswerMs.
constexpr int FastBaud = 115200;
}  // namespace Upload

// Block 0 with the image length (only its low 16 bits fit).
[[nodiscard]] QByteArray uploadBlock0(qint64 imageLength);
// Data block number packNum (modulo 256) with the 1024 image bytes from offset, filled past
// the end of the image.
[[nodiscard]] QByteArray uploadDataBlock(qint64 packNum, const QByteArray& image, qint64 offset);
// How long the watchdog waits for the answer to a block: AnswerMs, plus below FastBaud the
// time a data block takes on the wire (ten bits a byte, whole ms rounded up), since the
// answer can only come after the module has the whole block. At 9600 baud a block needs
// 1072 ms, more than the answer time alone.
[[nodiscard]] int uploadWatchdogMs(int baud);
// 04 04, written in one piece.
[[nodiscard]] QByteArray uploadEndMarker();
