/*
 * Paints the text with CR LF, then any lone CR, turned into LF, drawn by the style inside the
 * label's frame, contents rect and alignment.
 */
#include "calib/line_break_label.h"

#include <QPainter>
#include <QStyle>

void LineBreakLabel::paintEvent(QPaintEvent*) {
    QString shown = text();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar(10));
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
