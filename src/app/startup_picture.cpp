#include "app/startup_picture.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <cmath>
#include <complex>
#include <utility>

namespace vireo {

namespace {

constexpr int kWidth = 573;
constexpr int kHeight = 421;

QFont Sans(int pixels, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The closed-loop poles of the start-up function at gain k: the roots of
// s^2 + (0.1 + k) s + (5 + 20 k).
std::pair<std::complex<double>, std::complex<double>> ClosedLoopPoles(double k) {
  const double b = 0.1 + k;
  const double c = 5 + 20 * k;
  const std::complex<double> root = std::sqrt(std::complex<double>(b * b - 4 * c, 0));
  return {(-b + root) / 2.0, (-b - root) / 2.0};
}

// A square plot of the complex plane, -44..4 on both axes' spans of 48 units.
struct Plane {
  QRectF area;
  double left = -44;
  double top = 24;
  double span = 48;
  QPointF operator()(std::complex<double> s) const {
    const double scale = area.width() / span;
    return {area.left() + (s.real() - left) * scale, area.top() + (top - s.imag()) * scale};
  }
};

void DrawLocus(QPainter& p, const Plane& plane) {
  const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0), fuchsia(255, 0, 255);

  p.setPen(QPen(QColor(255, 160, 160), 1, Qt::DotLine));
  for (int v = -40; v <= 0; v += 10) {
    p.drawLine(plane({double(v), 24}), plane({double(v), -24}));
  }
  for (int v = -20; v <= 20; v += 10) {
    p.drawLine(plane({-44, double(v)}), plane({4, double(v)}));
  }
  p.setPen(QPen(red, 1));
  p.drawRect(plane.area);
  p.drawLine(plane({-44, 0}), plane({4, 0}));
  p.drawLine(plane({0, 24}), plane({0, -24}));
  p.setFont(Sans(11));
  p.drawText(plane({-42.5, 22.5}), QStringLiteral("jw"));
  p.drawText(plane({1, -1.5}) + QPointF(0, 10), QStringLiteral("0"));

  // The sweep: gains growing geometrically, as the program steps them.
  p.save();
  p.setClipRect(plane.area);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  for (double k = 0.005; k < 4000; k *= 1.06) {
    const auto [a, b] = ClosedLoopPoles(k);
    p.drawEllipse(plane(a), 1.6, 1.6);
    p.drawEllipse(plane(b), 1.6, 1.6);
  }
  p.restore();

  // Zero and open-loop poles.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(green, 2));
  p.drawEllipse(plane({-20, 0}), 5, 5);
  for (double im : {std::sqrt(4.9975), -std::sqrt(4.9975)}) {
    const QPointF c = plane({-0.05, im});
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
  }

  // The poles at one selected gain, with the damping line of the upper one.
  const auto [upper, lower] = ClosedLoopPoles(4.0);
  p.setPen(QPen(fuchsia, 1, Qt::DashLine));
  p.drawLine(plane(upper), plane({0, 0}));
  p.setPen(QPen(fuchsia, 2));
  for (auto pole : {upper, lower}) {
    p.drawRect(QRectF(plane(pole) - QPointF(4, 4), QSizeF(8, 8)));
  }
}

}  // namespace

QImage MakeStartupPicture(const QString& versionText) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  Plane plane;
  plane.area = QRectF(246.5, 52.5, 308, 308);
  DrawLocus(p, plane);

  p.setPen(QColor(0, 0, 160));
  p.setFont(Sans(56, true));
  p.drawText(QRectF(20, 60, 220, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vireo"));
  p.setPen(QColor(40, 40, 40));
  p.setFont(Sans(16, false, true));
  p.drawText(QRectF(22, 140, 210, 90), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Root locus, responses and Bode plots of linear feedback loops"));
  p.setFont(Sans(13));
  p.drawText(QRectF(22, 240, 215, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Version ") + versionText);
  p.setPen(QColor(90, 90, 90));
  p.setFont(Sans(12));
  p.drawText(QRectF(22, 300, 215, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Enter GH(s) below and press Calculate. Shown: the locus of "
                            "(s + 20) / (s\u00B2 + 0.1s + 5) for gains 0 to 4000."));

  p.setPen(QPen(QColor(0, 0, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
  return image;
}

}  // namespace vireo
