#include "platform/pixel_font.h"

#include <algorithm>

namespace vireo {

QFont PixelFont(FontFace face, int pixels, bool bold, bool italic) {
  QFont font(face == FontFace::Mono ? QStringLiteral("Liberation Mono")
                                    : QStringLiteral("Liberation Sans"));
  // The style hint picks a face of the same kind where the stand-in is missing.
  font.setStyleHint(face == FontFace::Mono ? QFont::Monospace : QFont::SansSerif);
  font.setPixelSize(std::max(pixels, 1));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace vireo
