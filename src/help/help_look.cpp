#include "help/help_look.h"

#include <QTextEdit>

namespace vireo {

namespace {

QFont Face(const char* family, int pixels, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont FormFont() {
  return Face("Liberation Sans", 11, false);
}

QFont LabelFont(bool bold) {
  return Face("Liberation Sans", 13, bold);
}

QFont HelpTextFont() {
  QFont font = Face("Liberation Mono", 16, false);
  font.setStyleHint(QFont::Monospace);
  return font;
}

void KeepSelectionVisible(QTextEdit* edit) {
  QPalette palette = edit->palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  edit->setPalette(palette);
}

}  // namespace vireo
