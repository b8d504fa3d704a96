/*
 * Compares each argument as a whole, so "/files=1" does not count as the switch.
 */
#include "app/command_line.h"

namespace vireo {

bool HasFilesSwitch(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (argument.toLower() == QLatin1String("/files")) return true;
  }
  return false;
}

}  // namespace vireo
