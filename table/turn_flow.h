#pragma once
#include "table/table_state.h"
#include "wire/messages.h"

#include <QObject>

#include <functional>
#include <string_view>

namespace table {

class Board;

class Hand;
class Motion;
class StatusPanel;

// The window's side of a game: it follows the host's announcements on the
// hand, the board and the labels round them, and sends the player's moves.
// Each handler gets one parsed message.
class TurnFlow : public QObject {
    Q_OBJECT
public:
    TurnFlow(TableState &state, TableHooks &hooks, Board &board, Hand &hand, StatusPanel &panel, Motion &motion,
             std::function<int()> turnSound, QObject *parent = nullptr);

    // Hand
    void dealmybones(const wire::msg::to_window::HandDealt &m);
    void takeDrawnBone(const wire::msg::to_window::BoneDrawn &m);
    void showDrawSeen(const wire::msg::to_window::DrawSeen &m);
    // Board
    void placespinner(const wire::msg::to_window::Spinner &m);
    void placedom(const wire::msg::to_window::Placed &m);
    void loadstats(const wire::msg::to_window::TableSnapshot &m);
    // Turns and results
    void startthegame(const wire::msg::to_window::GameStarted &m);
    void getnextplayer(const wire::msg::to_window::NextTurn &m);
    void hepasses(const wire::msg::to_window::Passed &m);
    void noplay(const wire::msg::to_window::PlaceRefused &m);
    void postscores(const wire::msg::to_window::RoundScored &m);
    void winner(const wire::msg::to_window::GameWon &m);
    void clearall();
    void clearboard();

    // The player's moves.
    void placeOnArm(int arm);
    void askToDraw();
    void askToPass();

signals:
    void gameStarted();

private:
    QString nameOf(int seat) const;
    // Lights the arms that take the lifted bone, on the player's turn only.
    void markPlaces();

    TableState &state_;
    TableHooks &hooks_;
    Board &board_;
    Hand &hand_;
    StatusPanel &panel_;
    Motion &motion_;
    std::function<int()> turnSound_;
};

}  // namespace table
