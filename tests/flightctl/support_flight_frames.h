/*
 * Builds flight-controller frames for the window tests: each helper packs its payload field by
 * field and wraps it with Frame::build under its type byte. PWM widths go out as big-endian 16-bit
 * values, PID values as little-endian 32-bit floats, flow as sign-and-magnitude 16-bit values, and
 * the fixed reports come from literal hex.
 */
#pragma once
// The flight controller's frames as it sends them, for the window tests.
#include <QByteArray>
#include <initializer_list>

#include "protocol/fields.h"
#include "protocol/frame.h"

namespace FlightFrames {

inline QByteArray frame(quint8 type, const char* hexPayload) {
    return Frame::build(type, QByteArray::fromHex(hexPayload));
}

inline QByteArray pwmIn(std::initializer_list<int> widths) {
    QByteArray p;
    for (int w : widths) Field::putU16be(p, w);
    return Frame::build(0x12, p);
}

inline QByteArray pidTrace(float target, float current, float output) {
    QByteArray p;
    for (float v : {target, current, output}) Field::putF32le(p, v);
    return Frame::build(0x15, p);
}

inline QByteArray pid(quint8 type, float p, float i, float d) {
    QByteArray payload;
    for (float v : {p, i, d}) Field::putF32le(payload, v);
    return Frame::build(type, payload);
}

// 120.0122 E, 30.2741 N, 52.3 m, 9 satellites, heading 181.5, 3.2 m/s.
inline QByteArray gps() {
    return frame(0xA3, "00124FFA00049E95020B0907170020");
}
inline QByteArray target() {
    return frame(0xA5, "00124FFBFFFB616B01F4007DFFF10014");
}
inline QByteArray status() {
    // QByteArray::fromHex skips the space, so the payload is the hex digits alone.
    return frame(0xA6, "02007C0032030007 0E10");
}

inline QByteArray flow(int x, int y) {
    QByteArray p;
    Field::putSm16be(p, x);
    Field::putSm16be(p, y);
    return Frame::build(0x0F, p);
}

}  // namespace FlightFrames
