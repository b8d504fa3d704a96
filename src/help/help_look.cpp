/*
 * Supplies the fonts of the help dialogs and the palette change that keeps a selection visible.
 */
#include "help/help_look.h"

#include <QTextEdit>

#include "platform/pixel_font.h"

namespace vireo {

QFont FormFont() {
  return PixelFont(FontFace::Sans, 11);
}

QFont LabelFont(bool bold) {
  return PixelFont(FontFace::Sans, 13, bold);
}

QFont HelpTextFont() {
  return PixelFont(FontFace::Mono, 16);
}

void KeepSelectionVisible(QTextEdit* edit) {
  QPalette palette = edit->palette();
  // Only these two roles of the inactive group change; the other colours stay as they were.
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  edit->setPalette(palette);
}

}  // namespace vireo
