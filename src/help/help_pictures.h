#pragma once

#include <QImage>
#include <QPixmap>

namespace vireo {

// The pictures of the help dialogs, drawn here rather than shipped as files.

// The green check mark of the OK buttons, 16 x 16.
QPixmap OkGlyph();

// The program's picture in the About box, 44 x 44: a small root locus.
QImage AboutPicture();

// The figure of the Bode Phase Delta help, 342 x 96: the "Bode Phase Delta" menu opened
// with its item checked, and the item's hint.
QImage BodePhaseDeltaFigure();

// The system diagram of the root-locus help, 428 x 187: R(s) into a summing junction,
// forward path G(s) to C(s), feedback path H(s) back to the junction's minus input.
QImage SystemDiagram();

}  // namespace vireo
