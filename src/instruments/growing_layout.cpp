/*
 * Keeps each control's design rectangle with its rule; apply recomputes every rectangle from that
 * design, so repeated calls for different sizes never accumulate.
 */
#include "instruments/growing_layout.h"

#include <algorithm>

void GrowingLayout::add(QWidget* w, unsigned rule) { m_entries.append({w, w->geometry(), rule}); }

QRect GrowingLayout::placed(const QRect& design, unsigned rule, int dx, int dy) {
    dx = std::max(dx, 0);
    dy = std::max(dy, 0);
    QRect r = design;
    if (rule & MoveRight) r.translate(dx, 0);
    if (rule & MoveDown) r.translate(0, dy);
    if (rule & GrowWidth) r.setWidth(r.width() + dx);
    if (rule & GrowHeight) r.setHeight(r.height() + dy);
    return r;
}

void GrowingLayout::apply(int dx, int dy) const {
    for (const Entry& e : m_entries) {
        // A control deleted since add leaves a null QPointer, so its entry is skipped.
        if (e.widget) e.widget->setGeometry(placed(e.design, e.rule, dx, dy));
    }
}
