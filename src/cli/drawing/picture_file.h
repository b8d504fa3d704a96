#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace vireo::cli {

// Writes a picture as PNG, encoded in memory first and then written as a whole
// (files/write_file.h): through links, keeping an existing file's permissions, into a
// device, a pipe or standard output; a failed write leaves no partial picture. Returns the
// failure's message.
std::optional<std::string> WritePng(const QImage& picture, const std::string& path);

}  // namespace vireo::cli
