#pragma once
// JPEG decoding through libjpeg itself, so a damaged file can never take the
// program down: any error or warning of the decoder gives a null image.
#include <QByteArray>
#include <QImage>

namespace download {

// The picture in data, or a null image when data is not a whole, sound JPEG
// or libjpeg cannot be opened.
QImage decodeJpeg(const QByteArray &data);

}  // namespace download
