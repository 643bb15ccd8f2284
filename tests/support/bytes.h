#pragma once
// Bytes as the tests write and compare them: hexadecimal text, and RxFrame as the receivers
// keep it (the length byte first, the checksum last; no header, no tail).
#include <QByteArray>
#include <QString>

#include "protocol/frame.h"

namespace TestBytes {

// "A5 5A 04" or "A55A04" -> bytes (spaces are skipped).
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Bytes -> "A5 5A 04", for comparing and for failure messages.
inline QString text(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// What a whole frame on the wire leaves in RxFrame, as a copy of its own, so a read past the
// received bytes also shows under the sanitizers.
inline QByteArray rxFrameOf(const QByteArray& wire) {
    return QByteArray(wire.constData() + 2, wire.size() - 3);
}

// RxFrame of a frame of this type and payload.
inline QByteArray rxFrame(quint8 type, const QByteArray& payload) {
    return rxFrameOf(Frame::build(type, payload));
}

// A frame on the wire around a payload given in hex.
inline QByteArray frame(quint8 type, const char* payloadHex = "") {
    return Frame::build(type, hex(payloadHex));
}

}  // namespace TestBytes
