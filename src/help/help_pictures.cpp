/*
 * Paints the pictures of the help dialogs with QPainter, each function returning a new image and
 * keeping no state between calls. The images start from a white ground of a fixed size, while the
 * check mark starts transparent. Coordinates are written out for those sizes, except in the menu
 * figure, where widths follow the measured text. Pen, brush, font and render hints carry over from
 * one step to the next, so the order of the drawing calls matters.
 */
#include "help/help_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/pixel_font.h"

namespace vireo {

namespace {

// A new QImage has undefined pixels, so it has to be filled before anything is drawn.
QImage WhiteImage(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A line ending in a filled arrow head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  // The line runs backwards from the tip, and setLength keeps its start, so p2 lands 9 pixels
  // behind the tip. From (20, 60) to (79, 60) the head's base is centred on (70, 60), and the
  // normal of length 4 puts its corners at y 56 and 64. The two points must differ, or there is no
  // direction to follow.
  const QLineF line(to, from);
  QLineF side = line;
  side.setLength(9);
  const QPointF back = side.p2();
  QLineF normal = side.normalVector();
  normal.setLength(4);
  const QPointF offset = normal.p2() - normal.p1();
  // The fill must not leak out: the circle and the blocks drawn after an arrow are meant to stay
  // hollow.
  p.save();
  p.setBrush(p.pen().color());
  p.drawPolygon(QPolygonF({to, back + offset, back - offset}));
  p.restore();
}

void Cross(QPainter& p, QPointF c, double r) {
  p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
  p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

}  // namespace

QPixmap OkGlyph() {
  QPixmap glyph(16, 16);
  // Clears the undefined pixels and lets the button's face show around the mark.
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  return glyph;
}

QImage AboutPicture() {
  QImage image = WhiteImage(kAboutPictureSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 0), 1));
  // Half-pixel coordinates centre the 1 pixel pen on the outermost pixels, 0 and 43; whole ones
  // would smear it over two when antialiased.
  p.drawRect(QRectF(0.5, 0.5, 43, 43));
  // Axes.
  p.setPen(QPen(QColor(255, 0, 0), 1));
  p.drawLine(QPointF(3, 22.5), QPointF(41, 22.5));
  p.drawLine(QPointF(33.5, 3), QPointF(33.5, 41));
  // Two branches leave the real axis between the poles and bend towards the right half
  // plane, as a third-order locus does.
  p.setPen(QPen(QColor(0, 0, 255), 1.6));
  // Both branches start at 21, midway between the poles at 15 and 27. The lower one mirrors the
  // upper about y = 22.5, for example 14 against 31, and both end at x = 38, past the imaginary
  // axis at 33.5.
  QPainterPath upper(QPointF(21, 22.5));
  upper.cubicTo(QPointF(21, 14), QPointF(27, 9), QPointF(38, 3));
  QPainterPath lower(QPointF(21, 22.5));
  lower.cubicTo(QPointF(21, 31), QPointF(27, 36), QPointF(38, 42));
  p.drawPath(upper);
  p.drawPath(lower);
  // The locus covers the real axis where an odd number of poles lies to the right: 15 to 27 has
  // one and 3 to 9 has three. Between 9 and 15 there are two, so that stretch stays bare.
  p.drawLine(QPointF(15, 22.5), QPointF(27, 22.5));
  p.drawLine(QPointF(3, 22.5), QPointF(9, 22.5));
  // Open-loop poles as crosses.
  p.setPen(QPen(QColor(0, 128, 0), 1.6));
  for (double x : {9.0, 15.0, 27.0}) Cross(p, QPointF(x, 22.5), 3);
  return image;
}

