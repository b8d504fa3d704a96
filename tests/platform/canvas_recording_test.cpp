// What a recording canvas records: nothing while off, the painted part of each line, pixels
// merged into rectangles, a recolouring as the changed pixels, no screen feedback (not-xor,
// the focus rectangle), and a copy's own drawing kept apart from its source's.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/canvas.h"

namespace vireo {
namespace {

std::vector<RecordedItem> Items(const Canvas& canvas) {
  std::vector<RecordedItem> items;
  for (const RecordedItem* item : RecordedItems(*canvas.Recording())) items.push_back(*item);
  return items;
}

TEST(CanvasRecording, IsOffUntilStartedAndBeginsWithThePicture) {
  Canvas canvas(20, 10);
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 5);
  EXPECT_EQ(canvas.Recording(), nullptr);
  canvas.StartRecording();  // the line drawn before: the picture as it stands
  ASSERT_EQ(Items(canvas).size(), 1u);
  EXPECT_TRUE(std::holds_alternative<RecordedImage>(Items(canvas)[0]));
  Canvas blank(20, 10);
  blank.StartRecording();
  EXPECT_TRUE(Items(blank).empty());
  canvas.StopRecording();
  EXPECT_EQ(canvas.Recording(), nullptr);
}

// A line is recorded with the steps that were painted: those inside the clip.
TEST(CanvasRecording, KeepsTheStepsOfALineInsideTheClip) {
  Canvas canvas(30, 10);
  canvas.StartRecording();
  canvas.SetClipRect({0, 0, 10, 10});
  canvas.SetPen(Pen{colors::Red, 1, PenStyle::Dot});
  canvas.MoveTo(-10, 5);
  canvas.LineTo(20, 5);
  ASSERT_EQ(Items(canvas).size(), 1u);
  const auto items = Items(canvas);
  const auto& line = std::get<RecordedLine>(items[0]);
  EXPECT_EQ(line.first, 10);  // x = 0
  EXPECT_EQ(line.last, 19);   // x = 9
  EXPECT_EQ(line.major, 30);
  EXPECT_EQ(line.style, PenStyle::Dot);
  EXPECT_EQ(line.color, colors::Red);
}

TEST(CanvasRecording, LeavesOutNotXorDrawingAndTheFocusRectangle) {
  Canvas canvas(30, 10);
  canvas.StartRecording();
  canvas.SetPen(Pen{colors::Gray, 1, PenStyle::Solid, PenMode::NotXor});
  canvas.MoveTo(0, 5);
  canvas.LineTo(20, 5);
  canvas.SetPen(Pen{colors::Gray, 3, PenStyle::Solid, PenMode::NotXor});
  canvas.LineTo(20, 8);
  canvas.DrawFocusRect({2, 2, 12, 8});
  EXPECT_NE(canvas.Pixel(5, 5), colors::White);  // drawn on the pixels all the same
  EXPECT_TRUE(Items(canvas).empty());
}

// Pixels continuing a row, or a column of single pixels, become one rectangle.
TEST(CanvasRecording, MergesNeighbouringPixelsIntoRectangles) {
  Canvas canvas(20, 10);
  canvas.StartRecording();
  for (int x = 3; x < 8; ++x) canvas.SetPixel(x, 2, colors::Red);
  for (int y = 4; y < 9; ++y) canvas.SetPixel(10, y, colors::Red);
  canvas.SetPixel(11, 8, colors::Blue);
  const auto items = Items(canvas);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<RecordedRect>(items[0]).rect, (PixelRect{3, 2, 8, 3}));
  EXPECT_EQ(std::get<RecordedRect>(items[1]).rect, (PixelRect{10, 4, 11, 9}));
  EXPECT_EQ(std::get<RecordedRect>(items[2]).color, colors::Blue);
}

// A recolouring is the pixels it changed, over transparency, in the box they fill.
TEST(CanvasRecording, RecordsARecolouringAsTheChangedPixels) {
  Canvas canvas(20, 10);
  canvas.StartRecording();
  canvas.SetPixel(5, 5, colors::Red);
  canvas.RecolorWhere(colors::White, colors::Blue,
                      [](int x, int y) { return x >= 4 && x < 7 && y >= 4 && y < 6; });
  const auto items = Items(canvas);
  ASSERT_EQ(items.size(), 2u);
  const auto& tint = std::get<RecordedImage>(items[1]);
  EXPECT_EQ(tint.x, 4);
  EXPECT_EQ(tint.y, 4);
  ASSERT_EQ(tint.image.size(), QSize(3, 2));
  EXPECT_EQ(tint.image.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(qAlpha(tint.image.pixel(1, 1)), 0);  // the red pixel stays red
}

// A copy shares its source's recording; what is drawn on either afterwards is its own.
TEST(CanvasRecording, ACopyDrawsOnWithoutChangingItsSource) {
  Canvas source(20, 10);
  source.StartRecording();
  source.Fill(colors::White);
  Canvas copy(20, 10);
  copy.StartRecording();
  copy.CopyFrom(source);
  copy.SetPixel(1, 1, colors::Red);
  source.SetPixel(2, 2, colors::Blue);
  const auto copied = Items(copy);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(std::get<RecordedRect>(copied[1]).color, colors::Red);
  const auto own = Items(source);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(std::get<RecordedRect>(own[1]).color, colors::Blue);
}

}  // namespace
}  // namespace vireo
