/*
 * Handles pending Qt events in place, so their handlers may re-enter the caller.
 */
#include "platform/message_loop.h"

#include <QCoreApplication>

namespace vireo {

void ProcessPendingMessages() {
  QCoreApplication::processEvents();
}

}  // namespace vireo
