#pragma once
// The six magnetometer extremes the module reports while it calibrates itself, as the
// calibration window holds them: whole raw counts (-32767 ... 32767) in single precision.
// The main window's decoder writes them whether or not the window is open; the window's
// own timer shows them.
#include <QByteArray>

struct MagExtremes {
    float min_hx = 0;
    float min_hy = 0;
    float min_hz = 0;
    float max_hx = 0;
    float max_hy = 0;
    float max_hz = 0;
};

// ReportMagRange (0xA4): X, Y, Z maxima, then X, Y, Z minima, each sign-and-magnitude,
// high byte first. A short payload stores only the fields it holds completely; the others
// keep their values.
void Decode_MagRange(const QByteArray& rxFrame, MagExtremes& out);
