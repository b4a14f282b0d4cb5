/*
 * Maps an arm and a position along it to table coordinates. Each arm winds through four straight
 * segments. One table of segment ends serves arms 1 and 3, another arms 2 and 4. horizontal,
 * flipped, cell and getplacetop all branch on segment. cell and getplacetop switch on arm * 10 +
 * segment, so arm 2 segment 1 is case 21.
 */
#include "table/board_geometry.h"

namespace table {

namespace boardgeo {

namespace {
// Last position of each segment: arms 1 and 3 start upright, 2 and 4 sideways.
constexpr int kEnds13[4] = {4, 14, 16, 25};
// A position up to ends[s] lies in segment s. The loop stops at 3, so the last entry is never
// compared and anything past ends[2] is segment 3.
constexpr int kEnds24[4] = {10, 14, 22, 25};
bool oddArm(int arm) { return arm == 1 || arm == 3; }

// Segment 0..3 of a position along its arm.
int segment(int arm, int pos)
{
    const int *ends = oddArm(arm) ? kEnds13 : kEnds24;
    int s = 0;
    // Arm 2 position 12: 12 is past 10 but not past 14, so segment 1.
    while (s < 3 && pos > ends[s])
        ++s;
    return s;
}
}  // namespace

bool valid(int arm, int pos) { return arm >= 1 && arm <= wire::kArms && pos >= 1 && pos <= wire::kArmLength; }

bool horizontal(int arm, int pos)
{
    const bool evenSegment = segment(arm, pos) % 2 == 0;
    // Arms 1 and 3 start upright, so their odd segments are sideways; arms 2 and 4 are the
    // reverse. Each segment therefore turns a corner from the one before.
    return oddArm(arm) ? !evenSegment : evenSegment;
}

bool flipped(int arm, int pos, int orientation)
{
    // Which painted half points away from the spinner changes with the
    // segment's direction; the host's orientation names the open end.
    static constexpr bool kWhenOne13[4] = {true, false, false, true};
    static constexpr bool kWhenOne24[4] = {true, true, false, false};
    const int s = segment(arm, pos);
    const bool whenOne = oddArm(arm) ? kWhenOne13[s] : kWhenOne24[s];
    // orientation 1 gives the segment's table value, and any other orientation gives its opposite.
    return (orientation == 1) == whenOne;
}

QPoint cell(int arm, int n)
{
    switch (arm * 10 + segment(arm, n)) {
    // Arm 1's first segment climbs 34 units per position from y 172, so position 1 sits at y 138
    // and position 4 at y 36.
    case 10: return {379, 172 - 34 * n};
    case 11: return {396 + 34 * (n - 5), 36};
    case 12: return {718, 54 + 34 * (n - 15)};
    case 13: return {683 - 34 * (n - 17), 104};
    case 20: return {405 + 34 * (n - 1), 172};
    case 21: return {727, 190 + 34 * (n - 11)};
    case 22: return {692 - 34 * (n - 15), 308};
    case 23: return {454, 274 - 34 * (n - 23)};
    case 30: return {379, 190 + 34 * (n - 1)};
    case 31: return {345 - 34 * (n - 5), 308};
    case 32: return {39, 274 - 34 * (n - 15)};
    case 33: return {57 + 34 * (n - 17), 240};
    case 40: return {337 - 34 * (n - 1), 172};
    case 41: return {31, 138 - 34 * (n - 11)};
    case 42: return {49 + 34 * (n - 15), 36};
    case 43: return {303, 54 + 34 * (n - 23)};
    }
    // An arm outside 1..4 matches no case and gives the origin.
    return {};
}

QPoint getplacetop(int arm, int pos)
{
    const QPoint c = cell(arm, pos);
    const int L = c.x(), T = c.y();
    switch (arm * 10 + segment(arm, pos)) {
    case 10: return {371, T - 32};
    case 11: return {L, 27};
    case 12: return {710, T};
    case 13: return {L - 32, 96};
    case 20: return {L, 163};
    case 21: return {719, T};
    case 22: return {L - 32, 300};
    case 23: return {446, T - 32};
    case 30: return {371, T};
    case 31: return {L - 33, 302};
    case 32: return {30, T - 32};
    case 33: return {L, 232};
    case 40: return {L - 33, 163};
    case 41: return {22, T - 33};
    case 42: return {L, 26};
    case 43: return {295, T};
    }
    return {};
}

QPoint emptyPlace(int arm)
{
    static constexpr QPoint kPlaces[4] = {{371, 97}, {413, 162}, {371, 197}, {296, 162}};
    // Indexed without a check, so arm must be 1..4.
    return kPlaces[arm - 1];
}

}  // namespace boardgeo

}  // namespace table
