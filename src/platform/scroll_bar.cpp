#include "platform/scroll_bar.h"

#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace vireo {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  // A click gives it the keyboard, so that the arrow keys, Page Up and Page Down, Home and
  // End move it at once (Qt's scroll bars take no focus). It stays out of the Tab order.
  setFocusPolicy(Qt::ClickFocus);
  setPageStep(0);
  setSingleStep(1);
  setRange(0, 100);
  connect(this, &QAbstractSlider::valueChanged, this, [this] { emit Changed(); });
  connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::ApplyLargeStep);
}

void ScrollBar::SetPosition(int position) {
  setEnabled(true);
  setValue(position);  // clamped to the range; valueChanged only when it moves
}

void ScrollBar::SetLargeStep(int step) {
  largeStep_ = std::max(step, 0);
}

// With a page step of 0 Qt's page actions do nothing; actionTriggered runs before the
// slider takes its new position, so the large step is applied here instead.
void ScrollBar::ApplyLargeStep(int action) {
  if (action != SliderPageStepAdd && action != SliderPageStepSub) return;
  const qint64 step = action == SliderPageStepAdd ? largeStep_ : -qint64{largeStep_};
  const qint64 target = std::clamp<qint64>(sliderPosition() + step, minimum(), maximum());
  setSliderPosition(static_cast<int>(target));
}

// QScrollBar takes wheel events in event(), before wheelEvent() would see them, and moves
// by at most a page: nothing here. So the wheel is handled here. One notch of a common
// mouse wheel is 120 eighths of a degree; finer wheels and touch pads send parts of it,
// which add up. A turn away from the user is positive and moves the thumb up, towards Min,
// like every vertical scroll bar.
bool ScrollBar::event(QEvent* event) {
  // A disabled bar ignores the wheel, as every widget does.
  if (event->type() != QEvent::Wheel || !isEnabled()) return QScrollBar::event(event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint delta = wheel->angleDelta();
  const qint64 eighths = qint64{wheelRemainder_} + (delta.y() != 0 ? delta.y() : delta.x());
  const qint64 notches = eighths / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ = static_cast<int>(eighths % QWheelEvent::DefaultDeltasPerStep);
  // Steps beyond the length of the bar would find it at its end; they are not taken.
  const qint64 steps = std::min<qint64>(std::llabs(notches), qint64{maximum()} - minimum());
  for (qint64 i = 0; i < steps; ++i) {
    triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
  }
  wheel->accept();
  return true;
}

}  // namespace vireo
