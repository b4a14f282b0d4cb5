#pragma once
#include "wire/game.h"

#include <QPoint>
#include <QSize>

namespace table {

// Where the bones of the four arms lie on the table (panel coordinates).
// Each arm winds round the table in four straight segments.
namespace boardgeo {

inline constexpr QSize kSmallH{33, 17}, kSmallV{17, 33};
inline constexpr QSize kLargeH{66, 34}, kLargeV{34, 66};

bool valid(int arm, int pos);
bool horizontal(int arm, int pos);
// Whether the bone's top (smaller) number is painted in the first half.
bool flipped(int arm, int pos, int orientation);
// Top-left of the small picture image_bone<arm><pos>.
QPoint cell(int arm, int pos);
// Top-left of the arm's large end bone when its outermost bone is at pos.
QPoint getplacetop(int arm, int pos);
// The "Place Bone Here" marker of an empty arm.
QPoint emptyPlace(int arm);

}  // namespace boardgeo

}  // namespace table
