/*
 * Attaches network connections to slots and to the game. Each accepted connection gets a slot and
 * a Peer record keyed by its ConnId, holding a login deadline and two relay limiters. Arriving
 * messages wait in a queue per connection; handle later looks up the sender's slot and dispatches
 * by command name to a handler, which checks that the slot named in the message is the sender's.
 * Closing, a login timeout and removal all end in connectionClosed, which frees the slot and lets
 * the computer take a seat; Match reaches the connections back through the MatchPort methods at
 * the end.
 */
#include "host/hostgame.h"

#include "wire/commands.h"
#include "wire/errors.h"
#include "wire/fields.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {

// The match keeps a reference to rng_, which is declared and so built before it; the queue's
// callback sends every entry it works off through handle.
HostGame::HostGame(HostOutput &out, wire::Scheduler &scheduler, std::function<int()> botSpeed,
                   std::uint32_t seed, std::string version, HostLimits limits)
    : out_(out), scheduler_(scheduler), version_(std::move(version)), limits_(limits), rng_(seed),
      match_(*this, scheduler, std::move(botSpeed), rng_),
      queue_(scheduler, 10, [this](const wire::ReceivedQueue::Entry &e) { handle(e); })
{
    // One timer serves every pending login, and armLoginSweep restarts it for the earliest
    // deadline.
    loginTimer_ = scheduler.makeTimer([this] { loginSweep(); });
    // Each command name maps to a member handler, wrapped in a closure bound to this object, so
    // every handler receives the message's arguments and the slot it came from.
    const std::pair<std::string_view, Handler> table[] = {
        {wire::cmd::logininfo, &HostGame::receivedlogininfo}, {wire::cmd::kickhim, &HostGame::kickhim},
        {wire::cmd::chat, &HostGame::chat},                   {wire::cmd::action, &HostGame::action},
        {wire::cmd::playasound, &HostGame::playasound},       {wire::cmd::startgame, &HostGame::startgame},
        {wire::cmd::justwatch, &HostGame::justwatch},         {wire::cmd::placedomino, &HostGame::placedomino},
        {wire::cmd::pass, &HostGame::pass},                   {wire::cmd::draw, &HostGame::draw},
    };
    for (const auto &[name, handler] : table)
        dispatcher_.on(name, [this, handler](std::string_view args, int sender) {
            (this->*handler)(args, sender);
        });
}

HostGame::~HostGame() = default;

// --- connections -------------------------------------------------------------

int HostGame::connectionAccepted(ConnId conn)
{
    // admit gives 0 when no slot is free; that connection gets no Peer record, so its later
    // messages and its close report are ignored.
    const int slot = slots_.admit();
    if (slot == 0) {
        out_.send(conn, wire::cmd::fullMsg());
        out_.close(conn);
        return 0;
    }
    // The slot is marked connected at once, so toAll and toOthers reach it even before it logs in.
    Slot &s = slots_[slot];
    s.connected = true;
    s.conn = conn;
    const RelayLimiter allowance(limits_.relayBurst, limits_.relayWindowMs);
    // Both limiters start from copies of the same allowance; the deadline is now plus
    // loginTimeoutMs, 30000 ms after acceptance by default.
    peers_.emplace(conn, Peer{slot, scheduler_.nowMs() + limits_.loginTimeoutMs, allowance, allowance});
    // Re-arming scans every pending deadline, so a new connection cannot push back an earlier
    // one's sweep.
    armLoginSweep();
    out_.send(conn, wire::cmd::sendlogininfoMsg(slot));
    return slot;
}

void HostGame::messageArrived(ConnId conn, std::string message)
{
    if (message.empty() || !peers_.contains(conn))
        return;  // the empty tail of a login, or a connection already gone
    // A connection with too many messages still waiting is closed rather than having its message
    // dropped; connectionClosed then discards what it had queued.
    if (queue_.countFrom(conn) >= limits_.maxQueued) {
        std::fprintf(stderr, "host: connection %llu floods, closing it\n", (unsigned long long)conn);
        disconnect(conn);
        return;
    }
    queue_.push(conn, std::move(message));
}

void HostGame::connectionClosed(ConnId conn)
{
    const auto found = peers_.find(conn);
    if (found == peers_.end())
        return;
    const int slot = found->second.slot;
    // Erasing the record first makes a second report of the same close return above.
    peers_.erase(found);
    // What it left unprocessed must not be credited to the slot's next owner.
    queue_.dropFrom(conn);
    Slot &s = slots_[slot];
    // The slot may already belong to another connection; only its current owner's departure is
    // announced and clears it.
    if (!s.connected || s.conn != conn)
        return;
    // Others are told before the name is cleared, so the notice still carries it.
    toOthers(slot, wire::cmd::playerdisconnectedMsg(slot, s.name));
    s.connected = false;
    s.conn = 0;
    s.name.clear();
    s.watching = false;
    // Slot 1 and slots past Match::kSeats are left out; computerTakesOver plays only if the seat
    // is on turn.
    if (slot != 1 && slot <= Match::kSeats)
        match_.computerTakesOver(slot);
}

