#pragma once
// The game's pictures, drawn by the program so they stay crisp at any
// display scale: every pixmap comes back at the requested device pixel ratio
// with its logical size equal to the cell size of its list.
#include <QPixmap>
#include <QSize>

namespace resources {

// The image lists of the player window, indexed as the lists are.
enum class List {
    dots_v,         // 28 x 28, 7 pictures: pip faces 0..6 for large upright bones
    dots_h,         // 28 x 28, 7 pictures: pip faces 0..6 for large sideways bones
    back_v,         // 34 x 66, 2: blank large upright face; upright "Place Bone Here" marker
    back_h,         // 66 x 34, 2: blank large sideways face; sideways "Place Bone Here" marker
    little_dots_v,  // 14 x 14, 10: pip faces 0..6 for small bones (7..9 unused, blank)
    little_dots_h,  // 14 x 14, 10: as little_dots_v, for sideways small bones
    little_back_v,  // 17 x 33, 2: blank small upright face; small face-down bone
    little_back_h,  // 33 x 17, 1: blank small sideways face
};

QSize cellSize(List list);
int count(List list);
// One picture of a list; an index outside the list gives a null pixmap.
QPixmap image(List list, int index, qreal dpr = 1.0);

enum class Button { start, draw, pass, done };

QPixmap tableCloth(QSize size, qreal dpr = 1.0);       // felt-green cloth for the board
QPixmap lastPlacedFrame(QSize size, qreal dpr = 1.0);  // frame whose 2-pixel rim shows round the newest bone
QPixmap turnMarker(QSize size, qreal dpr = 1.0);       // points at the seat on turn
QPixmap eyes(QSize size, qreal dpr = 1.0);             // marks a seat whose player only watches
QPixmap button(Button which, QSize size, bool pressed = false, qreal dpr = 1.0);
QPixmap winnerPanel(QSize size, qreal dpr = 1.0);  // parchment behind the winner's line
QPixmap background(QSize size, qreal dpr = 1.0);   // ivory behind the lower panel and the small windows
QPixmap logo(QSize size, qreal dpr = 1.0);         // the product's name beside a domino
QPixmap programIcon(QSize size, qreal dpr = 1.0);  // an ivory bone on the felt, as the desktop shows it

// The pictures of the chat's buttons and the game-start dialog's Start button.
QPixmap phraseBubble(int n, QSize size, qreal dpr = 1.0);  // n = 1..9: a speech bubble with its number
QPixmap speaker(QSize size, qreal dpr = 1.0);              // a loudspeaker
QPixmap startArrow(QSize size, qreal dpr = 1.0);           // a "go" arrow on the felt

// Every picture comes back null for an empty size or a ratio that is not positive.

}  // namespace resources
