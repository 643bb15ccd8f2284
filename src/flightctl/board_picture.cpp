/*
 * Paints a fixed 500 by 375 RGB image of a flight-controller board, layer by layer, each layer
 * over the earlier ones. The layers are a gradient background, the shadowed rounded board, traces,
 * holes, two pin rows, the processor, a module carrier with its own chip and an arrow, three
 * connectors, glowing LEDs and silkscreen text. Two helpers draw pin rows and chips, and a local
 * lambda draws connectors. All coordinates are absolute pixels in the image.
 */
#include "flightctl/board_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Image size in pixels; the background gradient spans the full height.
constexpr int Width = 500;
constexpr int Height = 375;

const QColor Silk(235, 235, 235);
const QColor Gold(212, 175, 55);

// Draws count channels from first, each one step further on, as three pins. The pins run right
// when labelLeft is true and left otherwise, with the label beyond the last pin on that side. At x
// 102 with labelLeft, the pins sit at 102, 113 and 124, and the label box starts at 130.
void pinRow(QPainter& p, QPointF first, int count, QPointF step, const QString& prefix,
            bool labelLeft) {
    QFont f = p.font();
    // Set on the painter itself, so later text keeps 9 px until the next font change.
    f.setPixelSize(9);
    p.setFont(f);
    for (int k = 0; k < count; ++k) {
        const QPointF at = first + step * k;
        // Three pins per channel: signal, +5 V, ground.
        for (int c = 0; c < 3; ++c) {
            // For the right-hand row the pins step left from the row's x, so the last pin ends at
            // x-17 and the label box ends at x-28.
            const QPointF pin = at + QPointF(labelLeft ? c * 11 : -c * 11, 0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(25, 25, 25));
            p.drawRect(QRectF(pin.x() - 5, pin.y() - 5, 10, 10));
            p.setBrush(Gold);
            p.drawRect(QRectF(pin.x() - 2, pin.y() - 2, 4, 4));
        }
        p.setPen(Silk);
        const QRectF label = labelLeft ? QRectF(at.x() + 28, at.y() - 6, 40, 12)
                                       : QRectF(at.x() - 68, at.y() - 6, 40, 12);
        p.drawText(label,
                   labelLeft ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter,
                   prefix + QString::number(k + 1));
    }
}

