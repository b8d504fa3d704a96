/*
 * Hands an address to the desktop after a strict parse; one without a scheme gives false.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace vireo {

bool OpenUrl(const std::string& url) {
  const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
  if (!target.isValid() || target.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(target);
}

}  // namespace vireo
