#pragma once

#include <QByteArray>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/canvas_recording.h"
#include "types/picture_format.h"

namespace vireo {

// Paints a canvas's recording with the painter, one device unit to a canvas pixel: lines as
// paths, dots as circles, text as text in the plot font, copied pixels as images.
void ReplayRecording(const CanvasRecording& recording, QPainter& painter);

// The canvas's picture as a file's bytes: PNG its pixels; SVG and PDF its recording as a
// vector page of its size in pixels at 96 per inch (a canvas that was not recording gives a
// page that holds its pixels). Empty when the picture cannot be encoded.
QByteArray EncodePicture(const Canvas& canvas, PictureFormat format);

}  // namespace vireo
