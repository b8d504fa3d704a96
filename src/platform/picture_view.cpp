/*
 * Draws the canvas image in a widget and turns Qt mouse events into signals, with positions
 * rounded to whole pixels. A canvas change sets repaintPending_ and schedules an update;
 * paintEvent clears the flag, so that the next change can schedule another. A left press sets
 * leftPressed_, which the release reads to decide whether to emit Clicked.
 */
#include "platform/picture_view.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vireo {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // The canvas reports every line it draws; one scheduled repaint covers them all.
  picture_.SetChangedCallback([this] {
    if (!repaintPending_) {
      repaintPending_ = true;
      update();
    }
  });
}

QSize PictureView::sizeHint() const {
  return QSize(picture_.Width(), picture_.Height());
}

void PictureView::SetShowHint(bool show) {
  showHint_ = show;
  // Qt shows one tool tip for the whole application, so another widget's tip is left alone.
  if (!show && underMouse()) QToolTip::hideText();
}

bool PictureView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !showHint_) {
    event->accept();  // handled: no tip here, and none from the parent either
    return true;
  }
  return QWidget::event(event);
}

void PictureView::paintEvent(QPaintEvent*) {
  repaintPending_ = false;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_.Image());
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  emit MouseDown(event->button(), p.x(), p.y());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseUp(event->button(), p.x(), p.y());
  // MouseUp has gone out first; a left release outside the view ends the press without Clicked.
  if (event->button() == Qt::LeftButton && leftPressed_) {
    leftPressed_ = false;
    if (rect().contains(p)) emit Clicked();
  }
}

// A view whose double-click nobody handles sees its second press as an ordinary one.
void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!isSignalConnected(QMetaMethod::fromSignal(&PictureView::MouseDoubleClick))) {
    mousePressEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  // Set here too, so that the release of the second press also emits Clicked.
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  emit MouseDoubleClick(event->button(), p.x(), p.y());
}

void PictureView::enterEvent(QEnterEvent*) {
  emit MouseEnter();
}

void PictureView::leaveEvent(QEvent*) {
  emit MouseLeave();
}

bool IsDragTravel(QPoint press, QPoint now) {
  // With a drag distance of 10, a move by (6, 4) gives 10 and counts; (6, 3) gives 9 and does not.
  return (now - press).manhattanLength() >= QApplication::startDragDistance();
}

}  // namespace vireo
