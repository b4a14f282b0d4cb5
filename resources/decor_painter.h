#pragma once
// Painting of the table around the bones: the cloth, the frame of the newest
// bone, the turn marker, the watcher's eyes, picture buttons and the winner panel.
#include <QPixmap>
#include <QString>

namespace resources::decor {

QPixmap cloth(QSize size, qreal dpr);
QPixmap frame(QSize size, qreal dpr);
QPixmap arrow(QSize size, qreal dpr);
QPixmap eyes(QSize size, qreal dpr);
QPixmap panel(QSize size, qreal dpr);

struct ButtonStyle {
    QString label;
    QColor tint;
};
QPixmap button(const ButtonStyle &style, QSize size, bool pressed, qreal dpr);

}  // namespace resources::decor
