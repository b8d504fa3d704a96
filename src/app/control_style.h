#pragma once

#include <QFont>

#include "platform/colors.h"

class QWidget;

namespace vireo {

// Stand-ins for the designed typefaces, sized in pixels so that the window keeps its
// design size on any screen: Tahoma and Arial map to Liberation Sans, Lucida Console to
// Liberation Mono.
QFont SansFont(int pixels, bool bold = false);
QFont MonoFont(int pixels);

// The caption colour of a button (the response buttons turn red while their mode is on).
void SetCaptionColor(QWidget* button, Color color);
Color CaptionColor(const QWidget* button);

}  // namespace vireo
