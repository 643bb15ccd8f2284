#pragma once
// A secondary window is shown without blocking the main window, in front of it.
#include <QWidget>

inline void showWindow(QWidget& w) {
    w.show();
    w.raise();
    w.activateWindow();
}
