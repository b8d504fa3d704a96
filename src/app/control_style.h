#pragma once

#include <QFont>

#include "platform/colors.h"

#include <string>

class QLineEdit;
class QWidget;

namespace vireo {

// The main window's typefaces, sized in pixels so that the window keeps its design size on
// any screen: the sans face for Tahoma and Arial, the monospaced one for Lucida Console
// (PixelFont in platform/pixel_font.h).
QFont SansFont(int pixels, bool bold = false);
QFont MonoFont(int pixels);

// The caption colour of a button (the response buttons turn red while their mode is on).
void SetCaptionColor(QWidget* button, Color color);
Color CaptionColor(const QWidget* button);

// An edit box's text as the input rules examine it: UTF-8, as vireo-cli's arguments are.
std::string EditText(const QLineEdit* edit);

}  // namespace vireo
