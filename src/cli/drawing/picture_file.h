#pragma once

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "types/picture_format.h"

namespace vireo::cli {

// Writes a picture as PNG (its pixels) or as an SVG or PDF page (its recording), encoded in
// memory first and then written as a whole (files/write_file.h): through links, keeping an
// existing file's permissions, into a device, a pipe or standard output; a failed write
// leaves no partial picture. Returns the failure's message.
std::optional<std::string> WritePictureFile(const Canvas& picture, PictureFormat format,
                                            const std::string& path);

}  // namespace vireo::cli
