#include "instruments/group_box_shade.h"

#include <QGroupBox>
#include <QImage>

// Read off a rendered one: the style may draw the frame's inside in any shade.
QColor groupBoxShade() {
    QGroupBox probe(QStringLiteral("x"));
    probe.resize(60, 60);
    QImage image(probe.size(), QImage::Format_ARGB32);
    image.fill(probe.palette().color(QPalette::Window));
    probe.render(&image);
    return image.pixelColor(30, 40);
}

void fillOwnBackground(QWidget* w, const QColor& shade) {
    if (qobject_cast<QGroupBox*>(w->parentWidget())) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, shade);
        w->setPalette(pal);
    }
    w->setAutoFillBackground(true);
}
