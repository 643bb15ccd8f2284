#pragma once
// The colour the style fills a group box's inside with. A label or instrument inside a group
// box that fills its own background (so that it repaints alone) takes this shade.
#include <QColor>

QColor groupBoxShade();

class QWidget;

// A label or instrument whose text or value changes many times a second fills its own
// background: a transparent one makes its group box (and every control overlapping it)
// repaint beneath it each time, title layout and all; one that fills its own repaints alone.
// Inside a group box it fills with shade (groupBoxShade(), read once by the caller), which is
// what the box draws there, so the picture is the same.
void fillOwnBackground(QWidget* w, const QColor& shade);
