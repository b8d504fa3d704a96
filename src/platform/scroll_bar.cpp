#include "platform/scroll_bar.h"

#include <algorithm>

namespace vireo {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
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

}  // namespace vireo
