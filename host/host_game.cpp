/*
 * Stands between the network and the Match: it gives each accepted connection a slot, lets only a
 * valid login through until that connection's login is queued, and feeds messages into a ticked
 * ReceivedQueue whose entries handle() dispatches by type to the handlers registered in the
 * constructor. Handlers check that a message speaks for its sender's slot before forwarding a move
 * to match_ or relaying chat under the sender's stored name. A timer disconnects connections whose
 * login deadline passed. The class also serves the Match as its port for sending to slots and
 * telling which seats the computer plays.
 */
#include "host/host_game.h"

#include "wire/errors.h"
#include "wire/limits.h"
#include "wire/messages.h"
#include "wire/names.h"

#include <algorithm>
#include <vector>

namespace host {

// Without a deal seed source, seeds come from the host's own generator seeded with seed, so the
// same seed repeats the deals.
HostGame::HostGame(HostOutput &out, core::Scheduler &scheduler, std::function<int()> botSpeed, std::uint32_t seed,
                   std::string version, HostLimits limits, std::function<deal::Seed()> dealSeeds)
    : out_(out), scheduler_(scheduler), version_(std::move(version)), limits_(limits), rng_(seed),
      match_(
          *this, scheduler, std::move(botSpeed), rng_,
          dealSeeds ? std::move(dealSeeds) : [this] { return drawSeed(rng_); }),
      queue_(
          scheduler, kTickMs, [this](const core::ReceivedQueue::Entry &e) { handle(e); }, limits.queue, limits.tick)
{
    loginTimer_ = scheduler.makeTimer([this] { loginSweep(); });
    namespace to_host = wire::msg::to_host;
    // Each to_host message type is routed to its handler; sender is the slot of the connection the
    // queued entry came from.
    dispatcher_.on<to_host::Login>([this](const auto &m, int sender) { login(m, sender); });
    dispatcher_.on<to_host::RemovePlayer>([this](const auto &m, int sender) { removeParticipant(m, sender); });
    dispatcher_.on<to_host::Chat>([this](const auto &m, int sender) { relayChat(m, sender); });
    dispatcher_.on<to_host::Action>([this](const auto &m, int sender) { relayAction(m, sender); });
    dispatcher_.on<to_host::ChatterSound>([this](const auto &m, int sender) { relayChatterSound(m, sender); });
    dispatcher_.on<to_host::StartGame>([this](const auto &m, int sender) { startgame(m, sender); });
    dispatcher_.on<to_host::JustWatch>([this](const auto &m, int sender) { justwatch(m, sender); });
    dispatcher_.on<to_host::Place>([this](const auto &m, int sender) { placedomino(m, sender); });
    dispatcher_.on<to_host::Pass>([this](const auto &m, int sender) { pass(m, sender); });
    dispatcher_.on<to_host::Draw>([this](const auto &m, int sender) { draw(m, sender); });
}

HostGame::~HostGame() = default;

// --- connections -------------------------------------------------------------

int HostGame::connectionAccepted(ConnId conn)
{
    const int slot = slots_.admit();
    // Slot 0 means the table has no free slot: the connection is told so and closed.
    if (slot == 0) {
        out_.send(conn, wire::build(wire::msg::to_window::TableFull{}));
        out_.close(conn);
        return 0;
    }
    // Held for this connection; it takes the seat only when it logs in.
    slots_[slot].conn = conn;
    // One allowance is copied twice, so logins and relays are limited separately for each
    // connection.
    const RelayLimiter allowance(limits_.relayBurst, limits_.relayWindowMs);
    // The login deadline starts now; loginSweep disconnects the connection if it has not logged in
    // by then.
    peers_.emplace(conn, Peer{slot, scheduler_.nowMs() + limits_.loginTimeoutMs, allowance, allowance});
    armLoginSweep();
    out_.send(conn, wire::build(wire::msg::to_window::SlotGiven{slot}));
    return slot;
}

void HostGame::messageArrived(ConnId conn, std::string message)
{
    const auto found = peers_.find(conn);
    if (message.empty() || found == peers_.end())
        return;  // the empty tail of a login, or a connection already gone
    if (message.size() > wire::limits::kPlayerMessageBytes) {
        out_.note("connection " + std::to_string(conn) + ": message of " + std::to_string(message.size())
                  + " bytes dropped");
        return;
    }
    // Until its login a connection is only a reservation: anything else it
    // sends is dropped here, so a stranger cannot make the others wait.
    Peer &peer = found->second;
    if (!peer.loggedIn() && !peer.loginQueued) {
        if (!loginTakes(message, peer.slot)) {
            out_.note("slot " + std::to_string(peer.slot) + ": not logged in, message dropped");
            return;
        }
        // Once a valid login is queued, later messages skip this check and line up behind it in
        // order.
        peer.loginQueued = true;
    }
    // When the queue refuses the message, the connection is closed as flooding.
    if (!queue_.push(conn, std::move(message))) {
        out_.note("connection " + std::to_string(conn) + " floods, closing it");
        disconnect(conn);
    }
}

void HostGame::connectionClosed(ConnId conn)
{
    const auto found = peers_.find(conn);
    if (found == peers_.end())
        return;
    const int slot = found->second.slot;
    peers_.erase(found);
    // What it left unprocessed must not be credited to the slot's next owner.
    queue_.dropFrom(conn);
    Slot &s = slots_[slot];
    // The slot now belongs to another connection or none, so its state is left alone.
    if (s.conn != conn)
        return;
    s.conn = 0;
    if (!s.connected)
        return;  // never logged in: nobody was told of it
    toOthers(slot, wire::build(wire::msg::to_window::PlayerLeft{slot, s.name}));
    s.connected = false;
    s.name.clear();
    s.watching = false;
    // A seat left by a person is played by the computer; the host's own slot is not handed over.
    if (slot != wire::kHostSlot && wire::isSeat(slot))
        match_.computerTakesOver(slot);
}

void HostGame::disconnect(ConnId conn)
{
    out_.close(conn);
    connectionClosed(conn);  // no-op if the close already reported it
}

void HostGame::disconnectSlot(int slot)
{
    if (wire::isSlot(slot) && slots_[slot].connected)
        disconnect(slots_[slot].conn);
}

void HostGame::armLoginSweep()
{
    std::int64_t next = -1;
    // Finds the earliest pending deadline; -1 marks a connection already logged in.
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
    std::vector<ConnId> late;
    // Late connections are gathered first, since disconnect erases from peers_ and would break
    // this loop.
    for (const auto &[conn, peer] : peers_)
        if (peer.loginDeadline >= 0 && peer.loginDeadline <= scheduler_.nowMs())
            late.push_back(conn);
    for (const ConnId conn : late)
        disconnect(conn);
    armLoginSweep();
}

void HostGame::handle(const core::ReceivedQueue::Entry &entry)
{
    const auto found = peers_.find(entry.from);
    // The connection closed after this entry was queued; its message is dropped.
    if (found == peers_.end())
        return;
    const int sender = found->second.slot;
    try {
        dispatcher_.dispatch(entry.text, sender);
    } catch (const wire::err::Malformed &e) {
        // A peer's malformed message is dropped whole; nobody is shown a box.
        ++malformed_;
        out_.note("slot " + std::to_string(sender) + ": " + e.what());
    }
}

// --- session handlers ----------------------------------------------------------

bool HostGame::loginTakes(const wire::msg::to_host::Login &m, int sender)
{
    // An unusable name would shift the fields of every later message that
    // names it.
    return m.slot == sender && wire::nameFault(m.name) == wire::NameFault::None;
}

bool HostGame::loginTakes(std::string_view message, int sender)
{
    // Only a Login can pass; its fields start one separator past the command, and fields that do
    // not parse refuse it.
    const std::string_view command = wire::commandOf(message);
    if (command != wire::msg::to_host::Login::kCommand)
        return false;
    try {
        return loginTakes(wire::parse<wire::msg::to_host::Login>(message.substr(command.size() + 1)), sender);
    } catch (const wire::err::Malformed &) {
        return false;
    }
}

void HostGame::login(const wire::msg::to_host::Login &m, int sender)
{
    // Checked again when handled, since once a login is queued, later messages, further logins
    // among them, reach the queue without the check.
    if (!loginTakes(m, sender)) {
        out_.note("slot " + std::to_string(sender) + ": login for another slot or with an unusable name dropped");
        return;
    }
    Slot &s = slots_[sender];
    const auto peer = peers_.find(s.conn);
    // Logins beyond the connection's login allowance are ignored without a note.
    if (peer == peers_.end() || !peer->second.logins.allow(scheduler_.nowMs()))
        return;
    // A deadline of -1 takes the connection out of the login sweep.
    peer->second.loginDeadline = -1;
    s.connected = true;
    s.name = m.name;
    // Sent after connected is set, so the newcomer also gets its own arrival.
    toAll(wire::build(wire::msg::to_window::PlayerArrived{sender, m.name}));
    for (int i = 1; i <= slots_.slotcount(); ++i)
        if (i != sender && slots_[i].connected)
            toSlot(sender, wire::build(wire::msg::to_window::PlayerPresent{i, slots_[i].name}));
    // A version mismatch is told both to the host's player and to the newcomer.
    if (m.version != version_) {
        toSlot(wire::kHostSlot, wire::build(wire::msg::to_window::NewcomerVersionDiffers{m.name}));
        toSlot(sender, wire::build(wire::msg::to_window::HostVersionDiffers{}));
    }
    const Match::State &st = match_.state();
    if (!st.gameon)
        return;
    // The round in play was promised before the newcomer came.
    if (const std::string promise = match_.promiseMessage(); !promise.empty())
        toSlot(sender, promise);
    // Only a seat has a hand to show; other slots get the table alone.
    if (wire::isSeat(sender))
        if (const std::string hand = match_.handMessage(sender); !hand.empty())
            toSlot(sender, hand);
    toSlot(sender, wire::build(wire::msg::to_window::TableSnapshot{sender, st.board.spinner(), st.seats[1].score,
                                                                   st.seats[2].score, st.stock.boneyard(),
                                                                   st.board.occupied()}));
    // Someone sitting down on the seat on turn must learn that it is theirs.
    if (match_.onTurn(sender))
        toSlot(sender, match_.turnNotice());
}

void HostGame::removeParticipant(const wire::msg::to_host::RemovePlayer &m, int sender)
{
    // Only the host's player, naming itself as requester, can remove anyone; other requests are
    // ignored.
    if (m.requester == wire::kHostSlot && sender == wire::kHostSlot)
        disconnectSlot(m.target);
}

bool HostGame::relayAllowed(int sender)
{
    // Each connection has its own relay allowance; a slot without a live connection may not relay.
    const auto peer = peers_.find(slots_[sender].conn);
    return peer != peers_.end() && peer->second.relays.allow(scheduler_.nowMs());
}

void HostGame::relayChat(const wire::msg::to_host::Chat &m, int sender)
{
    // The line goes out under the sender's stored name, never a name taken from the message.
    if (m.slot == sender && relayAllowed(sender))
        toAll(wire::build(wire::msg::to_window::ChatLine::relay(slots_[sender].name, m.line)));
}

void HostGame::relayAction(const wire::msg::to_host::Action &m, int sender)
{
    if (m.slot == sender && relayAllowed(sender))
        toAll(wire::build(wire::msg::to_window::ActionLine::relay(slots_[sender].name, m.line)));
}

void HostGame::relayChatterSound(const wire::msg::to_host::ChatterSound &m, int sender)
{
    if (m.slot == sender && relayAllowed(sender))
        toAll(wire::build(m));
}

void HostGame::startgame(const wire::msg::to_host::StartGame &m, int sender)
{
    // Only the host's own player has the control that starts a game.
    if (sender != wire::kHostSlot)
        return;
    int target = wire::kDefaultTarget;
    try {
        target = wire::toNumber(m.target);
    } catch (const wire::err::Malformed &) {
        // A target that is not a number plays to the default.
    }
    // Starting clears both seats' watching, so seated people play the new game.
    for (int s = 1; s <= wire::kSeats; ++s)
        slots_[s].watching = false;
    match_.startgame(m.name, target);
}

void HostGame::justwatch(const wire::msg::to_host::JustWatch &m, int sender)
{
    // A seated player speaks for its own seat; the host's player, whose seat
    // menu offers it, for either.
    if (!wire::isSeat(m.slot) || (m.slot != sender && sender != wire::kHostSlot))
        return;
    // Returning to play works at any time; switching to watching only while a game is on, when the
    // computer takes over the seat.
    if (m.mode == int(wire::WatchMode::Play)) {
        slots_[m.slot].watching = false;
        toAll(wire::build(wire::msg::to_window::WatchChanged{m.slot, m.mode}));
    } else if (match_.state().gameon) {
        slots_[m.slot].watching = true;
        toAll(wire::build(wire::msg::to_window::WatchChanged{m.slot, m.mode}));
        match_.computerTakesOver(m.slot);
    }
}

void HostGame::placedomino(const wire::msg::to_host::Place &m, int sender)
{
    // A move counts only from the slot it names, and is forwarded to the Match as sent.
    if (m.slot == sender)
        match_.placedomino(m.slot, m.handpos, m.arm);
}

void HostGame::pass(const wire::msg::to_host::Pass &m, int sender)
{
    if (m.slot == sender)
        match_.pass(m.slot);
}

void HostGame::draw(const wire::msg::to_host::Draw &m, int sender)
{
    if (m.slot == sender)
        match_.draw(m.slot);
}

// --- MatchPort -------------------------------------------------------------------

bool HostGame::anyoneConnected() const
{
    for (int slot = 1; slot <= slots_.slotcount(); ++slot)
        if (slots_[slot].connected)
            return true;
    return false;
}

// Slot numbers start at 1, so excepting 0 reaches every connected slot.
void HostGame::toAll(const std::string &message) { toOthers(0, message); }

void HostGame::toOthers(int except, const std::string &message)
{
    for (int slot = 1; slot <= slots_.slotcount(); ++slot)
        if (slot != except && slots_[slot].connected)
            out_.send(slots_[slot].conn, message);
}

void HostGame::toSlot(int slot, const std::string &message)
{
    // Messages to an invalid or unconnected slot are dropped silently.
    if (isConnected(slot))
        out_.send(slots_[slot].conn, message);
}

bool HostGame::isConnected(int slot) const { return wire::isSlot(slot) && slots_[slot].connected; }

// A seat is the computer's when nobody holds it or its person is watching.
bool HostGame::isComputer(int seat) const { return !isConnected(seat) || slots_[seat].watching; }

std::string HostGame::seatName(int seat) const { return slots_.displayName(seat); }

}  // namespace host