void HostGame::disconnect(ConnId conn)
{
    out_.close(conn);
    connectionClosed(conn);  // no-op if the close already reported it
}

// An out-of-range or unconnected slot does nothing.
void HostGame::disconnectsock(int slot)
{
    if (SlotTable::valid(slot) && slots_[slot].connected)
        disconnect(slots_[slot].conn);
}

void HostGame::armLoginSweep()
{
    // Finds the earliest deadline among peers not logged in and starts the timer for the time
    // left, clamped at 0 so a passed deadline fires at once; e.g. deadlines 5000 and 8000 at now
    // 4000 start it for 1000. With none pending it stays stopped.
    std::int64_t next = -1;
    for (const auto &[conn, peer] : peers_)
        if (peer.loginDeadline >= 0 && (next < 0 || peer.loginDeadline < next))
            next = peer.loginDeadline;
    loginTimer_->stop();
    if (next >= 0)
        loginTimer_->start(int(std::max<std::int64_t>(0, next - scheduler_.nowMs())));
}

void HostGame::loginSweep()
{
    loginTimer_->stop();
    // Closing inside the loop would erase peers_ entries while iterating, so late connections are
    // gathered first and closed afterwards.
    std::vector<ConnId> late;
    for (const auto &[conn, peer] : peers_)
        if (peer.loginDeadline >= 0 && peer.loginDeadline <= scheduler_.nowMs())
            late.push_back(conn);
    for (const ConnId conn : late)
        disconnect(conn);
    armLoginSweep();
}

void HostGame::handle(const wire::ReceivedQueue::Entry &entry)
{
    const auto found = peers_.find(entry.from);
    // A connection gone since its message was queued leaves the message unhandled.
    if (found == peers_.end())
        return;
    const int sender = found->second.slot;
    // Only conversion errors are caught here; any other exception passes on to the caller.
    try {
        dispatcher_.dispatch(entry.text, sender);
    } catch (const wire::err::ConversionError &e) {
        // A peer's malformed number ends that message only; nobody is shown a box.
        std::fprintf(stderr, "host: slot %d: %s\n", sender, e.what());
    }
}

// --- session handlers ----------------------------------------------------------

void HostGame::receivedlogininfo(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    const int slot = f.number();
    // A login naming any slot but the sender's own is ignored.
    if (slot != sender)
        return;
    Slot &s = slots_[slot];
    const auto peer = peers_.find(s.conn);
    // A login beyond the logins limiter's allowance is dropped and leaves the deadline as it was.
    if (peer == peers_.end() || !peer->second.logins.allow(scheduler_.nowMs()))
        return;
    // The deadline at -1 marks the peer logged in, so later sweeps skip it.
    peer->second.loginDeadline = -1;
    const std::string version = f.field();
    const std::string name = f.rest();
    s.name = name;
    // Everyone, the newcomer included, hears the new name; then only the newcomer is told each
    // other connected slot and its name.
    toAll(wire::cmd::newplayerinfoMsg(slot, name));
    for (int i = 1; i <= slots_.slotcount(); ++i)
        if (i != slot && slots_[i].connected)
            toSlot(slot, wire::cmd::existingplayersMsg(i, slots_[i].name));
    // A version mismatch is reported to the host's player and to the newcomer, but the login still
    // stands.
    if (version != version_) {
        toSlot(1, wire::cmd::havewrongversionMsg(name));
        toSlot(slot, wire::cmd::wrongversionMsg());
    }
    const Match::State &st = match_.state();
    // A game already running is caught up: the seat's hand if it holds any, then the spinner, both
    // scores, the boneyard and the board.
    if (!st.gameon)
        return;
    if (slot <= Match::kSeats)
        if (const std::string hand = match_.handMessage(slot); !hand.empty())
            toSlot(slot, hand);
    toSlot(slot, wire::cmd::loadstatsMsg(slot, st.board.spinner(), st.seats[1].score, st.seats[2].score,
                                   st.stock.boneyard(), st.board.occupied()));
    // Someone sitting down on the seat on turn must learn that it is theirs.
    if (match_.onTurn(slot))
        toSlot(slot, match_.turnNotice());
}

void HostGame::kickhim(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    const int requester = f.number();
    // Both the requester named in the message and the real sender must be slot 1; the second
    // number is the slot to close.
    if (requester != 1 || sender != 1)
        return;
    disconnectsock(f.number());
}

