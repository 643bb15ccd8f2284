#pragma once
// The picture of the about window: our own top-view drawing of the Pellix module board, to
// scale, with its outline dimensions (37 mm x 21 mm) marked. Drawn by code, so it needs no
// image file and stays sharp at any size the window asks for.
#include <QImage>
#include <QSize>

namespace BoardPicture {
constexpr double LengthMm = 37;
constexpr double WidthMm = 21;
[[nodiscard]] QImage draw(QSize size);
}  // namespace BoardPicture
