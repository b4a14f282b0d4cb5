/*
 * Builds screen-reader text for hand slots and arm places: each string starts with "Your hand" or
 * the arm's name, then gives the bone's halves joined by an en dash.
 */
#include "table/spoken.h"

#include "table/table_state.h"

#include <array>

namespace table::spoken {

namespace {

// An en dash between the halves: read as "to" or a pause, never as "minus".
QString halves(int first, int second) { return QStringLiteral("%1\u2013%2").arg(first).arg(second); }

QString armName(int arm)
{
    static const std::array<QString, 4> kArms{QStringLiteral("Up arm"), QStringLiteral("Right arm"),
                                              QStringLiteral("Down arm"), QStringLiteral("Left arm")};
    // Arms 1..4 read Up, Right, Down and Left, and any other number reads plain "Arm".
    return arm >= 1 && arm <= int(kArms.size()) ? kArms[std::size_t(arm - 1)] : QStringLiteral("Arm");
}

}  // namespace

QString handSlot(int bone)
{
    // Any number outside the bones reads as an empty slot.
    if (!wire::bones::isBone(bone))
        return QStringLiteral("Your hand: empty slot");
    // A bone with top 3 and bottom 5 reads "Your hand: 3–5".
    return QStringLiteral("Your hand: ") + halves(gettopnum(bone), getbotnum(bone));
}

QString emptyPlace(int arm) { return armName(arm) + QStringLiteral(": empty"); }

QString place(int arm) { return armName(arm) + QStringLiteral(": place a bone here"); }

QString place(int arm, int first, int second)
{
    return armName(arm) + QStringLiteral(": ends with ") + halves(first, second);
}

}  // namespace table::spoken
