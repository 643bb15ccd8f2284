#pragma once
// Where a window's extra size goes when the user makes it bigger than its design. The forms
// are laid out by absolute geometry; this keeps each control's design rectangle and, for a
// growth (dx, dy) of the window, stretches the controls that should grow and moves the ones
// anchored to a right or bottom edge. The design size is the window's minimum.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class GrowingLayout {
public:
    enum Rule : unsigned {
        Stay = 0,
        GrowWidth = 1,
        GrowHeight = 2,
        MoveRight = 4,  // keeps its distance to the right edge
        MoveDown = 8,   // keeps its distance to the bottom edge
        Grow = GrowWidth | GrowHeight,
    };

    // Remembers w's current (design) geometry with its rule.
    void add(QWidget* w, unsigned rule);
    // Places every control for a window dx wider and dy taller than designed (negative
    // values count as 0: the design size is the minimum).
    void apply(int dx, int dy) const;

    // The rectangle a control gets for a growth (dx, dy).
    [[nodiscard]] static QRect placed(const QRect& design, unsigned rule, int dx, int dy);

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect design;
        unsigned rule;
    };
    QList<Entry> m_entries;
};
