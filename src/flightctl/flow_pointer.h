#pragma once
// Every optical-flow report also places the mouse pointer at its motion values, in screen
// pixels. Positions off the screen (negative motion included) are clamped to its edge, so the
// pointer stays where the user can find it. Where the desktop does not let a program move
// the pointer (a Wayland session), nothing happens and everything else goes on as before.
#include <QPoint>
#include <QRect>

namespace FlowPointer {
// The point of `screen` nearest to p.
[[nodiscard]] QPoint clampToScreen(QPoint p, const QRect& screen);
// Places the pointer through the desktop's pointer service.
void place(QPoint p);
}  // namespace FlowPointer
