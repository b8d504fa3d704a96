#pragma once

#include <QProxyStyle>

class QApplication;

namespace vireo {

// The look the windows were designed for, on top of Qt's Fusion style:
// - a group box draws its caption set into the top frame line, with the etched frame at
//   half the caption's height, so that controls placed 16 pixels or more below the box's top
//   sit inside the frame, clear of the caption;
// - radio buttons and check boxes have 13-pixel indicators with 4 pixels before the caption,
//   whatever the screen's resolution, so that a caption fits the width it was designed in.
class ClassicStyle : public QProxyStyle {
  Q_OBJECT

 public:
  ClassicStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives the application the designed look at its design sizes in pixels, on a screen of any
// resolution: the ClassicStyle, style measures taken at 96 pixels per inch instead of being
// scaled with the screen, and an 11-pixel sans font for every window, its menus, hints and
// message boxes included. Call it once, right after the application object is created and
// before any window exists.
void UseClassicLook(QApplication& app);

}  // namespace vireo
