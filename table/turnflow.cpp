#include "table/turnflow.h"

#include "table/board.h"
#include "wire/commands.h"
#include "wire/fields.h"
#include "table/hand.h"
#include "table/picture.h"
#include "table/picturebutton.h"
#include "table/statuspanel.h"

#include <QLabel>

namespace table {

namespace {
bool isSeat(int seat, const TableState &st) { return seat >= 1 && seat <= st.seatcount; }
}  // namespace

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

void TurnFlow::setBones(const QString &count) { panel_.bones->setText("BONES: " + count); }

void TurnFlow::hideDrawPass()
{
    panel_.draw->hide();
    panel_.pass->hide();
}

// --- hand ---------------------------------------------------------------------

void TurnFlow::dealmybones(std::string_view fields)
{
    wire::FieldReader r(fields);
    if (r.number() != state_.myseat)
        return;
    r.beginGroups();
    // Each bone goes into its slot as it is read, so a bad pair keeps the
    // bones before it.
    while (!r.groupsEnd()) {
        const int slot = r.number();
        hand_.putBone(slot, r.number());
    }
    hand_.sortbones();
}

void TurnFlow::drawbone(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    if (seat != state_.myseat)
        return;
    const int slot = r.number();
    hand_.putBone(slot, r.number());
    state_.turnseat = seat;
    panel_.pass->show();
    hand_.movebones();
}

void TurnFlow::drewbone(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    board_.countdoms(seat, r.number());
    panel_.status->setText(seat == state_.myseat ? "You drew a bone" : nameOf(seat) + " drew a bone.");
    setBones(fromWire(r.field()));
    hooks_.sound("draw");
}

// --- board --------------------------------------------------------------------

void TurnFlow::clearboard()
{
    board_.clearboard();
    hand_.lowerAll();
}

void TurnFlow::placespinner(std::string_view fields)
{
    // The old round goes first, even when the new spinner cannot be read.
    clearboard();
    wire::FieldReader r(fields);
    board_.placespinner(r.number());
}

void TurnFlow::placedom(std::string_view fields)
{
    hideDrawPass();
    wire::FieldReader r(fields);
    const int seat = r.number();
    const int count = r.number();
    const int slot = r.number();
    const int bone = r.number();
    const int arm = r.number();
    const int pos = r.number();
    const int orient = r.number();
    board_.placebone(arm, pos, bone, orient);
    if (seat == state_.myseat) {
        hand_.emptySlot(slot);
        hand_.movebones();
    }
    board_.frameLastPlaced(arm, pos);
    board_.countdoms(seat, count);
    hooks_.sound("placebone");
}

void TurnFlow::loadstats(std::string_view fields)
{
    wire::FieldReader r(fields);
    if (r.number() != state_.myseat)
        return;
    board_.resetPlaces();
    state_.spinnerbone = r.number();
    panel_.score(1)->setText(fromWire(r.field()));
    panel_.score(2)->setText(fromWire(r.field()));
    // With an empty board the boneyard count is the last field and has no
    // "+" behind it; reading it as part of the group list keeps it.
    r.beginGroups();
    setBones(fromWire(r.field()));
    while (!r.groupsEnd()) {
        const int arm = r.number();
        const int pos = r.number();
        const int bone = r.number();
        board_.placebone(arm, pos, bone, r.number());
    }
    board_.hideLastPlaced();
    board_.paintSpinner();
}

// --- turns and results ----------------------------------------------------------

void TurnFlow::clearall()
{
    for (int n = 1; n <= state_.seatcount; ++n) {
        panel_.score(n)->setText("0");
        panel_.bonus(n)->clear();
    }
    clearboard();
}

void TurnFlow::startthegame(std::string_view fields)
{
    panel_.start->hide();
    emit gameStarted();
    panel_.winnerPanel->hide();
    hideDrawPass();
    clearall();
    wire::FieldReader r(fields);
    const QString starter = fromWire(r.field());
    const QString target = fromWire(r.field());
    hooks_.chatLine(starter + " has started a game.", kNoticeColour);
    panel_.playtoscore->setText("Play to Score: " + target);
    if (panel_.playername(2)->text() == StatusPanel::kWaiting) {
        panel_.playername(2)->setText("Zizo");
        hooks_.chatLine("Zizo will be joining your game. He is a computer player.", kNoticeColour);
    }
}

void TurnFlow::getnextplayer(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    state_.turnseat = seat;
    if (isSeat(seat, state_))
        panel_.turn->move(panel_.turn->x(), panel_.playername(seat)->y());
    hideDrawPass();
    board_.countdoms(seat, r.number());
    const int cannotdraw = r.number();
    if (state_.myTurn()) {
        (cannotdraw != 0 ? panel_.pass : panel_.draw)->show();
        panel_.status->setText("Your Turn.");
        hooks_.sound(turnSoundTag_() == 1 ? "turnnew" : "turn");
    } else {
        panel_.status->setText(nameOf(seat) + "'s turn.");
    }
    panel_.bonus(1)->clear();
    panel_.bonus(2)->clear();
    setBones(fromWire(r.field()));
    hand_.setSelectedslot(0);
}

void TurnFlow::hepasses(std::string_view fields)
{
    panel_.pass->hide();
    wire::FieldReader r(fields);
    const int seat = r.number();
    panel_.status->setText(nameOf(seat) + " passes.");
    hooks_.sound("pass");
    if (seat == state_.myseat)
        hand_.lowerAll();
}

void TurnFlow::noplay(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    if (seat != state_.myseat)
        return;
    state_.turnseat = seat;
    hand_.lowerAll();
    hand_.setSelectedslot(0);
    panel_.status->setText("That is not a valid play");
    hooks_.sound("invalid");
}

void TurnFlow::postscores(std::string_view fields)
{
    panel_.bonus(1)->clear();
    panel_.bonus(2)->clear();
    hideDrawPass();
    board_.hideLastPlaced();
    wire::FieldReader r(fields);
    const int roundwinner = r.number();
    const int reason = r.number();
    const auto showSeat = [this](int seat, int score, int pips) {
        if (pips > 0)
            panel_.bonus(seat)->setText("+" + QString::number(pips));
        panel_.score(seat)->setText(QString::number(score));
    };
    const int score1 = r.number();
    showSeat(1, score1, r.number());
    const int score2 = r.number();
    // host::Seat 2's pips are the last fixed field; read them within the group list
    // so a message without bones left still parses.
    r.beginGroups();
    showSeat(2, score2, r.number());
    std::vector<int> left[2];
    while (!r.groupsEnd()) {
        const int seat = r.number();
        const int bone = r.number();
        if ((seat == 1 || seat == 2) && left[seat - 1].size() < 7 && bone >= 1 && bone <= 28)
            left[seat - 1].push_back(bone);
    }
    for (int n = 1; n <= 2; ++n)
        board_.showHandLeft(n, left[n - 1]);
    if (reason == 2)
        panel_.status->setText(roundwinner == state_.myseat
                                   ? QString("Round Over. You are out of bones")
                                   : "Round Over. " + nameOf(roundwinner) + " is out of bones.");
    else
        panel_.status->setText("Round Over. No more moves.");
    hooks_.sound("roundover");
}

void TurnFlow::winner(std::string_view fields)
{
    hideDrawPass();
    board_.hideLastPlaced();
    wire::FieldReader r(fields);
    const QString who = fromWire(r.field());
    hooks_.sound("winner");
    const bool mine = state_.seated() && nameOf(state_.myseat) == who;
    panel_.winner1->setText(mine ? QString("You have Won the Game!") : who + " has Won the Game!");
    board_.clearPlacePictures();
    panel_.winner2->setText(panel_.winner1->text());
    panel_.status->setText("Game Over!");
    hooks_.chatLine(panel_.winner1->text(), kNoticeColour);
    panel_.winnerPanel->show();
    if (state_.isHost)
        panel_.start->show();
    if (state_.seated())
        hooks_.tally(mine ? QString("addtomine") : who);
}

// --- the player's moves ---------------------------------------------------------

void TurnFlow::place_3MouseUp(int arm)
{
    if (!state_.myTurn())
        return;
    hooks_.send(wire::cmd::placedominoMsg(state_.myseat, hand_.selectedslot(), arm));
    hand_.setSelectedslot(0);
}

void TurnFlow::button_drawClick()
{
    hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    hooks_.send(wire::cmd::drawMsg(state_.myseat));
}

void TurnFlow::button_passClick()
{
    hideDrawPass();
    if (!state_.myTurn())
        return;
    state_.turnseat = 0;
    hooks_.send(wire::cmd::passMsg(state_.myseat));
}

}  // namespace table
