#pragma once
// An icon that asks its picture to be painted at whatever size and display
// scale it is shown, instead of scaling one stored bitmap.
#include <QIcon>

#include <functional>

namespace resources {

using PictureMaker = std::function<QPixmap(QSize logical, qreal dpr)>;

QIcon paintedIcon(PictureMaker make);

}  // namespace resources
