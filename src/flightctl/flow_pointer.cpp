#include "flightctl/flow_pointer.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/pointer_service.h"

namespace FlowPointer {

QPoint clampToScreen(QPoint p, const QRect& screen) {
    if (screen.isEmpty()) return p;
    return {qBound(screen.left(), p.x(), screen.right()),
            qBound(screen.top(), p.y(), screen.bottom())};
}

void place(QPoint p) {
    // Wayland keeps the pointer to the user: Qt would only warn on every report.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    PointerService::setPos(screen ? clampToScreen(p, screen->virtualGeometry()) : p);
}

}  // namespace FlowPointer
