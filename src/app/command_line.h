#pragma once

#include <QStringList>

namespace vireo {

// True when any argument, the program's own path included, is "/files" in any letter case:
// the switch that turns on the writing of the response data files from the start.
bool HasFilesSwitch(const QStringList& arguments);

}  // namespace vireo
