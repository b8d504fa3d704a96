#pragma once

#include <QColor>
#include <QPalette>

#include "platform/colors.h"

class QWidget;

namespace vireo {

// The system colours the program paints controls with, taken from the application
// palette: button face (panels, the listing), button shadow (the flash after a copy),
// window (the background of text areas) and window frame (their flash).
enum class SystemColor { ButtonFace, ButtonShadow, Window, WindowFrame };

QPalette::ColorRole PaletteRole(SystemColor color);
QColor SystemQColor(SystemColor color);
Color SystemColorValue(SystemColor color);  // as 0x00BBGGRR

QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

// Paints a widget's background (and, for text areas, the text background) in a colour.
void SetBackgroundColor(QWidget* widget, const QColor& color);

}  // namespace vireo
