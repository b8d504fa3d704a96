#pragma once

#include <string>

namespace vireo {

// Opens a web address or a mailto: link with the desktop's program for it (browser, mail
// program). False when the address is not a valid URL or nothing could open it.
bool OpenUrl(const std::string& url);

}  // namespace vireo
