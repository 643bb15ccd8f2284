/*
 * Paints the artificial horizon into an off-screen RGB32 surface, which paintEvent copies to the
 * screen. Draw_attitude stores the bank and pitch texts and calls redraw. redraw redraws the
 * surface only when its key changes (whole bank degrees, horizon row, background colour), then
 * passes the angle text to assistive tools. The first instance installs a process-wide
 * accessibility factory, and that factory gives every indicator its readable value.
 */
#include "graphics/attitude_indicator.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "graphics/attitude_geometry.h"
#include "graphics/draw_attitude.h"
#include "graphics/horizon_image.h"
#include "protocol/number_text.h"

namespace {

// A painted widget is invisible to assistive tools unless it says what it shows; the value
// carries the angles of the last redraw.
class AttitudeAccessible : public QAccessibleWidget {
public:
    explicit AttitudeAccessible(AttitudeIndicator* w)
        : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<const AttitudeIndicator*>(widget())->valueText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* attitudeAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("AttitudeIndicator") && object && object->isWidgetType())
        return new AttitudeAccessible(static_cast<AttitudeIndicator*>(object));
    return nullptr;
}

}  // namespace

AttitudeIndicator::AttitudeIndicator(QWidget* parent) : QWidget(parent) {
    // A function-local static runs the lambda on the first construction only, so the factory is
    // installed once however many indicators exist.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(attitudeAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // The surface covers every pixel: nothing behind it needs repainting on each redraw.
    setAttribute(Qt::WA_OpaquePaintEvent);

    setObjectName(QStringLiteral("Piczitai"));
    setAccessibleName(QStringLiteral("姿态指示"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(Attitude::SurfaceWidth, Attitude::SurfaceHeight);
    m_picCol = Attitude::horizonImage().convertToFormat(QImage::Format_RGB32);
    m_surface = QImage(size(), QImage::Format_RGB32);
    // An empty key differs from every tuple, so the first redraw always draws.
    m_drawn.reset();
    redraw();
}

QSize AttitudeIndicator::sizeHint() const {
    return {Attitude::SurfaceWidth, Attitude::SurfaceHeight};
}

void AttitudeIndicator::Draw_attitude(const QString& bank, const QString& pitch) {
    m_bank = bank;
    m_pitch = pitch;
    redraw();
}

void AttitudeIndicator::redraw() {
    // The background is part of the key, so a palette change redraws even when the angles are
    // unchanged.
    const QRgb background = palette().color(QPalette::Window).rgb();
    // A text that yields no angle or row keys as 0 here, but the drawing itself still receives the
    // raw texts.
    const auto key = std::tuple(Attitude::bankAngle(m_bank).value_or(0),
                                Attitude::sourceRow(m_pitch).value_or(0), background);
    const bool changed = key != m_drawn;
    if (changed) {
        Attitude::Draw_attitude(m_surface, m_picCol, m_bank, m_pitch, background);
        m_drawn = key;
    }
    const QString value = QStringLiteral("bank %1, pitch %2")
                              .arg(NumberText::plainNumber(Attitude::readNumber(m_bank)),
                                   NumberText::plainNumber(Attitude::readNumber(m_pitch)));
    // The event is sent only when the text actually changes and only while an assistive tool is
    // listening.
    if (value != m_valueText) {
        m_valueText = value;
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, value);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (changed) update();  // the refresh: the finished drawing becomes visible in one piece
}

void AttitudeIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void AttitudeIndicator::resizeEvent(QResizeEvent*) {
    // Only a real size change rebuilds the surface. A new QImage has undefined contents, so the
    // key is cleared to force a full draw.
    if (m_surface.size() == size()) return;
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_drawn.reset();
    redraw();
}
