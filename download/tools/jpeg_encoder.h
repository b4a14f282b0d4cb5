#pragma once
// JPEG encoding through libjpeg, for the artwork tool only: the game decodes.
#include <QByteArray>
#include <QImage>

namespace download::tools {

// The image as a baseline JPEG of the given quality (1..100).
QByteArray encodeJpeg(const QImage &image, int quality);

}  // namespace download::tools
