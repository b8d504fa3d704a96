#include "app/control_style.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>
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

// The style keeps the pictures of the buttons it has drawn in the application's pixmap
// cache, found again by their palette's identity; a palette made afresh for every change
// of the caption's colour is a new identity each time, and "Use Default", recoloured by
// every scan update, filled the cache with pictures never drawn again (10 MB of them).
// So each button keeps the palette it was given for each colour and is given it again.
void SetCaptionColor(QWidget* button, Color color) {
  const QByteArray name = "vireoCaptionPalette" + QByteArray::number(color);
  const QVariant kept = button->property(name.constData());
  if (kept.isValid()) {
    button->setPalette(kept.value<QPalette>());
    return;
  }
  QPalette palette = button->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::ButtonText, ToQColor(color));
  }
  // A widget given a palette that leaves colours unset fills them in from its parent's
  // into a new palette, a new identity each time; one that sets them all is taken as it
  // is. The application's palette is set once, at start, so nothing is left to follow.
  for (auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colorRole = QPalette::ColorRole(role);
      palette.setBrush(group, colorRole, palette.brush(group, colorRole));
    }
  }
  button->setPalette(palette);
  button->setProperty(name.constData(), QVariant::fromValue(palette));
}

Color CaptionColor(const QWidget* button) {
  return FromQColor(button->palette().color(QPalette::Active, QPalette::ButtonText));
}

std::string EditText(const QLineEdit* edit) {
  return edit->text().toUtf8().toStdString();
}

}  // namespace vireo
