#pragma once
// The small pictures on the chat's phrase and sounds buttons and on the
// game-start dialog's Start button, drawn as shapes scaled to any size.
#include <QPixmap>

namespace resources::icons {

QPixmap phraseBubble(int n, QSize size, qreal dpr);
QPixmap speaker(QSize size, qreal dpr);
QPixmap startArrow(QSize size, qreal dpr);

}  // namespace resources::icons
