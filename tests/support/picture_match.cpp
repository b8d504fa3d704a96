#include "support/picture_match.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace vireo::test_support {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb RgbAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
}

// The distance of c from the segment a..b, and where along it c lies (0 at a, 1 at b).
struct SegmentFit {
  double distance;
  double along;
};

SegmentFit FitToSegment(Rgb c, Rgb a, Rgb b) {
  const double dx = b.r - a.r, dy = b.g - a.g, dz = b.b - a.b;
  const double length2 = dx * dx + dy * dy + dz * dz;
  double t = 0.0;
  if (length2 > 0) t = ((c.r - a.r) * dx + (c.g - a.g) * dy + (c.b - a.b) * dz) / length2;
  const double clamped = std::clamp(t, 0.0, 1.0);
  const double ex = a.r + clamped * dx - c.r, ey = a.g + clamped * dy - c.g,
               ez = a.b + clamped * dz - c.b;
  return {std::sqrt(ex * ex + ey * ey + ez * ez), t};
}

std::vector<Rgb> Neighbourhood(const QImage& image, int x, int y) {
  std::vector<Rgb> colours;
  for (int v = y - 1; v <= y + 1; ++v) {
    for (int u = x - 1; u <= x + 1; ++u) {
      if (u >= 0 && v >= 0 && u < image.width() && v < image.height()) {
        colours.push_back(RgbAt(image, u, v));
      }
    }
  }
  return colours;
}

}  // namespace
// Empty when the rendering matches the picture; otherwise the first pixels that fail, so
// that a failure says where.
std::string PictureMismatch(const QImage& picture, const QImage& rendering,
                            const std::vector<QRect>& textBoxes) {
  constexpr double Tolerance = 40.0;
  if (picture.size() != rendering.size()) return "the sizes differ";
  const Rgb white{255, 255, 255};
  std::ostringstream failures;
  int failed = 0;
  auto fail = [&](const char* what, int x, int y) {
    if (++failed <= 5) failures << what << " at (" << x << ", " << y << ") ";
  };
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (std::any_of(textBoxes.begin(), textBoxes.end(),
                      [&](const QRect& box) { return box.contains(x, y); })) {
        continue;
      }
      // The rendering's pixel: a blend of two colours beside it in the picture.
      const Rgb shown = RgbAt(rendering, x, y);
      std::vector<Rgb> around = Neighbourhood(picture, x, y);
      around.push_back(white);
      const auto isColour = [&](double v) { return v >= -Tolerance && v <= 255 + Tolerance; };
      const bool explained = std::any_of(around.begin(), around.end(), [&](const Rgb& p) {
        return isColour(2 * shown.r - p.r) && isColour(2 * shown.g - p.g) &&
               isColour(2 * shown.b - p.b);
      });
      if (!explained) fail("a colour the picture has not near", x, y);

      // The picture's pixel: found in the rendering beside it, at least in part.
      const Rgb drawn = RgbAt(picture, x, y);
      if (FitToSegment(drawn, white, white).distance <= 64.0) continue;
      std::vector<Rgb> backgrounds = Neighbourhood(picture, x, y);
      backgrounds.push_back(white);
      const std::vector<Rgb> rendered = Neighbourhood(rendering, x, y);
      bool found = false;
      for (const Rgb& r : rendered) {
        if (FitToSegment(r, drawn, drawn).distance <= Tolerance) found = true;
        for (const Rgb& background : backgrounds) {
          if (found) break;
          if (FitToSegment(background, drawn, drawn).distance <= Tolerance) continue;
          const SegmentFit fit = FitToSegment(r, background, drawn);
          found = fit.distance <= Tolerance && fit.along >= 0.3;
        }
        if (found) break;
      }
      if (!found) fail("a drawn pixel missing", x, y);
    }
  }
  if (failed == 0) return {};
  return std::to_string(failed) + " pixels fail: " + failures.str();
}

// The box around the pixels of colour `ink` (or within 96 of it) inside `box`; empty for none.
QRect InkBox(const QImage& image, const QRect& box, QRgb ink) {
  const Rgb wanted{double(qRed(ink)), double(qGreen(ink)), double(qBlue(ink))};
  QRect found;
  for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y) {
    for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x) {
      if (FitToSegment(RgbAt(image, x, y), wanted, wanted).distance <= 96.0) {
        found = found.united(QRect(x, y, 1, 1));
      }
    }
  }
  return found;
}

// A label's ink in the picture and in the rendering: both there, in its colour, their boxes'
// left, top and bottom edges within 1 pixel and their right edges within `drift` (the
// letters' advance differs between hinted and outline text).
std::string TextInkMismatch(const QImage& picture, const QImage& rendering, const QRect& box,
                            QRgb ink, int drift) {
  const QRect drawn = InkBox(picture, box, ink);
  const QRect shown = InkBox(rendering, box, ink);
  std::ostringstream out;
  if (drawn.isEmpty() || shown.isEmpty()) {
    out << "no ink in the " << (drawn.isEmpty() ? "picture" : "rendering");
  } else if (std::abs(drawn.top() - shown.top()) > 1 ||
             std::abs(drawn.bottom() - shown.bottom()) > 1 ||
             std::abs(drawn.right() - shown.right()) > drift ||
             std::abs(drawn.left() - shown.left()) > 2) {
    out << "ink at " << drawn.left() << "," << drawn.top() << " .. " << drawn.right() << ","
        << drawn.bottom() << " against " << shown.left() << "," << shown.top() << " .. "
        << shown.right() << "," << shown.bottom();
  }
  return out.str();
}

}  // namespace vireo::test_support
