#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vireo {

// An override cursor stacks on the previous one, so restoring it brings back exactly the
// cursor that was shown before the guard, itself an override or not.
HourglassCursor::HourglassCursor() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace vireo
