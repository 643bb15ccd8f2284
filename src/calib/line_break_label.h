#pragma once
// A label whose text breaks its line at a carriage return alone, as the desktop's labels do;
// QLabel breaks only at a line feed. text() keeps the characters as they were set.
#include <QLabel>

class LineBreakLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
