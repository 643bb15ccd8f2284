#pragma once
// The code page of the CSV logs. Logs are written in GBK, the 8-bit code page of the Chinese
// desktops the programs come from, so a log opens byte for byte like one written there (the
// header's 偏航角 is C6 AB BA BD BD C7). Logs are read in GBK or UTF-8: a log saved again by an
// editor or a spreadsheet is often UTF-8, with or without a byte-order mark.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace LogCodec {

// GBK bytes of a text; a character GBK has no code for is written as '?'.
[[nodiscard]] QByteArray toGbk(const QString& text);
// A line of a log: UTF-8 when its bytes are valid UTF-8, otherwise GBK. Bytes that are no
// character in GBK either become U+FFFD, one per byte, and the rest of the line still reads.
// NUL bytes are characters like any other.
[[nodiscard]] QString decodeLine(QByteArrayView bytes);
// GBK bytes to text, invalid bytes as U+FFFD.
[[nodiscard]] QString fromGbk(QByteArrayView bytes);

}  // namespace LogCodec
