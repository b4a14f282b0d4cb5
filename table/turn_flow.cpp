/*
 * Turns each parsed host message into changes on the hand, the board and the status panel, and
 * turns the player's board release and Draw and Pass clicks into Place, Draw and Pass messages
 * sent through hooks_.send. It shares TableState with the rest of the window: handlers write
 * turnseat, and myTurn() then decides which buttons show, whether arms are lit and whether the
 * player's moves are sent at all. Most handlers that change the board or the turn end with
 * markPlaces, so the lit arms follow the latest state. Asking to draw or pass sets turnseat to 0
 * before sending, so the player cannot act again until the host answers.
 */
#include "table/turn_flow.h"

#include "shell/chat_pane.h"
#include "shell/preferences.h"
#include "table/board.h"
#include "table/hand.h"
#include "table/motion.h"
#include "table/picture.h"
#include "table/picture_button.h"
#include "table/round_summary.h"
#include "table/status_panel.h"
#include "wire/messages.h"

#include <QLabel>

namespace table {

namespace {
// Slot 0 and numbers past seatcount fall outside, so nameOf gives an empty name for them rather
// than asking the panel.
bool isSeat(int seat, const TableState &st) { return seat >= 1 && seat <= st.seatcount; }
}  // namespace

// turnSound is called anew at each of the player's turns, so its current value picks the sound.
TurnFlow::TurnFlow(TableState &state, TableHooks &hooks, Board &board, Hand &hand, StatusPanel &panel, Motion &motion,
                   std::function<int()> turnSound, QObject *parent)
    : QObject(parent), state_(state), hooks_(hooks), board_(board), hand_(hand), panel_(panel), motion_(motion),
      turnSound_(std::move(turnSound))
{
    // Hand selection changes re-mark the arms at once, so lifting another bone lights the arms
    // that take it.
    connect(&board_, &Board::placeReleased, this, &TurnFlow::placeOnArm);
    connect(&panel_, &StatusPanel::drawClicked, this, &TurnFlow::askToDraw);
    connect(&panel_, &StatusPanel::passClicked, this, &TurnFlow::askToPass);
    connect(&hand_, &Hand::selectionChanged, this, &TurnFlow::markPlaces);
}

void TurnFlow::markPlaces() { board_.markPlaces(state_.myTurn() ? hand_.boneAt(hand_.selectedslot()) : 0); }

QString TurnFlow::nameOf(int seat) const { return isSeat(seat, state_) ? panel_.name(seat) : QString(); }

// --- hand ---------------------------------------------------------------------

void TurnFlow::dealmybones(const wire::msg::to_window::HandDealt &m)
{
    // Every window gets the deal; only the dealt seat fills its hand, and it sorts once after all
    // slots are filled.
    if (m.seat != state_.myseat)
        return;
    for (const auto &[slot, bone] : m.hand)
        hand_.putBone(slot, bone);
    hand_.sortbones();
}

void TurnFlow::takeDrawnBone(const wire::msg::to_window::BoneDrawn &m)
{
    if (m.seat != state_.myseat)
        return;
    hand_.putBone(m.handpos, m.bone);
    // askToDraw set turnseat to 0; setting it back to the drawer makes myTurn() true again so the
    // drawn bone can be played, and Pass is offered in place of Draw.
    state_.turnseat = m.seat;
    panel_.showPass();
    hand_.movebones();
    markPlaces();
}

void TurnFlow::showDrawSeen(const wire::msg::to_window::DrawSeen &m)
{
    // Every window sees a draw, so all of them update the drawer's bone count and the boneyard.
    board_.countdoms(m.seat, m.count);
    panel_.setStatus(m.seat == state_.myseat ? "You drew a bone" : nameOf(m.seat) + " drew a bone.");
    panel_.setBones(QString::number(m.boneyard));
    hooks_.sound("draw");
}

// --- board --------------------------------------------------------------------

void TurnFlow::clearboard()
{
    board_.clearboard();
    hand_.lowerAll();
    // Lowering the hand drops any lifted bone, so re-marking leaves no arm lit.
    markPlaces();
}

void TurnFlow::placespinner(const wire::msg::to_window::Spinner &m)
{
    // A spinner starts a round: the old board and the last round's summary go before the spinner
    // is placed.
    clearboard();
    panel_.hideRoundSummary();
    board_.placespinner(m.bone);
    markPlaces();
}

void TurnFlow::placedom(const wire::msg::to_window::Placed &m)
{
    panel_.hideDrawPass();
    board_.placebone(m.arm, m.pos, m.bone, m.orient);
    // Only the placer's own window has the bone in its hand; its slot is emptied and the hand
    // closed up.
    if (m.seat == state_.myseat) {
        hand_.emptySlot(m.handpos);
        hand_.movebones();
    }
    board_.frameLastPlaced(m.arm, m.pos);
    board_.countdoms(m.seat, m.count);
    hooks_.sound("placebone");
    markPlaces();
}

void TurnFlow::loadstats(const wire::msg::to_window::TableSnapshot &m)
{
    // A snapshot for another slot is ignored; the board is rebuilt from nothing, and the
    // last-placed frame is hidden because the snapshot names no last bone.
    if (m.slot != state_.myseat)
        return;
    board_.resetPlaces();
    state_.spinnerbone = m.spinner;
    panel_.setScore(1, m.score1);
    panel_.setScore(2, m.score2);
    panel_.setBones(QString::number(m.boneyard));
    for (const auto &c : m.board)
        board_.placebone(c.arm, c.pos, c.bone, c.orient);
    board_.hideLastPlaced();
    board_.paintSpinner();
    markPlaces();
}

// --- turns and results ----------------------------------------------------------

void TurnFlow::clearall()
{
    // Seats 1..seatcount get score 0 and an empty bonus.
    for (int n = 1; n <= state_.seatcount; ++n) {
        panel_.setScore(n, 0);
        panel_.setBonus(n, {});
    }
    clearboard();
}

void TurnFlow::startthegame(const wire::msg::to_window::GameStarted &m)
{
    // The previous game's winner, buttons, turn pointer and summary are hidden before scores and
    // board are cleared.
    panel_.showStart(false);
    emit gameStarted();
    panel_.hideWinner();
    panel_.hideDrawPass();
    panel_.hideTurn();
    panel_.hideRoundSummary();
    clearall();
    hooks_.chatLine(fromWire(m.name) + " has started a game.", shell::kNoticeColour);
    panel_.setPlayToScore(fromWire(m.target));
    // A seat 2 still showing StatusPanel::kWaiting is filled with the computer's name.
    if (panel_.name(2) == StatusPanel::kWaiting) {
        const QString computer = fromWire(wire::kComputerName);
        panel_.setName(2, computer);
        hooks_.chatLine(computer + " will be joining your game. He is a computer player.", shell::kNoticeColour);
    }
}

void TurnFlow::getnextplayer(const wire::msg::to_window::NextTurn &m)
{
    // turnseat is set first: myTurn() below reads it.
    state_.turnseat = m.seat;
    panel_.pointAt(m.seat);
    panel_.hideDrawPass();
    board_.countdoms(m.seat, m.count);
    if (state_.myTurn()) {
        // Nonzero cannotdraw offers Pass instead of Draw.
        if (m.cannotdraw != 0)
            panel_.showPass();
        else
            panel_.showDraw();
        panel_.setStatus("Your Turn.");
        // Only shell::kTurnSoundNew picks "turnnew"; any other value picks "turn".
        hooks_.sound(turnSound_() == shell::kTurnSoundNew ? "turnnew" : "turn");
    } else {
        panel_.setStatus(nameOf(m.seat) + "'s turn.");
    }
    // Round bonuses stay on view only until the next turn.
    panel_.clearBonuses();
    panel_.setBones(QString::number(m.boneyard));
    hand_.setSelectedslot(0);
}

void TurnFlow::hepasses(const wire::msg::to_window::Passed &m)
{
    panel_.hideDrawPass();
    panel_.setStatus(nameOf(m.seat) + " passes.");
    hooks_.sound("pass");
    // Only the passer's own hand is lowered.
    if (m.seat == state_.myseat)
        hand_.lowerAll();
}

void TurnFlow::noplay(const wire::msg::to_window::PlaceRefused &m)
{
    if (m.seat != state_.myseat)
        return;
    // The player's turn is kept so another bone can be tried; the hand shakes for
    // motion::kShakeMs.
    state_.turnseat = m.seat;
    hand_.lowerAll();
    hand_.setSelectedslot(0);
    panel_.setStatus("That is not a valid play");
    hooks_.sound("invalid");
    motion_.run(motion::kShakeMs, [this](double t) { hand_.setShift(motion::shake(t)); });
}

void TurnFlow::postscores(const wire::msg::to_window::RoundScored &m)
{
    panel_.clearBonuses();
    panel_.hideDrawPass();
    board_.hideLastPlaced();
    const auto showSeat = [this](int seat, int score, int pips) {
        // A seat with no pips gets no bonus; pips 12 and score 45 show "+12" and "45".
        if (pips > 0)
            panel_.setBonus(seat, "+" + QString::number(pips));
        panel_.setScore(seat, score);
    };
    showSeat(1, m.score1, m.pips1);
    showSeat(2, m.score2, m.pips2);
    // Left bones are grouped by seat (seat 1 in left[0]), at most wire::kHandSize per seat;
    // further entries are dropped.
    std::vector<int> left[wire::kSeats];
    for (const auto &[seat, bone] : m.left)
        if (left[seat - 1].size() < std::size_t(wire::kHandSize))
            left[seat - 1].push_back(bone);
    for (int n = 1; n <= wire::kSeats; ++n)
        board_.showHandLeft(n, left[n - 1]);
    // Any reason other than WentOut is reported as no more moves.
    if (m.reason == int(wire::RoundEnd::WentOut))
        panel_.setStatus(m.roundwinner == state_.myseat ? QString("Round Over. You are out of bones")
                                                        : "Round Over. " + nameOf(m.roundwinner) + " is out of bones.");
    else
        panel_.setStatus("Round Over. No more moves.");
    panel_.hideTurn();
    panel_.showRoundSummary(roundSummary(
        m.reason, m.roundwinner,
        {SeatResult{nameOf(1), m.pips1, m.score1, left[0]}, SeatResult{nameOf(2), m.pips2, m.score2, left[1]}}));
    hooks_.sound("roundover");
}

void TurnFlow::winner(const wire::msg::to_window::GameWon &m)
{
    panel_.hideDrawPass();
    panel_.hideTurn();
    board_.hideLastPlaced();
    const QString who = fromWire(m.names);
    hooks_.sound("winner");
    // Only a seated player can win by name: the winner text is compared with the name shown at our
    // own seat.
    const bool mine = state_.seated() && nameOf(state_.myseat) == who;
    const QString text = mine ? QString("You have Won the Game!") : who + " has Won the Game!";
    board_.clearPlacePictures();
    panel_.setStatus("Game Over!");
    hooks_.chatLine(text, shell::kNoticeColour);
    panel_.showWinner(text);
    // Only the host may start the next game.
    if (state_.isHost)
        panel_.showStart(true);
    // The tally gets "addtomine" for our own win, otherwise the winner's name; unseated windows
    // tally nothing.
    if (state_.seated())
        hooks_.tally(mine ? QString("addtomine") : who);
}

// --- the player's moves ---------------------------------------------------------

void TurnFlow::placeOnArm(int arm)
{
    // The selected slot and arm go out with our seat; turnseat stays, so a refused place can be
    // retried.
    if (!state_.myTurn())
        return;
    hooks_.send(wire::build(wire::msg::to_host::Place{state_.myseat, hand_.selectedslot(), arm}));
    hand_.setSelectedslot(0);
}

void TurnFlow::askToDraw()
{
    // The buttons are hidden even off our turn; turnseat 0 then turns the arms off until the host
    // replies.
    panel_.hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    markPlaces();
    hooks_.send(wire::build(wire::msg::to_host::Draw{state_.myseat}));
}

void TurnFlow::askToPass()
{
    // As with drawing, turnseat 0 blocks a second move before the host replies.
    panel_.hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    markPlaces();
    hooks_.send(wire::build(wire::msg::to_host::Pass{state_.myseat}));
}

}  // namespace table
