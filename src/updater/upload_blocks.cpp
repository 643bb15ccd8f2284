/*
 * Builds the upgrade's blocks as bytes and the watchdog's wait for an answer, each from its
 * arguments and the Upload constants alone.
 */
#include "updater/upload_blocks.h"

#include <algorithm>
#include <cstring>

QByteArray uploadBlock0(qint64 imageLength) {
    QByteArray b(Upload::Block0Size, '\0');
    b[0] = char(Upload::Soh);
    b[1] = char(0x00);
    b[2] = char(0xFF);
    b[3] = char((imageLength >> 8) & 0xFF);
    b[4] = char(imageLength & 0xFF);
    return b;
}

QByteArray uploadDataBlock(qint64 packNum, const QByteArray& image, qint64 offset) {
    QByteArray b(Upload::DataBlockSize, char(Upload::Fill));
    const quint8 n = quint8(packNum & 0xFF);
    b[0] = char(Upload::Stx);
    b[1] = char(n);
    b[2] = char(255 - n);
    // With 1500 image bytes at offset 1024, 476 are copied and the rest keeps Fill; at or past the
    // end nothing is copied.
    const qint64 available = std::clamp<qint64>(image.size() - offset, 0, Upload::DataSize);
    if (available > 0) std::memcpy(b.data() + 3, image.constData() + offset, size_t(available));
    b[Upload::DataBlockSize - 2] = 0;
    b[Upload::DataBlockSize - 1] = 0;
    return b;
}

int uploadWatchdogMs(int baud) {
    // A zero or negative baud rate never reaches the division.
    if (baud <= 0 || baud >= Upload::FastBaud) return Upload::AnswerMs;
    const qint64 bitMs = qint64(Upload::DataBlockSize) * 10 * 1000;  // the block's bits × 1000 ms
    return Upload::AnswerMs + int((bitMs + baud - 1) / baud);
}

QByteArray uploadEndMarker() {
    return QByteArray(2, char(Upload::Eot));
}
