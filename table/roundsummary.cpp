/*
 * Formats the round-end line: the host's winner opens it only when the reason is WentOut and
 * roundwinner names a seat, otherwise it reads as blocked, and each seat's points follow.
 */
#include "table/roundsummary.h"

#include "wire/game.h"

#include <QStringList>

namespace table {

QString roundSummary(int reason, int roundwinner, const std::array<SeatResult, 2> &seats)
{
    const bool wentOut = reason == int(wire::RoundEnd::WentOut) && wire::isSeat(roundwinner);
    const QString how = wentOut ? seats[std::size_t(roundwinner - 1)].name + " went out." : QString("Blocked: no more moves.");
    QStringList points;
    for (const SeatResult &s : seats)
        points << QString("%1 +%2 (total %3)").arg(s.name).arg(s.pips).arg(s.score);
    return how + " Points: " + points.join(", ");
}

}  // namespace table