void chip(QPainter& p, const QRectF& body, int pinsPerSide, const QString& name) {
    p.setPen(QPen(QColor(190, 190, 190), 1));
    // Spaces the leads evenly, with one gap at each end: a 90 px body with 12 leads gives 90/13,
    // about 6.9 px. The same pitch runs down the sides, which fits the square bodies drawn here.
    const double pitch = body.width() / (pinsPerSide + 1);
    for (int k = 1; k <= pinsPerSide; ++k) {
        const double x = body.left() + k * pitch;
        const double y = body.top() + k * pitch;
        // Leads go first, 5 px out from each edge; the body drawn afterwards covers their inner
        // ends.
        p.drawLine(QPointF(x, body.top() - 5), QPointF(x, body.top()));
        p.drawLine(QPointF(x, body.bottom()), QPointF(x, body.bottom() + 5));
        p.drawLine(QPointF(body.left() - 5, y), QPointF(body.left(), y));
        p.drawLine(QPointF(body.right(), y), QPointF(body.right() + 5, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(body);
    p.setBrush(QColor(60, 60, 66));
    p.drawEllipse(QRectF(body.left() + 5, body.top() + 5, 6, 6));  // pin-1 dot
    p.setPen(QColor(170, 170, 170));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(body, Qt::AlignCenter, name);
}

}  // namespace

QImage flightControllerBoard() {
    // RGB888 has no alpha; the background fill below covers every pixel.
    QImage image(Width, Height, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The bench it lies on.
    QLinearGradient bench(0, 0, 0, Height);
    bench.setColorAt(0, QColor(70, 74, 82));
    bench.setColorAt(1, QColor(38, 40, 46));
    p.fillRect(image.rect(), bench);

    // The board: 340 x 340 pixels, rounded corners, a soft shadow below.
    const QRectF board(80, 18, 340, 340);
    QPainterPath outline;
    outline.addRoundedRect(board, 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow is the same outline shifted 6 px right and down, drawn first so the board covers
    // all but that offset.
    p.drawPath(outline.translated(6, 6));
    QLinearGradient pcb(board.topLeft(), board.bottomRight());
    pcb.setColorAt(0, QColor(22, 70, 130));
    pcb.setColorAt(1, QColor(12, 44, 92));
    p.setBrush(pcb);
    p.setPen(QPen(QColor(8, 30, 64), 2));
    p.drawPath(outline);

    // Copper traces between the processor and the connectors, under the solder mask.
    p.setPen(QPen(QColor(40, 96, 160), 2));
    // Traces run from the pin rows to the processor's edges at x 205 and 295, with k stepping 32
    // and 30 px like the two rows.
    for (int k = 0; k < 6; ++k) p.drawLine(QPointF(135, 105 + 32 * k), QPointF(205, 185 + 6 * k));
    for (int k = 0; k < 8; ++k) p.drawLine(QPointF(365, 80 + 30 * k), QPointF(295, 180 + 5 * k));

    // Mounting holes, 30.5 mm apart as on every multirotor frame.
    for (QPointF c :
         {board.topLeft() + QPointF(22, 22), board.topRight() + QPointF(-22, 22),
          board.bottomLeft() + QPointF(22, -22), board.bottomRight() + QPointF(-22, -22)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Gold);
        p.drawEllipse(c, 11, 11);
        p.setBrush(QColor(38, 40, 46));
        // The inner disc repeats the background's dark end colour, so each hole reads as cut
        // through the board.
        p.drawEllipse(c, 6.5, 6.5);
    }

    // Receiver inputs on the left, PWM outputs on the right.
    pinRow(p, QPointF(102, 105), 6, QPointF(0, 32), QStringLiteral("IN"), true);
    pinRow(p, QPointF(398, 80), 8, QPointF(0, 30), QStringLiteral("OUT"), false);

    // The processor, and the Pellix attitude module on its own small board above it.
    chip(p, QRectF(205, 190, 90, 90), 12, QStringLiteral("MCU"));
    // The carrier's rectangle also places its caption, in the bottom 20 px.
    const QRectF module(200, 62, 100, 92);
    p.setPen(QPen(QColor(10, 60, 20), 1.5));
    p.setBrush(QColor(24, 122, 54));
    p.drawRoundedRect(module, 5, 5);
    // An empty name leaves the small chip unlabelled.
    chip(p, QRectF(232, 88, 36, 36), 5, QString());
    p.setPen(Silk);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(module.left(), module.bottom() - 20, module.width(), 16), Qt::AlignCenter,
               QStringLiteral("Pellix"));
    // The forward arrow the module is mounted by.
    p.setPen(QPen(Silk, 2));
    // The shaft runs from just above the carrier's top edge at y 62 up to y 34, and two 7 px
    // strokes form the head.
    p.drawLine(QPointF(250, 58), QPointF(250, 34));
    p.drawLine(QPointF(250, 34), QPointF(243, 42));
    p.drawLine(QPointF(250, 34), QPointF(257, 42));

    // Connectors: GPS at the top left, the telemetry link and the power input at the bottom.
    const auto connector = [&p](const QRectF& r, const QString& name) {
        p.setPen(QPen(QColor(200, 200, 190), 1));
        p.setBrush(QColor(240, 238, 226));
        p.drawRect(r);
        p.setBrush(QColor(120, 118, 110));
        // One contact per 10 px of width, rounded down: 52 px gives 5, 62 gives 6 and 42 gives 4.
        const int pins = int(r.width() / 10);
        for (int k = 0; k < pins; ++k)
            p.drawRect(QRectF(r.left() + 4 + 10 * k, r.top() + 4, 5, r.height() - 8));
        p.setPen(Silk);
        QFont cf = p.font();
        cf.setPixelSize(10);
        // Bold is cleared because the painter still holds the bold carrier-caption font.
        cf.setBold(false);
        p.setFont(cf);
        p.drawText(QRectF(r.left(), r.bottom() + 2, r.width(), 12), Qt::AlignCenter, name);
    };
    connector(QRectF(128, 40, 52, 16), QStringLiteral("GPS"));
    connector(QRectF(200, 306, 62, 16), QStringLiteral("UART"));
    connector(QRectF(290, 306, 42, 16), QStringLiteral("BAT"));

    // Status LEDs: power, GPS lock, armed.
    const QColor leds[3] = {QColor(255, 60, 60), QColor(60, 255, 90), QColor(80, 160, 255)};
    for (int k = 0; k < 3; ++k) {
        const QPointF c(318 + 16 * k, 46);
        // Fades from the LED colour at the centre to the same colour at zero alpha at 9 px, the
        // ellipse's radius; a lighter 3 px core goes on top.
        QRadialGradient glow(c, 9);
        glow.setColorAt(0, leds[k]);
        glow.setColorAt(1, QColor(leds[k].red(), leds[k].green(), leds[k].blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 9, 9);
        p.setBrush(leds[k].lighter(150));
        p.drawEllipse(c, 3, 3);
    }

    // The board's name in the silkscreen.
    p.setPen(Silk);
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(205, 282, 90, 22), Qt::AlignCenter, QStringLiteral("Torvik FC"));
    f.setPixelSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(290, 334, 80, 12), Qt::AlignRight, QStringLiteral("Rev 2.8"));
    // Ends painting before the image is returned, so the painter no longer refers to it.
    p.end();
    return image;
}
