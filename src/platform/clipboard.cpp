/*
 * Puts text and pictures on the system clipboard through Qt; a canvas hands over its pixels alone,
 * so its recording and pen state stay behind.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "platform/canvas.h"

namespace vireo {

void CopyPictureToClipboard(const Canvas& picture) {
  CopyImageToClipboard(picture.Image());
}

void CopyImageToClipboard(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

void CopyTextToClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace vireo
