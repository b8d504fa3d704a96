#pragma once

#include <QFont>

namespace vireo {

// The typefaces of the program. The designed faces are not on every desktop, so each has a
// stand-in that the install scripts provide: Tahoma and Arial become Liberation Sans,
// Lucida Console becomes Liberation Mono.
enum class FontFace { Sans, Mono };

// A face sized in pixels, not points, so that text keeps its designed size in pixels on a
// screen of any resolution and fits the controls that were designed around it.
QFont PixelFont(FontFace face, int pixels, bool bold = false, bool italic = false);

}  // namespace vireo
