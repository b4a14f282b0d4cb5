/*
 * Applies the tally's rules to a ScoreGrid in which row 0 is the player's own and opponent index i
 * sits at row i + 1. Counts stay decimal text; each increment parses the cell, adds one and writes
 * the text back.
 */
#include "tally/tally_book.h"

#include <algorithm>

namespace tally {
namespace {

const QString kZero = QStringLiteral("0");
constexpr QStringView kLineEnd = u"\r\n";

}  // namespace

TallyBook::TallyBook() { reset(); }

TallyBook::TallyBook(ScoreGrid grid) : grid_(std::move(grid)) {}

QString TallyBook::opponent(int index) const { return grid_.cell(kName, index + 1); }

// A linear scan; the first case-insensitive match wins.
int TallyBook::find(const QString &name) const
{
    for (int i = 0; i < opponentCount(); ++i)
        if (opponent(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TallyBook::add(const QString &name)
{
    // CR LF would split the name across lines of the stored form.
    if (find(name) >= 0 || name.contains(kLineEnd))
        return false;
    const int row = grid_.rowCount();
    grid_.setRowCount(row + 1);
    grid_.setCell(kName, row, name);
    for (int c = kGames; c < grid_.colCount(); ++c)
        grid_.setCell(c, row, kZero);
    return true;
}

void TallyBook::remove(int index) { grid_.moverow(index + 1); }

void TallyBook::reset()
{
    grid_.setRowCount(1);
    for (int c = 0; c < grid_.colCount(); ++c)
        grid_.setCell(c, 0, kZero);
}

// Opponent rows only; row 0 is left as it is.
void TallyBook::startSession()
{
    for (int r = 1; r < grid_.rowCount(); ++r)
        for (int c = kSessionGames; c < grid_.colCount(); ++c)
            grid_.setCell(c, r, kZero);
}

void TallyBook::addit(int column, int row)
{
    // A count stops at the largest the stored form accepts back.
    const int value = grid_.cell(column, row).toInt();
    // Empty or non-numeric text reads as 0 and becomes 1; 999999999 stays, since the sum is capped
    // at kMaxCount.
    grid_.setCell(column, row, QString::number(std::min(value + 1, ScoreGrid::kMaxCount)));
}

void TallyBook::recordGame(const QStringList &players, const QString &winner)
{
    const bool ownWin = winner == kOwnWin;
    addit(kMyGames, 0);
    if (ownWin)
        addit(kMyWins, 0);
    for (const QString &player : players) {
        const int index = find(player);
        if (index < 0)
            continue;
        const int row = index + 1;
        // Empty cells become zero first, so every figure of a counted opponent shows a number.
        for (int c = kGames; c < grid_.colCount(); ++c)
            if (grid_.cell(c, row).isEmpty())
                grid_.setCell(c, row, kZero);
        // The name is compared case-sensitively here, unlike in find(); exactly one outcome column
        // gets the game.
        Column column = kNeitherWon;
        if (winner == grid_.cell(kName, row))
            column = kHisWins;
        else if (ownWin)
            column = kOwnWins;
        // Each count goes to its total and its session column: an opponent's win adds to columns
        // 1, 2, 5 and 6.
        for (int c : {kGames, column}) {
            addit(c, row);
            addit(c + kSessionShift, row);
        }
    }
}

}  // namespace tally
