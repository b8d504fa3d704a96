#pragma once

#include <QScrollBar>

namespace vireo {

// A vertical scrollbar with Min, Max, Position, a small and a large step. Its page size is
// 0, so the thumb keeps its size whatever the large step; the large step (clicks in the
// trough, Page Up and Page Down) moves the position by LargeStep. Position Max is the
// bottom. Changed() is emitted whenever the position actually changes, whether the user
// or the program moved it (a new range that pushes the position along counts too), and
// never when a setting leaves it where it was. Setting a position also enables the bar.
// The mouse wheel moves the position by one small step per notch, up for a turn away from
// the user (Qt's own wheel handling moves at most a page, which is nothing here). A click
// gives it the keyboard focus.
class ScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit ScrollBar(QWidget* parent = nullptr);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  int SmallStep() const { return singleStep(); }
  int LargeStep() const { return largeStep_; }

  void SetMin(int min) { setMinimum(min); }
  void SetMax(int max) { setMaximum(max); }
  void SetRange(int min, int max) { setRange(min, max); }
  void SetPosition(int position);  // kept within Min..Max; enables the bar
  void SetSmallStep(int step) { setSingleStep(step); }
  void SetLargeStep(int step);

 signals:
  void Changed();

 protected:
  bool event(QEvent* event) override;

 private:
  void ApplyLargeStep(int action);

  int largeStep_ = 0;
  int wheelRemainder_ = 0;  // eighths of a degree not yet amounting to a notch
};

}  // namespace vireo
