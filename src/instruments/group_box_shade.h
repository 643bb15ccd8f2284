#pragma once
// The colour the style fills a group box's inside with. A label or instrument inside a group
// box that fills its own background (so that it repaints alone) takes this shade.
#include <QColor>

QColor groupBoxShade();
