#include "platform/system_colors.h"

#include <QApplication>
#include <QWidget>

namespace vireo {

QPalette::ColorRole PaletteRole(SystemColor color) {
  switch (color) {
    case SystemColor::ButtonFace:
      return QPalette::Button;
    case SystemColor::ButtonShadow:
      return QPalette::Dark;  // the shaded edge of a button, a mid-dark gray
    case SystemColor::Window:
      return QPalette::Base;  // the background of text entry areas
    case SystemColor::WindowFrame:
      return QPalette::Shadow;  // the darkest frame colour
  }
  return QPalette::Window;
}

QColor SystemQColor(SystemColor color) {
  return QApplication::palette().color(QPalette::Active, PaletteRole(color));
}

Color SystemColorValue(SystemColor color) {
  return FromQColor(SystemQColor(color));
}

QColor ToQColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

Color FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<Color>(rgb.red()) | (static_cast<Color>(rgb.green()) << 8) |
         (static_cast<Color>(rgb.blue()) << 16);
}

void SetBackgroundColor(QWidget* widget, const QColor& color) {
  // Panels fill with Window; text areas paint their viewport, which inherits the
  // palette, with Base.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace vireo
