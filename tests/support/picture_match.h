#pragma once

// Compares a raster picture with a rendering of its vector page, allowing for antialiasing:
//  - every pixel q of the rendering is at least half a colour p found within 1 pixel of it in
//    the picture (white counts among them), blended with any other: 2q - p is a colour, to
//    within 40 of 255 in each channel. An edge blends what lies on either side of it, and
//    what a shape covers in the picture may show through at its antialiased edge;
//  - every pixel c of the picture that is not near white (more than 64 from it: a tint or a
//    gap of one pixel between shapes may be covered by their antialiased edges) has, within 1
//    pixel, a pixel of the rendering that is c itself, or at least 30 % of the way from a colour
//    beside c to c (an edge that covers a third of the pixel), to within 40 (Euclidean in RGB).
// A shape moved by 2 pixels fails both: the rendering shows its colour where the picture
// holds only background, and the picture's pixels find nothing like them in the rendering.
// Text is left out (`textBoxes`): the picture's glyphs are hinted to whole pixels and the
// page's are laid out from the outlines, so letters drift apart along a label;
// TextInkMismatch compares where a label's ink lies instead.

// Compiled once, optimised (picture_match.cpp, the test library vireo_test_pictures): the
// comparisons visit every pixel several times.

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace vireo::test_support {

// Empty when the rendering matches the picture; otherwise the first pixels that fail, so
// that a failure says where.
std::string PictureMismatch(const QImage& picture, const QImage& rendering,
                            const std::vector<QRect>& textBoxes = {});

// The box around the pixels of colour `ink` (or within 96 of it) inside `box`; empty for none.
QRect InkBox(const QImage& image, const QRect& box, QRgb ink);

// A label's ink in the picture and in the rendering: both there, in its colour, their boxes'
// left, top and bottom edges within 1 pixel and their right edges within `drift` (the
// letters' advance differs between hinted and outline text).
std::string TextInkMismatch(const QImage& picture, const QImage& rendering, const QRect& box,
                            QRgb ink, int drift);

}  // namespace vireo::test_support
