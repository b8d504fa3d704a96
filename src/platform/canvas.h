#pragma once

#include <QFont>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas_recording.h"
#include "platform/colors.h"
#include "platform/pen.h"
#include "types/pixel_rect.h"

namespace vireo {

// A rectangle in pixels; right and bottom are excluded.
// A raster picture with the drawing rules the plots rely on, pixel for pixel:
// lines leave out their end point, styled lines paint their gaps white, wide pens are
// round-ended solid strokes, not-xor mode, an xor focus rectangle, and a clip rectangle.
// Pixels live in a QImage of Format_RGB32; QPainter is used for text only.
//
// On request a canvas also records what it draws as shapes (platform/canvas_recording.h),
// for vector pages; not-xor drawing and the focus rectangle are screen feedback (cursors,
// the rubber band) and are left out of the recording. Off, recording costs one test per
// drawing operation.
//
// A canvas copied or assigned takes the picture, its recording and the drawing state, but not the
// changed callback: that belongs to whoever watches this particular canvas (a view), so
// `view.Picture() = Canvas(w, h)` keeps the view informed.
class Canvas {
 public:
  Canvas() : Canvas(0, 0) {}
  Canvas(int width, int height);  // white
  Canvas(const Canvas& other) = default;
  Canvas& operator=(const Canvas& other) = default;
  Canvas(Canvas&& other) noexcept = default;
  Canvas& operator=(Canvas&& other) noexcept = default;
  ~Canvas() = default;

  int Width() const;
  int Height() const;

  Pen& pen();
  const Pen& pen() const;
  void SetPen(const Pen& pen);

  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // paints up to but not including (x, y), then moves there
  int PenX() const;
  int PenY() const;

  // While set, nothing (text included) is painted outside the rectangle.
  void SetClipRect(const PixelRect& clip);
  void ClearClipRect();

  // Dotted outline (every other pixel) drawn by inverting pixels: drawing it twice removes it.
  void DrawFocusRect(const PixelRect& rect);

  // Text in the plot font. TextOut paints a white rectangle behind the text cell,
  // whose top left corner is (x, y).
  void SetFontPointSize(int points);
  int FontPointSize() const;
  void SetFontColor(Color color);
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  void Fill(Color color);              // the whole picture, within the clip
  void CopyFrom(const QImage& image);  // a picture made elsewhere, such as the start-up picture
  void CopyFrom(const Canvas& other);  // the whole picture, resized to the source's size
  // Every pixel of colour `from` within the clip for which `where(x, y)` holds becomes `to`
  // (a tint laid on the background, leaving what is drawn in other colours as it is).
  void RecolorWhere(Color from, Color to, const std::function<bool(int x, int y)>& where);
  Color Pixel(int x, int y) const;           // InvalidColor outside the picture
  void SetPixel(int x, int y, Color color);  // honours the clip, ignores the pen mode

  const QImage& Image() const;

  // From now on, what is drawn is recorded, beginning with the picture as it stands (nothing
  // for a blank one). A picture copied in from a recording canvas brings its recording along.
  void StartRecording();
  void StopRecording();
  // What was drawn since recording started; null while not recording.
  const CanvasRecording* Recording() const;

  // Called after every change of the pixels, so a view can repaint. It may run tens of
  // thousands of times while a plot is drawn: keep it cheap (schedule a repaint).
  void SetChangedCallback(std::function<void()> callback);

  static constexpr Color InvalidColor = 0xFFFFFFFF;

 private:
  struct Target;  // the writable pixels and the effective clip of one drawing operation

  bool BeginPaint(Target& target);
  void Changed() const;
  bool Recorded() const { return recording_ != nullptr; }
  void Record(RecordedItem item);
  void RecordPixel(int x, int y, Color color);
  void RecordWholePicture();
  // `cell` is the text's white cell as painted, `baseline` the row its letters stand on.
  void RecordText(const std::string& text, int pixels, const PixelRect& cell, int baseline,
                  const Target& t);
  void ThinLine(int x0, int y0, int x1, int y1);
  void WideLine(int x0, int y0, int x1, int y1);
  void Disc(int x, int y);
  const std::vector<int>& DiscSpans(int width);

  QImage image_;
  Pen pen_;
  int penX_ = 0;
  int penY_ = 0;
  std::optional<PixelRect> clip_;
  int fontPoints_ = 10;
  Color fontColor_ = colors::Black;
  // Shared between copies until either records more (copied on write).
  std::shared_ptr<CanvasRecording> recording_;
  // The changed callback stays with its canvas: copying brings no callback along, and
  // assigning keeps this canvas's own one and calls it, since the pixels were replaced.
  // It is the last member, so it is assigned after the picture.
  struct Watcher {
    std::function<void()> callback;
    Watcher() = default;
    Watcher(const Watcher&) noexcept {}
    Watcher& operator=(const Watcher&) {
      if (callback) callback();
      return *this;
    }
  };
  int discWidth_ = 0;           // the pen width discSpans_ was made for
  std::vector<int> discSpans_;  // per row of a dot: first and last column offset
  Watcher changed_;
};

// The plot font size: 960 / (screen pixels per inch) points, integer division.
int PlotFontPointSize();
// Logical pixels per inch of the primary screen (96 where there is none).
int ScreenPixelsPerInch();

}  // namespace vireo
