/*
 * Draws block-diagram symbols for signal-chain parts into pixmaps, chosen by a text key.
 * drawSymbol fills a pixmap and sets up a Canvas, which derives the body box and the centre signal
 * line from the requested size. It then calls one Canvas drawing method for the key. Keys it does
 * not know give a null pixmap, and symbolOrPlaceholder replaces that with placeholderPicture's
 * output. All shapes share the pen set in drawSymbol and the centre line cy.
 */
#include "qtview/symbols.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>

#include "qtview/formview.h"

namespace vantrel::qtview {

namespace {

// Geometry of one symbol: the signal line runs through the middle; the body sits in a centred box.
struct Canvas {
    QPainter& p;
    QRectF r;
    QRectF body;
    double cy;
    // The body is 1.2 times as wide as it is high, and its height is the smaller of 80 % of the
    // canvas height and half the canvas width. Example: for 100x40, h = min(32, 50) = 32 and w =
    // 38.4, so the body spans x 30.8 to 69.2 and y 4 to 36, with cy = 20.
    Canvas(QPainter& painter, QSize size) : p(painter), r(0, 0, size.width(), size.height()) {
        double h = std::min(r.height() * 0.8, r.width() * 0.5);
        double w = h * 1.2;
        body = QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
        cy = r.center().y();
    }
    // Draws the input lead from 4 px inside the left edge to inX and the output lead from outX to
    // 4 px inside the right edge, both on the centre line.
    void leads(double inX, double outX) {
        p.drawLine(QPointF(r.left() + 4, cy), QPointF(inX, cy));
        p.drawLine(QPointF(outX, cy), QPointF(r.right() - 4, cy));
    }
    void boxed(const QString& text) {
        leads(body.left(), body.right());
        p.drawRect(body);
        label(body, text);
    }
    // Text centred in an area, shrunk until it fits the area's width.
    void label(const QRectF& area, const QString& text) {
        QFont f = p.font();
        f.setBold(true);
        // Starts near a third of the area's height and steps down one pixel at a time. At 6 px it
        // stops shrinking and draws even if the text is still wider. Example: a 32 px high area
        // starts at 10 px.
        int px = std::max(6, static_cast<int>(area.height() / 3.2));
        for (; px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetricsF(f).horizontalAdvance(text) <= area.width() - 4) break;
        }
        f.setPixelSize(px);
        p.setFont(f);
        p.drawText(area, Qt::AlignCenter, text);
    }
    void triangle(bool arrow) {
        // The triangle's tip lies at the body's right edge, on the centre line.
        QPolygonF t{body.topLeft(), body.bottomLeft(), QPointF(body.right(), cy)};
        leads(body.left(), body.right());
        p.drawPolygon(t);
        if (arrow) {
            // The arrow runs diagonally from below the lower left of the body to above its upper
            // right. Its two 6 px head strokes start at the tip and lie 25 degrees either side of
            // the shaft.
            QPointF a(body.left() + body.width() * 0.1, body.bottom() + 2), b(body.right() - body.width() * 0.2, body.top() - 2);
            p.drawLine(a, b);
            QLineF l(b, a);
            QLineF h1 = l;
            h1.setLength(6);
            h1.setAngle(l.angle() + 25);
            QLineF h2 = l;
            h2.setLength(6);
            h2.setAngle(l.angle() - 25);
            p.drawLine(h1);
            p.drawLine(h2);
        }
    }
    void filter(int kind) {  // 0 low pass, 1 high pass, 2 band pass
        boxed(QString());
        // The three wave rows fill the body inset by 15 % at the sides and 20 % at the top and
        // bottom.
        QRectF in = body.adjusted(body.width() * 0.15, body.height() * 0.2, -body.width() * 0.15, -body.height() * 0.2);
        double step = in.height() / 3;
        for (int row = 0; row < 3; ++row) {
            double y = in.top() + step * (row + 0.5);
            QPainterPath wave;
            wave.moveTo(in.left(), y);
            wave.cubicTo(in.left() + in.width() * 0.25, y - step * 0.4, in.left() + in.width() * 0.25, y + step * 0.4,
                         in.center().x(), y);
            wave.cubicTo(in.right() - in.width() * 0.25, y - step * 0.4, in.right() - in.width() * 0.25, y + step * 0.4,
                         in.right(), y);
            p.drawPath(wave);
            // A short slash through a row's middle marks it struck: kind 0 strikes the top row,
            // kind 1 the bottom row, and kind 2 both of those while leaving the middle row.
            bool crossed = (kind == 0 && row == 0) || (kind == 1 && row == 2) || (kind == 2 && row != 1);
            if (crossed) p.drawLine(QPointF(in.center().x() - 4, y + 4), QPointF(in.center().x() + 4, y - 4));
        }
    }
    void mixer(bool pll) {
        // The circle's diameter is the body's height, and it is centred on the canvas.
        double d = body.height();
        QRectF c(r.center().x() - d / 2, cy - d / 2, d, d);
        leads(c.left(), c.right());
        p.drawEllipse(c);
        // k is the radius divided by the square root of two, so the cross's ends lie on the
        // circle. For d = 20, k is about 7.07 and each end is about 10 from the centre.
        double k = d * 0.3535;
        p.drawLine(QPointF(c.center().x() - k, cy - k), QPointF(c.center().x() + k, cy + k));
        p.drawLine(QPointF(c.center().x() - k, cy + k), QPointF(c.center().x() + k, cy - k));
        p.drawLine(QPointF(c.center().x(), c.bottom()), QPointF(c.center().x(), r.bottom() - 1));
        if (pll) {
            // The PLL box sits right of the circle at the bottom, its width capped so it ends 4 px
            // inside the right edge.
            QRectF box(c.right() + 2, r.bottom() - d * 0.42, std::min(d * 0.9, r.right() - c.right() - 4), d * 0.4);
            p.drawRect(box);
            label(box, QStringLiteral("PLL"));
        }
    }
    void converter(bool dac, bool dual) {
        // A pentagon pointing in the direction of the signal.
        QPolygonF shape;
        // The point takes a quarter of the body width. It is on the right for a DAC and on the
        // left for an ADC, and the label area leaves that part out.
        double tip = body.width() * 0.25;
        if (dac) shape << body.topLeft() << QPointF(body.right() - tip, body.top()) << QPointF(body.right(), cy)
                       << QPointF(body.right() - tip, body.bottom()) << body.bottomLeft();
        else shape << QPointF(body.left(), cy) << QPointF(body.left() + tip, body.top()) << body.topRight()
                   << body.bottomRight() << QPointF(body.left() + tip, body.bottom());
        leads(body.left(), body.right());
        p.drawPolygon(shape);
        label(body.adjusted(dac ? 0 : tip, 0, dac ? -tip : 0, 0), dual ? (dac ? "2xDAC" : "2xADC") : (dac ? "DAC" : "ADC"));
    }
    void balun(const QString& ratio) {
        leads(body.left(), body.right());
        double coilW = body.width() * 0.28;
        // Each coil is four stacked half-circle arcs. Arcs left of the centre sweep clockwise and
        // those right of it counter-clockwise, so the two coils bulge toward each other.
        auto coil = [&](double x) {
            QPainterPath path;
            double top = body.top() + 2, seg = (body.height() - 4) / 4;
            path.moveTo(x, top);
            for (int i = 0; i < 4; ++i) path.arcTo(QRectF(x - coilW / 2, top + i * seg, coilW, seg), 90, x < r.center().x() ? -180 : 180);
            p.drawPath(path);
        };
        coil(body.left() + coilW * 0.5);
        coil(body.right() - coilW * 0.5);
        p.drawLine(QPointF(r.center().x() - 2, body.top()), QPointF(r.center().x() - 2, body.bottom()));
        p.drawLine(QPointF(r.center().x() + 2, body.top()), QPointF(r.center().x() + 2, body.bottom()));
        // The ratio is written in the strip above the body, with a font 90 % of the strip's height
        // and at least 7 px.
        QRectF text(body.left(), r.top(), body.width(), body.top() - r.top());
        QFont f = p.font();
        f.setPixelSize(std::max(7, static_cast<int>(text.height() * 0.9)));
        p.setFont(f);
        p.drawText(text, Qt::AlignCenter, ratio);
    }
    void resistor(bool toGround) {
        double x0 = r.center().x() - body.width() / 2, x1 = r.center().x() + body.width() / 2;
        QPainterPath zig;
        zig.moveTo(x0, cy);
        // The six segments alternate a quarter of the body height above and below the line, with
        // odd steps going up.
        for (int i = 1; i <= 6; ++i) zig.lineTo(x0 + (x1 - x0) * i / 6.0, cy + ((i % 2) ? -1 : 1) * body.height() * 0.25);
        zig.lineTo(x1, cy);
        p.drawLine(QPointF(r.left() + 4, cy), QPointF(x0, cy));
        p.drawPath(zig);
        if (toGround) {
            // The ground mark is three vertical strokes 3 px apart, 12, 8 and 4 px tall.
            p.drawLine(QPointF(x1, cy), QPointF(x1 + 6, cy));
            double gx = x1 + 6;
            p.drawLine(QPointF(gx, cy - 6), QPointF(gx, cy + 6));
            p.drawLine(QPointF(gx + 3, cy - 4), QPointF(gx + 3, cy + 4));
            p.drawLine(QPointF(gx + 6, cy - 2), QPointF(gx + 6, cy + 2));
        } else {
            p.drawLine(QPointF(x1, cy), QPointF(r.right() - 4, cy));
        }
    }
    void switchSymbol() {
        double x0 = body.left(), x1 = body.right();
        p.drawLine(QPointF(r.left() + 4, cy), QPointF(x0, cy));
        // The pole sits at the body's left. The blade runs from it to just short of the upper of
        // the two contacts on the right, and each contact has its own output lead.
        p.drawEllipse(QPointF(x0, cy), 2, 2);
        double yTop = body.top() + 3, yBottom = body.bottom() - 3;
        p.drawEllipse(QPointF(x1, yTop), 2, 2);
        p.drawEllipse(QPointF(x1, yBottom), 2, 2);
        p.drawLine(QPointF(x0, cy), QPointF(x1 - 2, yTop + 2));
        p.drawLine(QPointF(x1, yTop), QPointF(r.right() - 4, yTop));
        p.drawLine(QPointF(x1, yBottom), QPointF(r.right() - 4, yBottom));
    }
    void iq(bool modulator, bool pll) {
        boxed(QString());
        // With a PLL the label keeps to the upper 65 % of the body, and the PLL box takes the
        // lower part.
        label(body.adjusted(0, 0, 0, pll ? -body.height() * 0.35 : 0), modulator ? "IQ MOD" : "IQ DEMOD");
        if (pll) {
            QRectF box(body.left() + body.width() * 0.25, body.bottom() - body.height() * 0.38, body.width() * 0.5,
                       body.height() * 0.3);
            p.drawRect(box);
            label(box, QStringLiteral("PLL"));
        }
    }
};

}  // namespace

