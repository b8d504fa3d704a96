#include "app/control_style.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/system_colors.h"

namespace vireo {

QFont SansFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont MonoFont(int pixels) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixels);
  return font;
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
  return edit->text().toLocal8Bit().toStdString();
}

}  // namespace vireo
