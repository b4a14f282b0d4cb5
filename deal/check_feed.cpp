/*
 * Turns each received message into calls on a DealCheck, through a dispatcher table of static
 * handlers. myseat_, awaitingDeal_ and hand_ carry state from one message to the next. A
 * commitment opens a round's wait. The own hand is kept until the spinner (a deal) or a snapshot
 * of the own slot (an arrival) closes the wait and passes the hand on. Lines from promise or
 * reveal are stored in line_, and take returns them.
 */
#include "deal/check_feed.h"

#include "wire/dispatcher.h"
#include "wire/errors.h"

#include <utility>

namespace deal {

namespace msg = wire::msg;

class CheckFeed::Handlers {
public:
    // The slot from login stays for every later round.
    static void login(const msg::to_window::SlotGiven &m, CheckFeed *f) { f->myseat_ = m.slot; }

    static void commit(const msg::to_window::DealCommitted &m, CheckFeed *f)
    {
        // promise returns a line when the previous round went unrevealed; keeping it lets take
        // return it. The hand is cleared so that an earlier round's hand is never reused.
        f->line_ = f->check_.promise(m.hash);
        f->awaitingDeal_ = true;
        f->hand_.clear();
    }

    static void hand(const msg::to_window::HandDealt &m, CheckFeed *f)
    {
        // Outside the wait, or for another seat, the hand is ignored.
        if (f->awaitingDeal_ && m.seat == f->myseat_)
            f->hand_ = m.hand;
    }

    static void spinner(const msg::to_window::Spinner &m, CheckFeed *f)
    {
        if (!f->awaitingDeal_)
            return;
        f->awaitingDeal_ = false;
        // A window without a seat passes no hand, but the spinner is still recorded.
        if (wire::isSeat(f->myseat_))
            f->check_.dealt(f->myseat_, f->hand_);
        f->check_.spinner(m.bone);
    }

    static void arrival(const msg::to_window::TableSnapshot &m, CheckFeed *f)
    {
        // A snapshot outside the wait, or for another slot, is not this window's arrival.
        if (!f->awaitingDeal_ || m.slot != f->myseat_)
            return;
        f->awaitingDeal_ = false;
        std::vector<int> table;
        for (const msg::BoardCell &cell : m.board)
            table.push_back(cell.bone);
        // A seatless window joins as seat 0, the check's value for a watcher.
        f->check_.joined(wire::isSeat(f->myseat_) ? f->myseat_ : 0, f->hand_, m.spinner, m.boneyard, table);
    }

    static void ownDraw(const msg::to_window::BoneDrawn &m, CheckFeed *f)
    {
        // Only the own seat's draws reveal a bone. The DrawSeen announcement reaches drew
        // separately, for every seat.
        if (m.seat == f->myseat_)
            f->check_.ownDraw(m.handpos, m.bone);
    }

    static void drew(const msg::to_window::DrawSeen &m, CheckFeed *f) { f->check_.drew(m.seat); }
    static void placed(const msg::to_window::Placed &m, CheckFeed *f) { f->check_.placed(m.seat, m.bone); }
    static void roundEnded(const msg::to_window::RoundScored &m, CheckFeed *f) { f->check_.roundEnded(m.left); }
    static void reveal(const msg::to_window::DealRevealed &m, CheckFeed *f) { f->line_ = f->check_.reveal(m.seed); }
};

std::optional<DealCheck::Line> CheckFeed::take(std::string_view message)
{
    using D = wire::Dispatcher<CheckFeed *>;
    // The table is built once, on first use, and shared by every CheckFeed; each dispatch passes
    // the instance.
    static const D table = [] {
        D d;
        d.on<msg::to_window::SlotGiven>(&Handlers::login);
        d.on<msg::to_window::DealCommitted>(&Handlers::commit);
        d.on<msg::to_window::HandDealt>(&Handlers::hand);
        d.on<msg::to_window::Spinner>(&Handlers::spinner);
        d.on<msg::to_window::TableSnapshot>(&Handlers::arrival);
        d.on<msg::to_window::BoneDrawn>(&Handlers::ownDraw);
        d.on<msg::to_window::DrawSeen>(&Handlers::drew);
        d.on<msg::to_window::Placed>(&Handlers::placed);
        d.on<msg::to_window::RoundScored>(&Handlers::roundEnded);
        d.on<msg::to_window::DealRevealed>(&Handlers::reveal);
        return d;
    }();
    try {
        table.dispatch(message, this);
    } catch (const wire::err::Malformed &) {
        // Not this check's to report.
    }
    // The exchange hands a line out once and clears it, so the next message does not repeat it.
    return std::exchange(line_, std::nullopt);
}

}  // namespace deal
