/*
 * Paints a to-scale top view of the module board, and a small icon, with QPainter and no image
 * files. draw() fills a gradient backdrop and picks an origin from the image size. It then has a
 * Board paint the outline, holes, connector, chips, small parts, LED, axes and silk text in board
 * millimetres, and dimension() adds the two outline measurements. Board keeps the painter and the
 * origin and turns millimetres into pixels through at() and rect(). Pen, brush and font are shared
 * painter state: most methods set what they need, while arrow() draws with the pen that axes()
 * left. badge() is separate and draws on a 40 by 40 grid scaled to the side it is asked for.
 */
#include "calib/board_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Every millimetre coordinate that goes through at() or rect() is multiplied by this value, so the
// 37 mm by 21 mm board becomes 407 by 231 pixels. Shadow offsets, radii, arrow sizes and text
// sizes elsewhere are plain pixels and do not follow it.
constexpr double PxPerMm = 11;

const QColor Backdrop(236, 238, 240);
const QColor Solder(20, 108, 58);
const QColor SolderEdge(9, 60, 30);
const QColor Silk(245, 245, 240);
const QColor Gold(214, 172, 64);
const QColor Chip(34, 34, 38);
const QColor Metal(196, 200, 206);
const QColor Ink(60, 64, 72);

class Board {
public:
    Board(QPainter& p, QPointF origin) : m_p(p), m_o(origin) {}

    // With an origin of (100, 60), at(2.5, 2.5) gives (127.5, 87.5).
    QPointF at(double xMm, double yMm) const { return m_o + QPointF(xMm, yMm) * PxPerMm; }
    QRectF rect(double x, double y, double w, double h) const {
        return {at(x, y), QSizeF(w, h) * PxPerMm};
    }

