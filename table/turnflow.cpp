/*
 * Applies each parsed host message to the hand, the board and the status panel's widgets, reaching
 * the panel's labels and buttons directly, and turns the player's board release and Draw and Pass
 * clicks into messages sent through hooks_.send. Handlers write TableState's turnseat, whose
 * myTurn() gates which buttons show and whether the player's moves go out. Drawing or passing sets
 * turnseat to 0 before sending, so no second move leaves until the host names a turn again.
 */
#include "table/turnflow.h"

#include "table/board.h"
#include "wire/messages.h"
#include "table/hand.h"
#include "table/picture.h"
#include "table/picturebutton.h"
#include "table/statuspanel.h"

#include <QLabel>

namespace table {

namespace {
// Slot 0 and numbers past seatcount are outside, so nameOf gives an empty name.
bool isSeat(int seat, const TableState &st) { return seat >= 1 && seat <= st.seatcount; }
}  // namespace

// turnSoundTag is called anew at each of the player's turns.
TurnFlow::TurnFlow(TableState &state, TableHooks &hooks, Board &board, Hand &hand, StatusPanel &panel,
                   std::function<int()> turnSoundTag, QObject *parent)
    : QObject(parent), state_(state), hooks_(hooks), board_(board), hand_(hand), panel_(panel),
      turnSoundTag_(std::move(turnSoundTag))
{
    connect(&board_, &Board::placeReleased, this, &TurnFlow::place_3MouseUp);
    connect(panel_.draw, &QAbstractButton::clicked, this, &TurnFlow::button_drawClick);
    connect(panel_.pass, &QAbstractButton::clicked, this, &TurnFlow::button_passClick);
}

QString TurnFlow::nameOf(int seat) const
{
    return isSeat(seat, state_) ? panel_.playername(seat)->text() : QString();
}

// A count of 5 shows "BONES: 5".
void TurnFlow::setBones(const QString &count) { panel_.bones->setText("BONES: " + count); }

void TurnFlow::hideDrawPass()
{
    panel_.draw->hide();
    panel_.pass->hide();
}

// --- hand ---------------------------------------------------------------------

void TurnFlow::dealmybones(const wire::msg::DealMyBones &m)
{
    // Every window gets the deal; only the dealt seat fills its hand, sorting once after all slots
    // are filled.
    if (m.seat != state_.myseat)
        return;
    for (const auto &[slot, bone] : m.hand)
        hand_.putBone(slot, bone);
    hand_.sortbones();
}

void TurnFlow::drawbone(const wire::msg::DrawBone &m)
{
    if (m.seat != state_.myseat)
        return;
    hand_.putBone(m.handpos, m.bone);
    // button_drawClick set turnseat to 0; setting it back to the drawer makes it our turn again,
    // now offering Pass.
    state_.turnseat = m.seat;
    panel_.pass->show();
    hand_.movebones();
}

void TurnFlow::drewbone(const wire::msg::DrewBone &m)
{
    // Every window updates the drawer's count and the boneyard.
    board_.countdoms(m.seat, m.count);
    panel_.status->setText(m.seat == state_.myseat ? "You drew a bone" : nameOf(m.seat) + " drew a bone.");
    setBones(QString::number(m.boneyard));
    hooks_.sound("draw");
}

// --- board --------------------------------------------------------------------

void TurnFlow::clearboard()
{
    board_.clearboard();
    hand_.lowerAll();
}

void TurnFlow::placespinner(const wire::msg::Spinner &m)
{
    // A spinner starts a round, so the old board goes first.
    clearboard();
    board_.placespinner(m.bone);
}

void TurnFlow::placedom(const wire::msg::PlaceDom &m)
{
    hideDrawPass();
    board_.placebone(m.arm, m.pos, m.bone, m.orient);
    // Only the placer's own window empties the slot and closes up the hand.
    if (m.seat == state_.myseat) {
        hand_.emptySlot(m.handpos);
        hand_.movebones();
    }
    board_.frameLastPlaced(m.arm, m.pos);
    board_.countdoms(m.seat, m.count);
    hooks_.sound("placebone");
}

void TurnFlow::loadstats(const wire::msg::LoadStats &m)
{
    // A snapshot for another slot is ignored; the board is rebuilt from nothing, with no
    // last-placed frame since the snapshot names none.
    if (m.slot != state_.myseat)
        return;
    board_.resetPlaces();
    state_.spinnerbone = m.spinner;
    panel_.score(1)->setText(QString::number(m.score1));
    panel_.score(2)->setText(QString::number(m.score2));
    setBones(QString::number(m.boneyard));
    for (const auto &c : m.board)
        board_.placebone(c.arm, c.pos, c.bone, c.orient);
    board_.hideLastPlaced();
    board_.paintSpinner();
}

// --- turns and results ----------------------------------------------------------

void TurnFlow::clearall()
{
    // Seats 1..seatcount get score "0" and an empty bonus.
    for (int n = 1; n <= state_.seatcount; ++n) {
        panel_.score(n)->setText("0");
        panel_.bonus(n)->clear();
    }
    clearboard();
}

void TurnFlow::startthegame(const wire::msg::StartGame &m)
{
    panel_.start->hide();
    emit gameStarted();
    panel_.winnerPanel->hide();
    hideDrawPass();
    clearall();
    hooks_.chatLine(fromWire(m.name) + " has started a game.", kNoticeColour);
    panel_.playtoscore->setText("Play to Score: " + fromWire(m.target));
    // A seat 2 still showing StatusPanel::kWaiting gets wire::kComputerName.
    if (panel_.playername(2)->text() == StatusPanel::kWaiting) {
        panel_.playername(2)->setText(fromWire(wire::kComputerName));
        hooks_.chatLine("Zizo will be joining your game. He is a computer player.", kNoticeColour);
    }
}

void TurnFlow::getnextplayer(const wire::msg::NextPlayer &m)
{
    state_.turnseat = m.seat;
    // The turn pointer keeps its x and moves to the y of the seat's name label.
    panel_.turn->move(panel_.turn->x(), panel_.playername(m.seat)->y());
    hideDrawPass();
    board_.countdoms(m.seat, m.count);
    if (state_.myTurn()) {
        (m.cannotdraw != 0 ? panel_.pass : panel_.draw)->show();
        panel_.status->setText("Your Turn.");
        // Only a tag of 1 picks "turnnew"; any other value picks "turn".
        hooks_.sound(turnSoundTag_() == 1 ? "turnnew" : "turn");
    } else {
        panel_.status->setText(nameOf(m.seat) + "'s turn.");
    }
    // Round bonuses stay on view only until the next turn.
    panel_.bonus(1)->clear();
    panel_.bonus(2)->clear();
    setBones(QString::number(m.boneyard));
    hand_.setSelectedslot(0);
}

void TurnFlow::hepasses(const wire::msg::HePasses &m)
{
    panel_.pass->hide();
    panel_.status->setText(nameOf(m.seat) + " passes.");
    hooks_.sound("pass");
    if (m.seat == state_.myseat)
        hand_.lowerAll();
}

void TurnFlow::noplay(const wire::msg::NoPlay &m)
{
    if (m.seat != state_.myseat)
        return;
    // The player keeps the turn to try another bone.
    state_.turnseat = m.seat;
    hand_.lowerAll();
    hand_.setSelectedslot(0);
    panel_.status->setText("That is not a valid play");
    hooks_.sound("invalid");
}

void TurnFlow::postscores(const wire::msg::PostScores &m)
{
    panel_.bonus(1)->clear();
    panel_.bonus(2)->clear();
    hideDrawPass();
    board_.hideLastPlaced();
    const auto showSeat = [this](int seat, int score, int pips) {
        // A seat with no pips gets no bonus; pips 12 and score 45 show "+12" and "45".
        if (pips > 0)
            panel_.bonus(seat)->setText("+" + QString::number(pips));
        panel_.score(seat)->setText(QString::number(score));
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
    if (m.reason == int(wire::RoundEnd::WentOut))
        panel_.status->setText(m.roundwinner == state_.myseat
                                   ? QString("Round Over. You are out of bones")
                                   : "Round Over. " + nameOf(m.roundwinner) + " is out of bones.");
    else
        panel_.status->setText("Round Over. No more moves.");
    hooks_.sound("roundover");
}

void TurnFlow::winner(const wire::msg::Winner &m)
{
    hideDrawPass();
    board_.hideLastPlaced();
    const QString who = fromWire(m.names);
    hooks_.sound("winner");
    // Only a seated player can win by name: the winner text is compared with our own seat's label.
    const bool mine = state_.seated() && nameOf(state_.myseat) == who;
    panel_.winner1->setText(mine ? QString("You have Won the Game!") : who + " has Won the Game!");
    board_.clearPlacePictures();
    // Both winner labels and the chat line carry the text set on winner1.
    panel_.winner2->setText(panel_.winner1->text());
    panel_.status->setText("Game Over!");
    hooks_.chatLine(panel_.winner1->text(), kNoticeColour);
    panel_.winnerPanel->show();
    if (state_.isHost)
        panel_.start->show();
    // The tally gets "addtomine" for our own win, otherwise the winner's name; unseated windows
    // tally nothing.
    if (state_.seated())
        hooks_.tally(mine ? QString("addtomine") : who);
}

// --- the player's moves ---------------------------------------------------------

void TurnFlow::place_3MouseUp(int arm)
{
    if (!state_.myTurn())
        return;
    // turnseat stays, so a refused place can be retried.
    hooks_.send(wire::build(wire::msg::PlaceDomino{state_.myseat, hand_.selectedslot(), arm}));
    hand_.setSelectedslot(0);
}

void TurnFlow::button_drawClick()
{
    // The buttons are hidden even off our turn; turnseat 0 then blocks a second draw or place
    // until the host replies.
    hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    hooks_.send(wire::build(wire::msg::Draw{state_.myseat}));
}

void TurnFlow::button_passClick()
{
    hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    hooks_.send(wire::build(wire::msg::Pass{state_.myseat}));
}

}  // namespace table
