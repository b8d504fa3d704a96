/*
 * Sets the tool tip duration on a widget and its present descendants; a null root does nothing.
 */
#include "platform/hints.h"

#include <QWidget>

namespace vireo {

void SetHintHidePause(QWidget* root, int milliseconds) {
  if (root == nullptr) return;
  root->setToolTipDuration(milliseconds);
  for (QWidget* child : root->findChildren<QWidget*>()) child->setToolTipDuration(milliseconds);
}

}  // namespace vireo
