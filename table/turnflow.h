#pragma once
#include "table/tablestate.h"

#include <QObject>

#include <functional>
#include <string_view>



namespace table {

class Board;

class Hand;
class StatusPanel;

// The window's side of a game: it follows the host's announcements on the
// hand, the board and the labels round them, and sends the player's moves.
// Each handler gets a message's fields (the text after the command).
class TurnFlow : public QObject {
    Q_OBJECT
public:
    TurnFlow(TableState &state, TableHooks &hooks, Board &board, Hand &hand, StatusPanel &panel,
             std::function<int()> turnSoundTag, QObject *parent = nullptr);

    // Hand
    void dealmybones(std::string_view fields);
    void drawbone(std::string_view fields);
    void drewbone(std::string_view fields);
    // Board
    void placespinner(std::string_view fields);
    void placedom(std::string_view fields);
    void loadstats(std::string_view fields);
    // Turns and results
    void startthegame(std::string_view fields);
    void getnextplayer(std::string_view fields);
    void hepasses(std::string_view fields);
    void noplay(std::string_view fields);
    void postscores(std::string_view fields);
    void winner(std::string_view fields);
    void clearall();
    void clearboard();

    // The player's moves.
    void place_3MouseUp(int arm);
    void button_drawClick();
    void button_passClick();

signals:
    void gameStarted();

private:
    QString nameOf(int seat) const;
    void setBones(const QString &count);
    void hideDrawPass();

    TableState &state_;
    TableHooks &hooks_;
    Board &board_;
    Hand &hand_;
    StatusPanel &panel_;
    std::function<int()> turnSoundTag_;
};

}  // namespace table
