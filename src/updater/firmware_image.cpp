/*
 * Reads the chosen file in 1 MiB chunks and never holds more than RefusedSize bytes. A file whose
 * size is known is refused before reading; a sequential device is refused once that many bytes
 * arrive.
 */
#include "updater/firmware_image.h"

#include <QFile>

namespace FirmwareImage {

File read(const QString& path) {
    File f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        f.error = file.errorString();
        return f;
    }
    // A sequential device reports no usable size, so only the read loop can catch it.
    if (!file.isSequential() && file.size() >= RefusedSize) {
        f.outcome = Outcome::TooLarge;
        return f;
    }
    constexpr qint64 Chunk = 1 << 20;
    QByteArray bytes;
    if (!file.isSequential()) bytes.reserve(file.size());
    while (bytes.size() < RefusedSize) {
        // Each read asks for no more than what remains below RefusedSize, so reaching it exactly
        // is the sign of a file too large.
        const QByteArray part = file.read(std::min<qint64>(Chunk, RefusedSize - bytes.size()));
        if (part.isEmpty()) break;
        bytes.append(part);
    }
    if (bytes.size() >= RefusedSize) {
        f.outcome = Outcome::TooLarge;
        return f;
    }
    // read() ends with an empty part at the end of the file and on an error alike.
    if (file.error() != QFileDevice::NoError) {
        f.error = file.errorString();
        return f;
    }
    f.outcome = Outcome::Accepted;
    f.bytes = std::move(bytes);
    return f;
}

}  // namespace FirmwareImage
