#pragma once
// The rules of the win tally over its score grid: who is tallied, what a
// finished game adds, and what a new session, a removal and a reset do.
#include "tally/score_grid.h"

#include <QStringList>

namespace tally {

// Grid columns; 1..4 are totals over all sessions, 5..8 this session only.
enum Column {
    kName = 0,
    kGames = 1,
    kHisWins = 2,
    kOwnWins = 3,
    kNeitherWon = 4,
    kSessionGames = 5,
    kSessionHisWins = 6,
    kSessionOwnWins = 7,
    kSessionNeitherWon = 8,
};
// Row 0 holds the player's own totals in columns 1 and 2.
enum OwnColumn {
    kMyGames = 1,
    kMyWins = 2,
};
// What is added to a session column moves its total by as much.
inline constexpr int kSessionShift = kSessionGames - kGames;

// The winner's name given for a game the player won.
inline constexpr QStringView kOwnWin = u"addtomine";

class TallyBook {
public:
    // Own totals zero, nobody tallied.
    TallyBook();
    // The grid as it was stored.
    explicit TallyBook(ScoreGrid grid);

    const ScoreGrid &grid() const { return grid_; }

    int opponentCount() const { return grid_.rowCount() - 1; }
    QString opponent(int index) const;
    // The list index of a tallied name, letter case ignored; -1 if none.
    int find(const QString &name) const;
    // A row of zeros for a name not yet tallied; false if it is, or if the
    // name could not be stored on one line.
    bool add(const QString &name);
    void remove(int index);
    // Zeroes own totals and drops every opponent.
    void reset();
    // Session figures start from zero; totals carry over.
    void startSession();

    // A finished game among `players` (the others seated with the player);
    // `winner` is the winner's name, or kOwnWin.
    void recordGame(const QStringList &players, const QString &winner);

    // Figures as the grid holds them: own (row 0) and per opponent.
    QString own(int column) const { return grid_.cell(column, 0); }
    QString figure(int index, int column) const { return grid_.cell(column, index + 1); }

private:
    void addit(int column, int row);

    ScoreGrid grid_;
};

}  // namespace tally
