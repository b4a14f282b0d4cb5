#pragma once
#include "core/scheduler.h"
#include "deal/generator.h"
#include "host/board.h"
#include "host/computer_player.h"
#include "host/rng.h"
#include "host/seat.h"
#include "host/seat_view.h"
#include "host/stock.h"
#include "wire/game.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// What the game needs from the session around it.
class MatchPort {
public:
    virtual ~MatchPort() = default;
    // Whether anyone would receive a message; lets the game skip building
    // messages nobody reads.
    virtual bool anyoneConnected() const = 0;
    virtual void toAll(const std::string &message) = 0;
    // To the slot only if it is connected.
    virtual void toSlot(int slot, const std::string &message) = 0;
    virtual bool isConnected(int slot) const = 0;
    // Not connected, or its player just watches.
    virtual bool isComputer(int seat) const = 0;
    // The slot's name, or its botname when it has none.
    virtual std::string seatName(int seat) const = 0;
};

// One game between the two seats: deal, moves, round end, winner and the
// computer player's pace. Seats are 1 and 2.
class Match {
public:
    // The pause timer's tick, and the ticks it waits after a pass and after
    // a round before the next turn or round.
    static constexpr int kTickMs = 1000;
    static constexpr int kPassPauseTicks = 1;
    static constexpr int kRoundPauseTicks = 8;

    struct State {
        bool gameon = false;
        int current = 0;        // seat on turn
        bool turnOpen = false;  // false while a pass or round end is paused
        int target = wire::kDefaultTarget;
        std::array<Seat, wire::kSeats + 1> seats{};  // 1..2
        Board board;
        Stock stock;
        std::vector<PublicMove> moves;  // this round's, as they were announced
    };

    // Each round is dealt from a seed of `seeds`, promised before the deal
    // and revealed after the round; the first seat of a game and the
    // computer's choices come from `rng`.
    Match(MatchPort &port, core::Scheduler &scheduler, std::function<int()> botSpeed, Rng &rng,
          std::function<deal::Seed()> seeds);
    ~Match();

    void startgame(std::string_view name, int target);
    void placedomino(int seat, int handpos, int arm);
    void draw(int seat);
    void pass(int seat);
    // The computer takes the seat's turn now (its player left or just watches).
    void computerTakesOver(int seat);
    // How the computer plays, read each time it moves; Classic until set.
    void setBotLevel(std::function<wire::BotLevel()> level);
    // What the seat can see, the one thing a computer player chooses from.
    SeatView viewOf(int seat) const;
    // Makes a chosen move through the move handlers, as a client's request would.
    void play(int seat, const ComputerMove &move);
    bool onTurn(int seat) const { return state_.gameon && state_.turnOpen && seat == state_.current; }
    // The seat may not draw: its hand is full or the boneyard is empty.
    bool cannotDraw(int seat) const
    {
        return state_.seats[std::size_t(seat)].count() >= wire::kHandSize || state_.stock.empty();
    }
    // The seat's hand as it is dealt to its player; empty when it holds nothing.
    std::string handMessage(int seat) const;
    // The notice that the current seat is on turn.
    std::string turnNotice() const;
    // The commitment to the seed of the round in play; empty when none is.
    std::string promiseMessage() const;
    // The host goes away: the game stops, and a round in play is revealed
    // to those still there.
    void abandon();

    const State &state() const { return state_; }
    // Lets tests lay out a position.
    State &state() { return state_; }

private:
    enum class Pause { None, NextTurn, NextRound };

    void startround();
    void shufflebones();
    void dealbones();
    void findplayer();
    void endround(wire::RoundEnd reason);
    void reveal();
    bool checkforwin();
    void passAfterDraw(int seat, bool fromDraw);
    void armComputer();
    void computerTurnDue();
    void pauseOver();
    void pause(Pause purpose, int ticks);
    void computerplay(int seat);
    template <class Build>
    void broadcast(Build &&build);

    MatchPort &port_;
    std::function<int()> botSpeed_;
    std::function<wire::BotLevel()> botLevel_;
    Rng &rng_;
    std::function<deal::Seed()> seeds_;
    State state_;
    // The seed of the round in play until everyone has been told it.
    std::optional<deal::Seed> unrevealed_;
    std::unique_ptr<core::Timer> pauseTimer_, computerTimer_;
    Pause purpose_ = Pause::None;
};

}  // namespace host
