#pragma once

class QWidget;

namespace vireo {

// The time a hint (tool tip) stays visible, in milliseconds, for a widget and every widget
// inside it. Qt keeps the duration per widget, so widgets created later need their own
// call; a negative value returns to Qt's default (a time that grows with the text).
void SetHintHidePause(QWidget* root, int milliseconds);

}  // namespace vireo
