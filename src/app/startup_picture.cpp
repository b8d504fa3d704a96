/*
 * Paints the picture in layers on a white ground: the locus on the right, the texts on the left
 * and the border last, so that nothing covers it. The locus is computed at each call: two
 * coefficient strings are read, normalised, swept over the gain range and drawn on a canvas, whose
 * image is copied into place.
 */
#include "app/startup_picture.h"

#include <QFont>
#include <QPainter>
#include <memory>

#include "calculation/locus_calculation.h"
#include "input/transfer_function.h"
#include "platform/canvas.h"
#include "platform/pixel_font.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"

namespace vireo {

namespace {

constexpr int Width = 573;
constexpr int Height = 421;
constexpr int LocusLeft = 232;  // the locus fills the right part of the picture
constexpr int LocusTop = 8;

QFont Sans(int pixels, bool bold = false, bool italic = false) {
  return PixelFont(FontFace::Sans, pixels, bold, italic);
}

// The start-up function over gains 0 to 100, calculated and drawn by Calculate's code.
QImage StartupLocus(int width, int height) {
  // Coefficients run from the highest power of s down, so "1 0.1 5" stands for s^2 + 0.1 s + 5.
  const TransferFunctionRead read = ReadTransferFunction("1 20", "1 0.1 5");
  const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
  std::unique_ptr<LocusStore> store;
  const CalculationOutcome outcome =
      CalculateLocus({monic.function, GainRange{0.0, 100.0}, PlotDensity::Normal, monic.defaultGain,
                      width, height},
                     store);
  Canvas canvas(width, height);
  const LocusCalculation& locus = *outcome.calculation;
  DrawLocusPicture(canvas, locus.Plot, ZoomState{}, *locus.Store, locus.Zeros(),
                   locus.OpenLoopPoles(), true);
  return canvas.Image();
}

}  // namespace

QImage MakeStartupPicture(const QString& versionText) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  // The locus gets 573 - 232 - 8 = 333 by 421 - 2 * 8 = 405 pixels, which leaves 8 free at the
  // top, right and bottom.
  p.drawImage(LocusLeft, LocusTop, StartupLocus(Width - LocusLeft - 8, Height - 2 * LocusTop));

  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(0, 0, 160));
  p.setFont(Sans(56, true));
  p.drawText(QRectF(20, 60, 210, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vireo"));
  p.setPen(QColor(40, 40, 40));
  p.setFont(Sans(16, false, true));
  p.drawText(QRectF(22, 140, 200, 90), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Root locus, responses and Bode plots of linear feedback loops"));
  p.setFont(Sans(13));
  p.drawText(QRectF(22, 240, 205, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Version ") + versionText);
  p.setPen(QColor(90, 90, 90));
  p.setFont(Sans(12));
  // The caption repeats the function and gain range set in StartupLocus, so the two must change
  // together.
  p.drawText(QRectF(22, 300, 200, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Enter GH(s) below and press Calculate. Shown: the locus of "
                            "(s + 20) / (s\u00B2 + 0.1s + 5) for gains 0 to 100."));

  p.setPen(QPen(QColor(0, 0, 160), 1));
  p.setBrush(Qt::NoBrush);
  // The sides run through the centres of the outermost pixels, 0.5 to 572.5 across and 0.5 to
  // 420.5 down.
  p.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));
  return image;
}

}  // namespace vireo
