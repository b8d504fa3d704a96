#pragma once

#include <QImage>
#include <QString>

namespace vireo {

// The picture that covers the plot area until the first calculation: the program's own
// root locus of the start-up function (s + 20) / (s^2 + 0.1 s + 5), swept and drawn as a
// calculation draws it, beside the program's name, a tagline and the version.
// 573 x 421 pixels.
QImage MakeStartupPicture(const QString& versionText);

}  // namespace vireo
