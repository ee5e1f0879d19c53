/*
 * Paints each toolbar glyph with QPainter on a 21-unit square. toolIcon paints it into transparent
 * pixmaps of 21 and 42 pixels and puts both in one icon. draw() picks the picture for each glyph,
 * and page() draws the sheet with a folded corner that several glyphs share.
 */
#include "editor/ToolbarArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvadel::editor {

namespace {

// Ink draws outlines, arrows and dots, and Paper fills sheets; Blue and Red colour parts of
// several glyphs.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(40, 90, 170);
const QColor Red(190, 30, 30);

// A sheet with its top-right corner cut 4 units square and the fold drawn in. For BlankPage's rect
// (4.5, 2.5, 12, 16) the right edge is 16.5, so the cut runs from (12.5, 2.5) to (16.5, 6.5).
void page(QPainter &p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(Paper);
    p.setPen(QPen(Ink, 1));
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

void draw(QPainter &p, ToolGlyph glyph)
{
    switch (glyph) {
    case ToolGlyph::BlankPage:
        // Half-unit coordinates put 1-unit outlines on pixel centres at 21 pixels, so there they
        // stay one pixel wide.
        page(p, QRectF(4.5, 2.5, 12, 16));
        break;
    case ToolGlyph::Floppy:
        p.setBrush(Blue);
        p.setPen(QPen(Ink, 1));
        p.drawRect(QRectF(2.5, 2.5, 16, 16));
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 2.5, 10, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(5.5, 11.5, 10, 7));
        break;
    case ToolGlyph::First:
    case ToolGlyph::Prior:
    case ToolGlyph::Next:
    case ToolGlyph::Last: {
        // Right-pointing triangles have their tip at x + 1 = 14 and left-pointing ones at x - 1 =
        // 7, each 7 units wide; the bars of First (x 5 to 7) and Last (x 15 to 17) stand just
        // beyond the tips.
        const bool right = glyph == ToolGlyph::Next || glyph == ToolGlyph::Last;
        const qreal x = right ? 13 : 8;
        QPolygonF tri = right ? QPolygonF{QPointF(x - 6, 5), QPointF(x + 1, 10.5), QPointF(x - 6, 16)}
                              : QPolygonF{QPointF(x + 6, 5), QPointF(x - 1, 10.5), QPointF(x + 6, 16)};
        p.setBrush(Ink);
        p.setPen(Qt::NoPen);
        p.drawPolygon(tri);
        if (glyph == ToolGlyph::First)
            p.drawRect(QRectF(5, 5, 2, 11));
        if (glyph == ToolGlyph::Last)
            p.drawRect(QRectF(15, 5, 2, 11));
        break;
    }
    case ToolGlyph::Printer:
        // The drawing order matters here. The grey body is drawn after the top sheet and hides its
        // lower part (the sheet reaches 9.5, the body starts at 8.5), and the bottom sheet then
        // lies over the body.
        page(p, QRectF(6.5, 2.5, 8, 7));
        p.setBrush(QColor(150, 150, 150));
        p.setPen(QPen(Ink, 1));
        p.drawRoundedRect(QRectF(2.5, 8.5, 16, 7), 1.5, 1.5);
        page(p, QRectF(6.5, 13.5, 8, 5));
        p.setBrush(QColor(60, 180, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(15.5, 10.8), 1, 1);
        break;
    case ToolGlyph::Magnifier:
        page(p, QRectF(2.5, 2.5, 11, 15));
        // An alpha of 200 lets the page show through the lens.
        p.setBrush(QColor(200, 225, 255, 200));
        p.setPen(QPen(Ink, 1.5));
        p.drawEllipse(QPointF(11.5, 11.5), 4, 4);
        p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(18.5, 18.5));
        break;
    case ToolGlyph::Scissors:
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(6, 2), QPointF(13.5, 13));
        p.drawLine(QPointF(15, 2), QPointF(7.5, 13));
        p.setPen(QPen(Red, 1.5));
        p.drawEllipse(QPointF(6, 16), 3, 3);
        p.drawEllipse(QPointF(15, 16), 3, 3);
        break;
    case ToolGlyph::TwoPages:
        page(p, QRectF(2.5, 2.5, 10, 12));
        // The second sheet is drawn last, so it overlaps the first.
        page(p, QRectF(8.5, 7.5, 10, 12));
        break;
    case ToolGlyph::Clipboard:
        p.setBrush(QColor(190, 140, 80));
        p.setPen(QPen(Ink, 1));
        p.drawRoundedRect(QRectF(3.5, 3.5, 14, 16), 1.5, 1.5);
        page(p, QRectF(6.5, 6.5, 9, 11));
        p.setBrush(QColor(160, 160, 160));
        // The clip is drawn last, over the top edge of the board.
        p.drawRect(QRectF(7.5, 1.5, 6, 4));
        break;
    case ToolGlyph::Undo: {
        QPainterPath curve;
        curve.moveTo(6, 8);
        curve.cubicTo(12, 3, 19, 7, 17, 13);
        curve.cubicTo(16, 16, 12, 18, 9, 17);
        p.setPen(QPen(Blue, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        QPolygonF head{QPointF(3, 8), QPointF(9, 4), QPointF(9, 12)};
        p.setBrush(Blue);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        break;
    }
    case ToolGlyph::Cross:
        p.setPen(QPen(Red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(16, 16));
        p.drawLine(QPointF(16, 5), QPointF(5, 16));
        break;
    case ToolGlyph::HelpBook:
        p.setBrush(QColor(30, 110, 60));
        p.setPen(QPen(Ink, 1));
        p.drawRect(QRectF(4.5, 2.5, 12, 16));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 15.5, 12, 3));
        p.setPen(Paper);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        p.drawText(QRectF(4.5, 2.5, 12, 12), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case ToolGlyph::Ellipsis:
        p.setBrush(Ink);
        p.setPen(Qt::NoPen);
        for (qreal x : {5.5, 10.5, 15.5})
            p.drawEllipse(QPointF(x, 14), 1.3, 1.3);
        break;
    case ToolGlyph::Envelope:
        p.setBrush(Paper);
        p.setPen(QPen(Ink, 1));
        p.drawRect(QRectF(2.5, 5.5, 16, 11));
        p.setPen(QPen(Blue, 1));
        p.drawPolyline(QPolygonF{QPointF(2.5, 5.5), QPointF(10.5, 11.5), QPointF(18.5, 5.5)});
        break;
    }
}

} // namespace

QIcon toolIcon(ToolGlyph glyph)
{
    QIcon icon;
    // The 42-pixel copy lets QIcon use a sharper picture for larger or high-density sizes.
    for (int size : {21, 42}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling by size / 21 keeps draw() in 21 units; at 42 pixels every coordinate and pen
        // width doubles.
        p.scale(size / 21.0, size / 21.0);
        draw(p, glyph);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace corvadel::editor