QImage BodePhaseDeltaFigure() {
  QImage image = WhiteImage(kBodePhaseDeltaFigureSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QColor face(240, 240, 240);
  const QColor selected(0, 84, 153);
  const QFont font = PixelFont(FontFace::Sans, 12);
  const QFontMetrics fm(font);
  p.setFont(font);

  // The menu bar.
  p.fillRect(QRect(0, 0, 342, 22), face);
  p.setPen(QColor(160, 160, 160));
  p.drawLine(0, 22, 341, 22);
  const char* items[] = {"File", "Examples", "Bode Phase Delta", "Help"};
  int x = 6;
  QRect opened;
  for (const char* item : items) {
    const QString text = QString::fromLatin1(item);
    const QRect cell(x, 2, fm.horizontalAdvance(text) + 14, 19);
    const bool isOpen = text == QLatin1String("Bode Phase Delta");
    if (isOpen) {
      p.fillRect(cell, selected);
      // The menu and the hint hang from this cell. If no item matched the name above, it would
      // stay null and the menu would start at 0.
      opened = cell;
    }
    p.setPen(isOpen ? Qt::white : Qt::black);
    p.drawText(cell, Qt::AlignCenter, text);
    // QRect::right() is the last pixel inside, so a cell at 6 that is 40 wide ends at 45 and the
    // next starts at 46.
    x = cell.right() + 1;
  }

  // The opened menu with its checked item.
  const QString entry = QStringLiteral("Enable  -180\u00B0 Bode Phase Offset");
  // Of the 44 extra pixels, 28 on the left hold the check mark and 16 remain on the right.
  const QRect menu(opened.left(), 23, fm.horizontalAdvance(entry) + 44, 26);
  p.fillRect(menu, face);
  p.setPen(QColor(120, 120, 120));
  // A 1 pixel pen draws one pixel beyond the rectangle's size, hence the adjustment.
  p.drawRect(menu.adjusted(0, 0, -1, -1));
  p.setPen(Qt::black);
  p.drawText(menu.adjusted(28, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, entry);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.6));
  const QPointF tick(menu.left() + 10, menu.center().y() + 1);
  p.drawPolyline(QPolygonF({tick, tick + QPointF(3, 3), tick + QPointF(9, -5)}));
  // Off again so that the hint's frame stays sharp.
  p.setRenderHint(QPainter::Antialiasing, false);

  // Its hint below.
  const QString hint = QStringLiteral("180\u00B0 Is Subtracted from the Bode Phase When Checked");
  const QFont hintFont = PixelFont(FontFace::Sans, 11);
  p.setFont(hintFont);
  const QFontMetrics hm(hintFont);
  const QRect balloon(menu.left() - 60, 60, hm.horizontalAdvance(hint) + 12, 20);
  p.fillRect(balloon, QColor(255, 255, 225));
  p.setPen(Qt::black);
  p.drawRect(balloon.adjusted(0, 0, -1, -1));
  p.drawText(balloon, Qt::AlignCenter, hint);
  return image;
}

QImage SystemDiagram() {
  QImage image = WhiteImage(kSystemDiagramSize);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(Qt::black, 1.5));

  const double forwardY = 60;
  const double feedbackY = 145;
  const QPointF junction(92, forwardY);
  const double r = 13;
  const QRectF gBlock(165, forwardY - 25, 100, 50);
  const QRectF hBlock(165, feedbackY - 25, 100, 50);
  const double takeoffX = 340;

  // Forward path: R(s) -> junction -> G(s) -> C(s).
  Arrow(p, QPointF(20, forwardY), QPointF(junction.x() - r, forwardY));
  p.drawEllipse(junction, r, r);
  Arrow(p, QPointF(junction.x() + r, forwardY), QPointF(gBlock.left(), forwardY));
  p.drawRect(gBlock);
  Arrow(p, QPointF(gBlock.right(), forwardY), QPointF(410, forwardY));
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(takeoffX, forwardY), 2.5, 2.5);
  // Without this reset the H(s) block would be filled black.
  p.setBrush(Qt::NoBrush);

  // Feedback path: C(s) -> H(s) -> the junction's minus input.
  p.drawLine(QPointF(takeoffX, forwardY), QPointF(takeoffX, feedbackY));
  Arrow(p, QPointF(takeoffX, feedbackY), QPointF(hBlock.right(), feedbackY));
  p.drawRect(hBlock);
  p.drawLine(QPointF(hBlock.left(), feedbackY), QPointF(junction.x(), feedbackY));
  // Ends at 60 + 13 = 73, the lowest point of the junction's circle.
  Arrow(p, QPointF(junction.x(), feedbackY), QPointF(junction.x(), forwardY + r));

  p.setFont(PixelFont(FontFace::Sans, 20, true, true));
  p.drawText(gBlock, Qt::AlignCenter, QStringLiteral("G(s)"));
  p.drawText(hBlock, Qt::AlignCenter, QStringLiteral("H(s)"));

  p.setFont(PixelFont(FontFace::Sans, 15, false, true));
  p.drawText(QRectF(14, forwardY - 28, 50, 20), Qt::AlignLeft, QStringLiteral("R(s)"));
  p.drawText(QRectF(366, forwardY - 28, 50, 20), Qt::AlignLeft, QStringLiteral("C(s)"));
  p.drawText(QRectF(118, forwardY - 28, 50, 20), Qt::AlignLeft, QStringLiteral("E(s)"));

  p.setFont(PixelFont(FontFace::Sans, 16, true));
  p.drawText(QRectF(junction.x() - r - 14, forwardY - r - 16, 14, 16), Qt::AlignCenter,
             QStringLiteral("+"));
  p.drawText(QRectF(junction.x() - r - 16, forwardY + r - 2, 14, 16), Qt::AlignCenter,
             QStringLiteral("\u2212"));

  p.setFont(PixelFont(FontFace::Sans, 12));
  p.setPen(QColor(70, 70, 70));
  p.drawText(QRectF(gBlock.left() - 20, 6, gBlock.width() + 40, 16), Qt::AlignCenter,
             QStringLiteral("forward path"));
  p.drawText(QRectF(hBlock.left() - 20, feedbackY + 27, hBlock.width() + 40, 16), Qt::AlignCenter,
             QStringLiteral("feedback path"));
  return image;
}

}  // namespace vireo
