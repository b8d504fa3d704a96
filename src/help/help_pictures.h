#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace vireo {

// The pictures of the help dialogs, drawn here rather than shipped as files.

// The green check mark of the OK buttons, 16 x 16.
QPixmap OkGlyph();

// The program's picture in the About box: a small root locus.
inline constexpr QSize kAboutPictureSize{44, 44};
QImage AboutPicture();

// The figure of the Bode Phase Delta help: the "Bode Phase Delta" menu opened with its item
// checked, and the item's hint.
inline constexpr QSize kBodePhaseDeltaFigureSize{342, 96};
QImage BodePhaseDeltaFigure();

// The system diagram of the root-locus help: R(s) into a summing junction, forward path
// G(s) to C(s), feedback path H(s) back to the junction's minus input.
inline constexpr QSize kSystemDiagramSize{428, 187};
QImage SystemDiagram();

}  // namespace vireo
