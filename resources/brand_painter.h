#pragma once
// Painting of the pictures round the table rather than on it: the ivory
// background of the window's lower panel and of the small windows, and the
// product's logo.
#include <QPixmap>

namespace resources::brand {

QPixmap backdrop(QSize size, qreal dpr);
QPixmap logo(QSize size, qreal dpr);
// The program's icon, from the same drawing the desktop shows.
QPixmap programIcon(QSize size, qreal dpr);

}  // namespace resources::brand