bool HostGame::relayAllowed(int sender)
{
    // The peer is found through the slot's current connection, so the allowance belongs to the
    // connection, not to the slot.
    const auto peer = peers_.find(slots_[sender].conn);
    return peer != peers_.end() && peer->second.relays.allow(scheduler_.nowMs());
}

// Chat, action and sound share this: the first field must be the sender's slot and the relay
// limiter must allow it; the built message goes to every connected slot, the sender included.
void HostGame::relay(std::string_view args, int sender,
                     std::string (*build)(const Slot &from, int slot, std::string_view rest))
{
    wire::FieldReader f(args);
    if (f.number() != sender || !relayAllowed(sender))
        return;
    toAll(build(slots_[sender], sender, f.rest()));
}

void HostGame::chat(std::string_view args, int sender)
{
    relay(args, sender, [](const Slot &from, int, std::string_view rest) {
        return wire::cmd::chatRelayMsg(from.name, rest);
    });
}

void HostGame::action(std::string_view args, int sender)
{
    relay(args, sender, [](const Slot &from, int, std::string_view rest) {
        return wire::cmd::actionRelayMsg(from.name, rest);
    });
}

void HostGame::playasound(std::string_view args, int sender)
{
    // Unlike chat and action, which carry the sender's name, the sound relay carries its slot
    // number.
    relay(args, sender, [](const Slot &, int slot, std::string_view rest) {
        return wire::cmd::playasoundRelayMsg(slot, rest);
    });
}

void HostGame::startgame(std::string_view args, int sender)
{
    // Only the host's own player has the control that starts a game.
    if (sender != 1)
        return;
    wire::FieldReader f(args);
    const std::string name = f.field();
    // A missing or non-numeric target keeps Match::kDefaultTarget instead of refusing the start.
    int target = Match::kDefaultTarget;
    try {
        target = wire::toNumber(f.field());
    } catch (const wire::err::ConversionError &) {
    }
    // Watching flags on the seats are cleared, so each seat is played by whoever is connected
    // there.
    for (int s = 1; s <= Match::kSeats; ++s)
        slots_[s].watching = false;
    match_.startgame(name, target);
}

void HostGame::justwatch(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    const int slot = f.number();
    // Only the sender's own seat may be set, and only a seat.
    if (slot != sender || slot > Match::kSeats)
        return;
    const std::string mode = f.rest();
    // Returning is accepted at any time; a computer timer still running for this seat then finds
    // it no longer a computer and leaves the turn to the player.
    if (mode == "2") {
        slots_[slot].watching = false;
        toAll(wire::cmd::justwatchingMsg(slot, 2));
    } else if (mode == "1" && match_.state().gameon) {
        slots_[slot].watching = true;
        toAll(wire::cmd::justwatchingMsg(slot, 1));
        match_.computerTakesOver(slot);
    }
}

void HostGame::placedomino(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    const int seat = f.number();
    // The turn is checked here and again in Match::placedomino.
    if (seat != sender || !match_.onTurn(seat))
        return;
    // The hand position is read before the arm; a bad position is refused by the match.
    const int handpos = f.number();
    match_.placedomino(seat, handpos, f.number());
}

void HostGame::pass(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    // Match::pass and Match::draw check the turn themselves.
    if (const int seat = f.number(); seat == sender)
        match_.pass(seat);
}

void HostGame::draw(std::string_view args, int sender)
{
    wire::FieldReader f(args);
    if (const int seat = f.number(); seat == sender)
        match_.draw(seat);
}

// --- MatchPort -------------------------------------------------------------------

bool HostGame::anyoneConnected() const { return !peers_.empty(); }

// No slot is numbered 0, so excluding it excludes nobody.
void HostGame::toAll(const std::string &message) { toOthers(0, message); }

void HostGame::toOthers(int except, const std::string &message)
{
    for (int slot = 1; slot <= slots_.slotcount(); ++slot)
        if (slot != except && slots_[slot].connected)
            out_.send(slots_[slot].conn, message);
}

void HostGame::toSlot(int slot, const std::string &message)
{
    if (isConnected(slot))
        out_.send(slots_[slot].conn, message);
}

// valid() keeps slots_ from being indexed out of range.
bool HostGame::isConnected(int slot) const { return SlotTable::valid(slot) && slots_[slot].connected; }

// A seat with nobody connected, or whose player watches, is played by the computer.
bool HostGame::isComputer(int seat) const { return !isConnected(seat) || slots_[seat].watching; }

std::string HostGame::seatName(int seat) const { return slots_.displayName(seat); }

}  // namespace host
