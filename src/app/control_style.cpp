#include "app/control_style.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/pixel_font.h"
#include "platform/system_colors.h"

namespace vireo {

QFont SansFont(int pixels, bool bold) {
  return PixelFont(FontFace::Sans, pixels, bold);
}

QFont MonoFont(int pixels) {
  return PixelFont(FontFace::Mono, pixels);
}

void SetCaptionColor(QWidget* button, Color color) {
  QPalette palette = button->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::ButtonText, ToQColor(color));
  }
  button->setPalette(palette);
}

Color CaptionColor(const QWidget* button) {
  return FromQColor(button->palette().color(QPalette::Active, QPalette::ButtonText));
}

std::string EditText(const QLineEdit* edit) {
  return edit->text().toUtf8().toStdString();
}

}  // namespace vireo
