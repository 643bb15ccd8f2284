#pragma once
// Reading the file the user chose as the image. Its content is carried opaque: only its size
// can refuse it.
#include <QByteArray>
#include <QString>

namespace FirmwareImage {
// A file of this many bytes or more is not an image.
constexpr qint64 RefusedSize = 150100200;

enum class Outcome { Accepted, TooLarge, Unreadable };

struct File {
    Outcome outcome = Outcome::Unreadable;
    QByteArray bytes;  // the whole file when accepted
    QString error;     // why it could not be read
};

// Reads at most RefusedSize bytes, so a device or a pipe chosen by mistake cannot fill the
// memory: a file that yields that many is too large.
[[nodiscard]] File read(const QString& path);
}  // namespace FirmwareImage
