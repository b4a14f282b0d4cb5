#pragma once
// What the hand's bones and the arms' places say to a screen reader: the
// numbers a sighted player reads off the picture, in the order drawn.
#include <QString>

namespace table::spoken {

// A hand slot holding bone (1..28), or an empty one for any other number.
QString handSlot(int bone);
// An arm's place (arm 1..4) showing nothing, before a round and after it.
QString emptyPlace(int arm);
// An arm's place while it offers the "Place Bone Here" marker.
QString place(int arm);
// An arm's place showing its end bone, first the top or left half.
QString place(int arm, int first, int second);

}  // namespace table::spoken
