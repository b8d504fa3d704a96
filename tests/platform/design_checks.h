#pragma once

// Checks of a window laid out at its designed pixel places: every caption fits its control
// and every control lies inside its parent, and inside the frame of its group box, clear of
// the box's caption. Each fault found is described in a line of text; none means all fit.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <string>
#include <vector>

namespace vireo::testing {

inline std::string Describe(const QWidget* widget) {
  QString text = widget->property("text").toString();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) text = box->title();
  return std::string(widget->metaObject()->className()) + " \"" +
         (text.isEmpty() ? widget->objectName() : text).toStdString() + "\"";
}

inline int CaptionWidth(const QWidget* widget, const QString& caption) {
  return widget->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
}

// The room a button's caption is drawn in, as its style gives it.
inline QRect CaptionRoom(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle::SubElement room = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(button)) room = QStyle::SE_RadioButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) room = QStyle::SE_CheckBoxContents;
  return button->style()->subElementRect(room, &option, button);
}

inline void CheckGroupBox(const QGroupBox* box, std::vector<std::string>& faults) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QStyle* style = box->style();
  const QRect frame =
      style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
  const QRect label =
      style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  if (label.width() < CaptionWidth(box, box->title()) || !box->rect().contains(label)) {
    faults.push_back(Describe(box) + ": caption does not fit");
  }
  // Inside the frame line (two pixels of an etched frame), below the caption.
  const QRect inside = frame.adjusted(2, 2, -2, -2);
  for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisibleTo(box)) continue;
    if (!inside.contains(child->geometry()) || child->geometry().intersects(label)) {
      faults.push_back(Describe(child) + " crosses the frame or caption of " + Describe(box));
    }
  }
}

inline std::vector<std::string> LayoutFaults(const QWidget* window) {
  std::vector<std::string> faults;
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window) || widget->isWindow()) continue;
    const QWidget* parent = widget->parentWidget();
    if (parent != nullptr && !parent->rect().contains(widget->geometry())) {
      faults.push_back(Describe(widget) + " runs past its parent's edge");
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      const QRect room = CaptionRoom(button) & button->rect();
      if (CaptionWidth(button, button->text()) > room.width()) {
        faults.push_back(Describe(button) + ": caption wider than its room (" +
                         std::to_string(CaptionWidth(button, button->text())) + " > " +
                         std::to_string(room.width()) + ")");
      }
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->wordWrap()) {
        // A wrapped text must fit in the lines the label has room for.
        if (label->heightForWidth(label->width()) > label->height()) {
          faults.push_back(Describe(label) + ": wraps to more lines than the label holds");
        }
      } else if (!label->text().isEmpty() &&
                 CaptionWidth(label, label->text()) > label->contentsRect().width()) {
        faults.push_back(Describe(label) + ": caption wider than the label");
      }
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) CheckGroupBox(box, faults);
  }
  return faults;
}

}  // namespace vireo::testing