QPixmap drawSymbol(const std::string& key, QSize size) {
    // An empty size gives a null pixmap, which symbolOrPlaceholder turns into a placeholder.
    if (size.isEmpty()) return {};
    QPixmap pm(size);
    // Only the logo has a transparent background; "Blank" returns the plain white pixmap with
    // nothing drawn on it.
    pm.fill(key == "Logo" ? QColor(Qt::transparent) : QColor(Qt::white));
    if (key == "Blank") return pm;
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x10, 0x30, 0x70), 1.6));
    Canvas c(painter, size);
    const QString k = QString::fromStdString(key);
    // Keys are matched exactly, except that any key starting with "Balun" draws a balun labelled
    // with the rest of the key, "to" written as ':'. For example, "Balun1to4" shows "1:4".
    if (key == "Amp") c.triangle(false);
    else if (key == "VGA" || key == "DGA") {
        c.triangle(true);
        // The tag spans from 15 % inside the body's right edge to the canvas's right edge, and
        // from the canvas top to 8 px below the body's top.
        QRectF tag(c.body.right() - c.body.width() * 0.15, c.r.top(), c.r.right() - c.body.right(), c.body.top() - c.r.top() + 8);
        c.label(tag, key == "VGA" ? "VGA" : "DGA");
    } else if (key == "Atten") c.boxed(QStringLiteral("dB"));
    else if (key == "LPF") c.filter(0);
    else if (key == "HPF") c.filter(1);
    else if (key == "BPF") c.filter(2);
    else if (key == "SAW") c.boxed(QStringLiteral("SAW"));
    else if (key == "Match") c.boxed(QStringLiteral("Z"));
    else if (k.startsWith("Balun")) c.balun(k.mid(5).replace("to", ":"));
    else if (key == "Switch1to2") c.switchSymbol();
    else if (key == "Mixer") c.mixer(false);
    else if (key == "MixerPLL") c.mixer(true);
    else if (key == "Mod") c.iq(true, false);
    else if (key == "Dmod") c.iq(false, false);
    else if (key == "IQMODPLL") c.iq(true, true);
    else if (key == "DMODPLL") c.iq(false, true);
    else if (key == "DAC") c.converter(true, false);
    else if (key == "DuDAC") c.converter(true, true);
    else if (key == "ADC") c.converter(false, false);
    else if (key == "DuADC") c.converter(false, true);
    else if (key == "IFRcvr") c.boxed(QStringLiteral("IF RX"));
    else if (key == "DUALIFRcvr") c.boxed(QStringLiteral("2x IF RX"));
    else if (key == "QUADIFRcvr") c.boxed(QStringLiteral("4x IF RX"));
    else if (key == "Rload") c.resistor(true);
    else if (key == "Logo") {
        // The logo is two lines of text: a bold line in the upper 70 % at half the height (at
        // least 8 px), and a smaller line below at a sixth of the height (at least 7 px).
        painter.setPen(QColor(0x10, 0x30, 0x70));
        QFont f = painter.font();
        f.setPixelSize(std::max(8, size.height() / 2));
        f.setBold(true);
        painter.setFont(f);
        painter.drawText(QRectF(0, 0, size.width(), size.height() * 0.7), Qt::AlignCenter, QStringLiteral("Vantrel"));
        f.setPixelSize(std::max(7, size.height() / 6));
        f.setBold(false);
        painter.setFont(f);
        painter.drawText(QRectF(0, size.height() * 0.65, size.width(), size.height() * 0.3), Qt::AlignCenter,
                         QStringLiteral("RF signal chain design"));
    } else {
        // Any other key gives a null pixmap, so the caller falls back to a placeholder.
        return {};
    }
    return pm;
}

QPixmap symbolOrPlaceholder(const std::string& key, QSize size) {
    QPixmap pm = drawSymbol(key, size);
    // A null pixmap means an empty size or an unknown key, and either way the placeholder is
    // returned.
    return pm.isNull() ? placeholderPicture(key, size) : pm;
}

}  // namespace vantrel::qtview
