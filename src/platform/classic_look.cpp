#include "platform/classic_look.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "platform/pixel_font.h"

namespace vireo {

namespace {

constexpr int IndicatorSize = 13;    // radio button and check box indicators
constexpr int IndicatorSpacing = 4;  // from the indicator to its caption
constexpr int CaptionLeft = 8;       // a group box's caption starts this far in
constexpr int CaptionPadding = 2;    // frame line left out on each side of the caption
constexpr int ApplicationFontPixels = 11;

// The group boxes drawn here: those without a check box in their title.
const QStyleOptionGroupBox* PlainGroupBox(const QStyleOptionComplex* option) {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (box == nullptr || box->subControls.testFlag(QStyle::SC_GroupBoxCheckBox)) return nullptr;
  return box;
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return IndicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return IndicatorSpacing;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
  const QStyleOptionGroupBox* box = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
  if (box == nullptr) return QProxyStyle::subControlRect(control, option, subControl, widget);

  const QRect r = box->rect;
  const int captionHeight = box->fontMetrics.height();
  // The frame line runs through the middle of the caption.
  const int frameTop = r.top() + std::max(captionHeight / 2 - 1, 0);
  switch (subControl) {
    case SC_GroupBoxFrame:
      return QRect(r.left(), frameTop, r.width(), r.bottom() + 1 - frameTop);
    case SC_GroupBoxLabel: {
      if (box->text.isEmpty()) return QRect();
      const int textWidth = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width();
      const int width = std::min(textWidth + 2 * CaptionPadding, r.width() - CaptionLeft);
      const QRect label(r.left() + CaptionLeft - CaptionPadding, r.top(), width, captionHeight);
      return visualRect(box->direction, r, label);
    }
    case SC_GroupBoxContents:
      return QRect(r.left() + 2, r.top() + captionHeight, r.width() - 4,
                   r.height() - captionHeight - 2);
    default:
      return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const QStyleOptionGroupBox* box = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
  if (box == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }

  const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
  const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);

  // An etched frame: a shadow outline, and a light one a pixel right of and below it. The
  // line is left out behind the caption.
  if (box->subControls.testFlag(SC_GroupBoxFrame)) {
    QRegion clip(box->rect);
    if (label.isValid()) clip -= QRegion(label);
    painter->setClipRegion(clip);
    const QRect outline(frame.left(), frame.top(), frame.width() - 2, frame.height() - 2);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(box->palette.color(QPalette::Dark), 0));
    painter->drawRect(outline);
    painter->setPen(QPen(box->palette.color(QPalette::Light), 0));
    painter->drawRect(outline.translated(1, 1));
    painter->setClipping(false);
  }

  if (box->subControls.testFlag(SC_GroupBoxLabel) && label.isValid()) {
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget)) flags |= Qt::TextHideMnemonic;
    const QRect text = label.adjusted(CaptionPadding, 0, -CaptionPadding, 0);
    proxy()->drawItemText(painter, text, flags, box->palette, box->state.testFlag(State_Enabled),
                          box->text, QPalette::WindowText);
  }
  painter->restore();
}

void UseClassicLook(QApplication& app) {
  // The style measures (indicators, scroll bars, margins, icons) are then those of a
  // 96-pixel-per-inch screen everywhere; fonts in pixels do the same for the text.
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
  app.setStyle(new ClassicStyle);
  // Also replaces the platform's fonts for menus, hints and message boxes, given in points.
  QApplication::setFont(PixelFont(FontFace::Sans, ApplicationFontPixels));
}

}  // namespace vireo
