#pragma once
// Painting of bone faces, pips, face-down bones and drop markers. A bone is
// composed by the table from a blank face and two pip pictures laid on it,
// so the groove of the face sits in the gap between the two pip cells.
#include <QPixmap>

namespace resources::bones {

struct FaceShape {
    QSize size;
    bool horizontal;  // the groove runs top to bottom
    qreal groove;     // centre of the gap between the two pip cells, along the long side
    qreal radius;     // corner radius
    bool pin;         // a brass pin in the middle of the groove (large bones)
};

QPixmap face(const FaceShape &shape, qreal dpr);
QPixmap faceDown(const FaceShape &shape, qreal dpr);

struct PipShape {
    int cell;       // side of the square pip cell
    qreal step;     // distance between neighbouring pip centres
    qreal radius;   // pip radius
    bool sideways;  // layouts turned a quarter for bones lying on their side
};

// The classic layout of count pips (0..6); any other count gives a blank cell.
QPixmap pips(int count, const PipShape &shape, qreal dpr);

// Inviting drop target drawn where the next bone of an arm may go.
QPixmap dropMarker(QSize size, bool horizontal, qreal dpr);

}  // namespace resources::bones
