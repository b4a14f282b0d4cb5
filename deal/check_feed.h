#pragma once
// Feeds a DealCheck from the messages a window receives, in the order they
// arrive, so that a window checks each round's deal by handing it every
// message: its own seat from its login, the commitment, its hand, the
// spinner or its arrival during a round, its own draws, everyone's draw
// announcements and placements, the bones left at the round's end, and the
// reveal. Everything else is passed over, and so is a message that does not
// follow its layout (the window's own dispatch reports that).
#include "deal/deal_check.h"

#include <optional>
#include <string_view>
#include <vector>

namespace deal {

class CheckFeed {
public:
    // One received message without its end byte. Returns the line the
    // window shows: a round's verdict, or that a round was never revealed.
    std::optional<DealCheck::Line> take(std::string_view message);

private:
    class Handlers;

    DealCheck check_;
    int myseat_ = 0;
    // From a commitment until the deal, or the window's arrival, that follows.
    bool awaitingDeal_ = false;
    // The seat's hand, told just before the spinner (a deal) or the table
    // (an arrival during the round).
    std::vector<Pair> hand_;
    std::optional<DealCheck::Line> line_;
};

}  // namespace deal
