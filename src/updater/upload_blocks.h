#pragma once
// The blocks of a firmware upgrade (bytes and sizes in protocol/upload_codes.h). The module's
// loader takes the image length from block 0 (16 bits, high byte first) and ignores the check
// bytes, which are 0.
#include <QByteArray>
#include <QtGlobal>

#include "protocol/upload_codes.h"

namespace Upload {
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
