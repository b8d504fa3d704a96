#pragma once

#include <string>

class QImage;

namespace vireo {

class Canvas;

// The system clipboard: a picture as an image, text as plain text (UTF-8).
void CopyPictureToClipboard(const Canvas& picture);
void CopyImageToClipboard(const QImage& image);
void CopyTextToClipboard(const std::string& text);

}  // namespace vireo
