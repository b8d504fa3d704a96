#pragma once

#include <QWidget>

#include "platform/canvas.h"

namespace vireo {

// Shows a Canvas one to one at its top left corner and repaints whenever the canvas
// changes. Reports the mouse in picture coordinates (movement is reported with or without
// a button held) and carries a hint (the widget's tool tip) that can be switched off
// without losing its text.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  Canvas& Picture() { return picture_; }
  const Canvas& Picture() const { return picture_; }

  // Whether the tool tip is shown; its text is the widget's toolTip(). On by default.
  void SetShowHint(bool show);
  bool ShowHint() const { return showHint_; }

  QSize sizeHint() const override;

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);
  // The second press of a double-click, which comes instead of its MouseDown.
  void MouseDoubleClick(Qt::MouseButton button, int x, int y);
  void MouseEnter();
  void MouseLeave();
  void Clicked();  // left button pressed and released over the picture

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Canvas picture_;
  bool repaintPending_ = false;
  bool showHint_ = true;
  bool leftPressed_ = false;
};

// Whether the mouse has gone from a press at `press` to `now` far enough for a drag: the
// platform's drag distance (QApplication::startDragDistance), measured as Qt measures it,
// as the Manhattan length. Less is a click, whatever a trembling hand added to it.
bool IsDragTravel(QPoint press, QPoint now);

}  // namespace vireo
