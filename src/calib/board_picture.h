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
// The small picture of the main windows (Image1): the board from above, green with the
// sensor chip, the connector pins along one edge and a hole in each corner, in a square of
// `side` pixels on a transparent ground.
[[nodiscard]] QImage badge(int side);
}  // namespace BoardPicture
