#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vireo {

// The files a picture is written as: the screen's pixels (PNG), or the shapes it was drawn
// with as a vector page (SVG, PDF).
enum class PictureFormat { Png, Svg, Pdf };

// The format a file name's extension names, in any letter case; none for another one.
inline std::optional<PictureFormat> PictureFormatOfName(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  auto is = [&](std::string_view lower) {
    if (extension.size() != lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const char c = extension[i];
      if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lower[i]) return false;
    }
    return true;
  };
  if (is("png")) return PictureFormat::Png;
  if (is("svg")) return PictureFormat::Svg;
  if (is("pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

}  // namespace vireo