    void outline() {
        const QRectF r = rect(0, 0, BoardPicture::LengthMm, BoardPicture::WidthMm);
        // A soft shadow under the board, as on a table.
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QColor(0, 0, 0, 40));
        // The shadow is drawn first, 5 and 6 pixels down and to the right, so the board painted
        // over it leaves only a dark rim showing.
        m_p.drawRoundedRect(r.translated(5, 6), 10, 10);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Solder.lighter(118));
        g.setColorAt(1, Solder);
        m_p.setBrush(g);
        m_p.setPen(QPen(SolderEdge, 2));
        m_p.drawRoundedRect(r, 10, 10);
    }

    void mountingHole(double x, double y) {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Gold);
        // A gold ring with a radius of 1.6 mm (17.6 px), with a 1.0 mm disc in a darker backdrop
        // colour painted over it, so it reads as a plated hole.
        m_p.drawEllipse(at(x, y), 1.6 * PxPerMm, 1.6 * PxPerMm);
        m_p.setBrush(Backdrop.darker(140));
        m_p.drawEllipse(at(x, y), 1.0 * PxPerMm, 1.0 * PxPerMm);
    }

    // A quad flat package with legs on all four sides.
    void qfp(double x, double y, double size, int legsPerSide, const QString& mark) {
        // The body is inset 0.8 mm on each side to leave room for the legs. The pitch splits the
        // body into legsPerSide + 1 gaps, so no leg sits at a corner. For size 8.5 with 8 legs,
        // the body is 6.9 mm and the pitch is about 0.767 mm, so the legs are centred from t ≈
        // 1.57 to t ≈ 6.93 mm.
        const double body = size - 1.6;
        const double pitch = body / (legsPerSide + 1);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Metal);
        for (int i = 1; i <= legsPerSide; ++i) {
            const double t = 0.8 + i * pitch;
            // Each i draws four legs: top, bottom, left and right. Each leg is 0.24 mm wide,
            // shifted by 0.12 mm so that it is centred on t.
            m_p.drawRect(rect(x + t - 0.12, y, 0.24, 0.8));
            m_p.drawRect(rect(x + t - 0.12, y + size - 0.8, 0.24, 0.8));
            m_p.drawRect(rect(x, y + t - 0.12, 0.8, 0.24));
            m_p.drawRect(rect(x + size - 0.8, y + t - 0.12, 0.8, 0.24));
        }
        chipBody(rect(x + 0.8, y + 0.8, body, body), mark, 11);
    }

    // A leadless package: pads showing along two sides.
    void qfn(double x, double y, double w, double h, const QString& mark) {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Metal);
        // The loop runs from 1 to pads - 1, so each side gets int(h / 0.5) - 2 pads at 0.5 mm
        // steps. For h = 4.0 that is 6 pads, and for h = 2.8 it is 3. The pads poke 0.3 mm out of
        // each side, and the body drawn afterwards covers their inner 0.1 mm.
        const int pads = int(h / 0.5) - 1;
        for (int i = 1; i < pads; ++i) {
            m_p.drawRect(rect(x - 0.3, y + i * 0.5, 0.4, 0.22));
            m_p.drawRect(rect(x + w - 0.1, y + i * 0.5, 0.4, 0.22));
        }
        chipBody(rect(x, y, w, h), mark, 8);
    }

    // The pressure sensor's metal lid with its vent.
    void metalCan(double x, double y, double w, double h, const QString& mark) {
        const QRectF r = rect(x, y, w, h);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Metal.lighter(115));
        g.setColorAt(1, Metal.darker(115));
        m_p.setBrush(g);
        m_p.setPen(QPen(Metal.darker(150), 1));
        m_p.drawRoundedRect(r, 3, 3);
        m_p.setBrush(Chip);
        m_p.setPen(Qt::NoPen);
        // The vent sits 4 px above the lid's centre, and the mark goes in the lower half of the
        // lid. With an empty mark, only the lid and vent show.
        m_p.drawEllipse(r.center() + QPointF(0, -4), 3, 3);
        label(r.adjusted(0, r.height() / 2, 0, 0), mark, 7, Ink);
    }

    void passive(double x, double y, bool vertical, const QColor& body) {
        // The whole footprint is painted in metal first, then the body colour covers all but 0.35
        // mm at each end, which leaves the terminals.
        const double w = vertical ? 0.8 : 1.6, h = vertical ? 1.6 : 0.8;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Metal);
        m_p.drawRect(rect(x, y, w, h));
        m_p.setBrush(body);
        if (vertical)
            m_p.drawRect(rect(x, y + 0.35, w, h - 0.7));
        else
            m_p.drawRect(rect(x + 0.35, y, w - 0.7, h));
    }

    void pinHeader(double x, double y, const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) {
            // Pins are 2.54 mm apart. draw() starts them at WidthMm / 2 - 1.5 × 2.54 = 6.69 mm, so
            // the four pins (6.69, 9.23, 11.77, 14.31) are centred on the 10.5 mm midline.
            const QPointF c = at(x, y + i * 2.54);
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(Gold);
            if (i == 0)
                m_p.drawRect(QRectF(c - QPointF(8, 8), QSizeF(16, 16)));  // pin 1
            else
                m_p.drawEllipse(c, 8, 8);
            m_p.setBrush(Backdrop.darker(150));
            m_p.drawEllipse(c, 4.5, 4.5);
            label(QRectF(c + QPointF(11, -8), QSizeF(40, 16)), names[i], 8, Silk,
                  Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    void led(double x, double y, const QColor& color) {
        passive(x, y, false, color);
        // The glow is centred on the middle of the 1.6 × 0.8 mm footprint. It fades from the LED
        // colour at alpha 120 to transparent over 10 px.
        QRadialGradient glow(at(x + 0.8, y + 0.4), 10);
        glow.setColorAt(0, QColor(color.red(), color.green(), color.blue(), 120));
        glow.setColorAt(1, Qt::transparent);
        m_p.setBrush(glow);
        m_p.drawEllipse(at(x + 0.8, y + 0.4), 10, 10);
    }

    // The sensor axes as printed on the board: X along the length, Y across it, Z into the
    // board (the module's body axes: x forward, y right, z down).
    void axes(double x, double y) {
        // Screen y grows downward, so the Y arrow points down the picture. Z is a circle with a
        // cross, the usual mark for an axis pointing into the drawing.
        const QPointF o = at(x, y);
        m_p.setPen(QPen(Silk, 2, Qt::SolidLine, Qt::RoundCap));
        arrow(o, o + QPointF(34, 0));
        arrow(o, o + QPointF(0, 34));
        label(QRectF(o + QPointF(36, -9), QSizeF(16, 18)), QStringLiteral("X"), 10, Silk);
        label(QRectF(o + QPointF(6, 22), QSizeF(16, 18)), QStringLiteral("Y"), 10, Silk);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawEllipse(o, 6, 6);
        m_p.drawLine(o + QPointF(-4, -4), o + QPointF(4, 4));
        m_p.drawLine(o + QPointF(-4, 4), o + QPointF(4, -4));
        label(QRectF(o + QPointF(-24, -18), QSizeF(16, 16)), QStringLiteral("Z"), 10, Silk);
    }

    void arrow(QPointF from, QPointF to) {
        m_p.drawLine(from, to);
        // d is the unit direction of the line and n is perpendicular to it. Each head stroke goes
        // back 7 px along d and 4 px to one side.
        const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
        const QPointF n(-d.y(), d.x());
        m_p.drawLine(to, to - d * 7 + n * 4);
        m_p.drawLine(to, to - d * 7 - n * 4);
    }

    void label(const QRectF& r, const QString& text, int px, const QColor& color,
               Qt::Alignment align = Qt::AlignCenter, bool bold = false) {
        // The font and pen set here stay on the painter, so later drawing inherits them.
        QFont f = m_p.font();
        f.setPixelSize(px);
        f.setBold(bold);
        m_p.setFont(f);
        m_p.setPen(color);
        m_p.drawText(r, int(align), text);
    }

private:
    void chipBody(const QRectF& r, const QString& mark, int px) {
        m_p.setPen(QPen(Chip.lighter(160), 1));
        m_p.setBrush(Chip);
        m_p.drawRoundedRect(r, 2, 2);
        m_p.setBrush(QColor(90, 90, 96));
        m_p.setPen(Qt::NoPen);
        // The pin-1 dot sits 6 px inside the body's top-left corner.
        m_p.drawEllipse(r.topLeft() + QPointF(6, 6), 2.5, 2.5);  // pin-1 dot
        label(r, mark, px, QColor(200, 200, 200));
    }

    QPainter& m_p;
    QPointF m_o;
};

// A dimension: extension lines from the board, an arrowed line between them, the text.
void dimension(QPainter& p, QPointF a, QPointF b, QPointF offset, const QString& text) {
    // Extension lines run from 15% to 115% of the offset. With an offset of (0, 34), they go from
    // 5.1 to 39.1 px past the edge, leaving a gap at the board and overshooting the dimension line
    // drawn at 34.
    p.setPen(QPen(Ink, 1));
    p.drawLine(a + offset * 0.15, a + offset * 1.15);
    p.drawLine(b + offset * 0.15, b + offset * 1.15);
    const QPointF from = a + offset, to = b + offset;
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
    const QPointF n(-d.y(), d.x());
    p.setBrush(Ink);
    // Each triangle's base lies 10 px inward from its tip, so the two heads point outward toward
    // the extension lines.
    for (auto [tip, dir] : {std::pair{from, d}, std::pair{to, -d}}) {
        const QPointF pts[3] = {tip, tip + dir * 10 + n * 4, tip + dir * 10 - n * 4};
        p.drawPolygon(pts, 3);
    }
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    const QPointF mid = (from + to) / 2;
    // Text for a horizontal line sits in an 80 × 22 box just below it. For a vertical line, the
    // painter is moved 14 px to the right of the midpoint and turned 90°, so the text runs along
    // the line. save() and restore() undo the move and turn.
    const bool horizontal = std::abs(d.x()) > std::abs(d.y());
    const QRectF box = horizontal ? QRectF(mid + QPointF(-40, 4), QSizeF(80, 22))
                                  : QRectF(mid + QPointF(-40, -11), QSizeF(80, 22));
    p.save();
    if (!horizontal) {
        p.translate(mid + QPointF(14, 0));
        p.rotate(90);
        p.drawText(QRectF(-40, -11, 80, 22), Qt::AlignCenter, text);
    } else {
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.restore();
}

}  // namespace

QImage BoardPicture::draw(QSize size) {
    // The format has no alpha, which is why the backdrop fills the whole image before anything
    // else.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, Backdrop.lighter(104));
    back.setColorAt(1, Backdrop.darker(106));
    p.fillRect(image.rect(), back);

    // The board is centred and then moved 12 px left to leave room for the width dimension on the
    // right. Its top is kept at 48 px or more so it clears the title at y 10–38. For a 460 × 428
    // image, the origin is (14.5, 94.5).
    const double boardW = LengthMm * PxPerMm, boardH = WidthMm * PxPerMm;
    // Room above for the title, below and to the right for the dimensions.
    const QPointF origin((size.width() - boardW) / 2 - 12,
                         qMax(48.0, (size.height() - boardH) / 2 - 4));
    Board b(p, origin);

    // Board::label takes pixel rectangles, so the title spans the full image width rather than
    // board millimetres.
    b.label(QRectF(0, 10, size.width(), 28), QStringLiteral("Pellix AHRS 模块 (俯视)"), 18, Ink,
            Qt::AlignCenter, true);

    b.outline();
    // Each hole is 2.5 mm from both edges: 37 - 2.5 = 34.5 and 21 - 2.5 = 18.5.
    for (auto [x, y] : {std::pair{2.5, 2.5}, {34.5, 2.5}, {2.5, 18.5}, {34.5, 18.5}})
        b.mountingHole(x, y);
    // The serial connector, centred on the short edge between the mounting holes.
    b.pinHeader(2.5, WidthMm / 2 - 1.5 * 2.54,
                {QStringLiteral("VCC"), QStringLiteral("GND"), QStringLiteral("TXD"),
                 QStringLiteral("RXD")});
    b.qfp(9.5, 6.0, 8.5, 8, QStringLiteral("MCU"));
    b.qfn(21.0, 3.5, 4.0, 4.0, QStringLiteral("IMU"));
    b.qfn(21.5, 9.5, 3.0, 3.0, QStringLiteral("MAG"));
    b.metalCan(27.5, 10.0, 5.0, 3.0, QStringLiteral("BARO"));
    // Crystal, regulator and the small parts around them.
    b.metalCan(11.5, 16.2, 3.2, 2.5, QString());
    b.qfn(28.0, 4.0, 2.6, 2.8, QString());
    const QColor cap(190, 160, 110), res(40, 40, 40);
    // Each tuple holds x and y in mm from the board's top-left corner, whether the part stands
    // vertically, and its body colour.
    for (auto [x, y, v, c] : {std::tuple{10.0, 3.0, false, cap},
                              {12.4, 3.0, false, res},
                              {14.8, 3.0, false, cap},
                              {19.2, 7.6, true, cap},
                              {26.0, 4.4, true, cap},
                              {31.6, 4.6, true, res},
                              {19.2, 11.6, true, res},
                              {16.0, 16.4, true, cap},
                              {25.6, 10.6, true, cap},
                              {8.0, 16.6, false, res}})
        b.passive(x, y, v, c);
    b.led(31.6, 7.6, QColor(255, 40, 40));
    b.axes(21.0, 15.0);
    // rect() converts the millimetre box into pixels, because label expects pixels.
    b.label(b.rect(26.5, 14.2, 6, 2.4), QStringLiteral("Pellix"), 14, Silk, Qt::AlignCenter, true);

    // The length is measured along the bottom edge, 34 px below it, and the width along the right
    // edge, 30 px to its right.
    const QPointF tr = b.at(LengthMm, 0), br = b.at(LengthMm, WidthMm);
    dimension(p, b.at(0, WidthMm), br, QPointF(0, 34), QStringLiteral("%1 mm").arg(LengthMm));
    dimension(p, tr, br, QPointF(30, 0), QStringLiteral("%1 mm").arg(WidthMm));
    return image;
}

QImage BoardPicture::badge(int side) {
    // A premultiplied ARGB image filled with transparent, so the icon sits on any window
    // background.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For side 32, the scale is 0.8, and the 40-unit grid becomes 32 px.
    p.scale(side / 40.0, side / 40.0);  // drawn on a 40 x 40 grid
    p.setPen(QColor(10, 60, 20));
    p.setBrush(QColor(20, 120, 50));
    p.drawRoundedRect(QRectF(2.5, 8.5, 35, 21), 2, 2);  // 37 x 21 mm, to scale
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(15, 14, 10, 10));  // sensor
    p.setBrush(QColor(220, 180, 60));
    // Five pins at x = 8, 13, 18, 23 and 28, just inside the board's lower edge.
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF(8 + 5 * i, 26, 2.5, 2.5));  // pins
    p.setBrush(QColor(230, 230, 230));
    for (QPointF c : {QPointF(5, 11), QPointF(35, 11), QPointF(5, 27), QPointF(35, 27)})
        p.drawEllipse(c, 1.3, 1.3);
    return image;
}
