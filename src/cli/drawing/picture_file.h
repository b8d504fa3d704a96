#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace vireo::cli {

// Writes a picture as PNG: first to a temporary file beside the target, then renamed over
// it, so a failed write never leaves a partial picture. Returns the failure's message.
std::optional<std::string> WritePng(const QImage& picture, const std::string& path);

}  // namespace vireo::cli
