#pragma once
// A window's check of the host's promise about a round. It is told what the
// window saw, in the order it saw it; at the reveal it recomputes the deal
// from the seed and compares:
// - the seed's SHA-256 with the commitment given before the deal;
// - the spinner;
// - the window's own hand as dealt, bone for bone, and each of its own draws
//   with the stock position that draw took (draws take the stock in the
//   order the host announces them, after the 14 dealt bones);
// - every bone a seat placed, and every bone a seat held at the round's end,
//   with the bones the seed gave that seat (its dealt bones and its draws);
//   seen from the deal on, the bones held at the end must be exactly the
//   seat's bones not placed.
// A window that arrived during the round checks what it saw from then on:
// its hand and the table at its arrival against the bones the seed had
// dealt or drawn by then, and everything after as above.
#include "deal/deal.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace deal {

// (hand position, bone) of a hand; (seat, bone) of the bones left at the end.
using Pair = std::pair<int, int>;

class DealCheck {
public:
    static constexpr std::string_view kFair = "Deal checked: fair.";
    static constexpr std::string_view kUnfair = "This deal does not match the host's promise.";

    struct Line {
        std::string text;
        // The fair verdict is shown muted; a broken promise in the notice colour.
        bool alarm = false;
        bool operator==(const Line &) const = default;
    };

    // A new round's commitment. Returns a line when the round promised
    // before it was never revealed.
    std::optional<Line> promise(std::string_view commitment);
    // The window's own hand as dealt to its seat (a watcher has none).
    void dealt(int seat, const std::vector<Pair> &hand);
    void spinner(int bone);
    // The window arrived during the round: its seat's hand then (empty for
    // a watcher), the spinner, the boneyard's count and the bones on the table.
    void joined(int seat, const std::vector<Pair> &hand, int spinnerBone, int boneyard, const std::vector<int> &table);
    // The window's own draw, told before the draw's announcement.
    void ownDraw(int handpos, int bone);
    // Any seat's draw announcement.
    void drew(int seat);
    void placed(int seat, int bone);
    // The bones each seat held at the round's end, as (seat, bone).
    void roundEnded(const std::vector<Pair> &left);
    // The seed, as hex. Returns the verdict on the promised round; nothing
    // when no round was promised to this window.
    std::optional<Line> reveal(std::string_view seedHex);

    bool promised() const { return promised_; }

private:
    struct Held {
        int pos, bone;
    };
    struct Join {
        std::vector<Pair> hand;
        int boneyard;
        std::vector<int> table;
    };
    struct Spinner {
        int bone;
    };
    struct OwnDraw {
        int pos, bone;
    };
    struct Drew {
        int seat;
    };
    struct Placed {
        int seat, bone;
    };
    struct Left {
        std::vector<Pair> bones;
    };
    using Seen = std::variant<Held, Join, Spinner, OwnDraw, Drew, Placed, Left>;
    class Replay;

    void reset();

    bool promised_ = false;
    std::string commitment_;
    int seat_ = 0;  // the window's own seat; 0 for a watcher
    bool late_ = false;
    std::vector<Seen> seen_;
};

}  // namespace deal
