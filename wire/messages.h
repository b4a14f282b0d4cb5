#pragma once
// Every message of the game, one struct each. A struct names its command and
// describes its fields once, in wire order; build() and parse() both follow
// that description, so the sender and the receiver cannot disagree. The
// requests a window sends live in msg::to_host, what the host sends in
// msg::to_window; each names the function that sends it and the one that
// takes it.
//
// Field notes: slots are 1..9 and seats 1..2; hand positions 1..7; bones
// 1..28; arms 1..4 and board positions 1..25. A placement names its hand
// position and arm as the player chose them: the host judges those itself.
//
// Two messages go beyond the game's first catalogue: the host's commitment to
// a round's seed before its deal (CMD_dealcommit) and the seed's reveal after
// the round (CMD_dealreveal). A window that does not know them drops them as
// it drops any unknown command, so older peers play on unaffected.
#include "wire/bones.h"
#include "wire/fields.h"
#include "wire/game.h"
#include "wire/wire.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wire {

namespace range {
inline constexpr Range slot{1, kSlots};
inline constexpr Range seat{1, kSeats};
inline constexpr Range handPos{1, kHandSize};
inline constexpr Range handCount{0, kHandSize};
inline constexpr Range bone{1, bones::kBoneCount};
inline constexpr Range boneyard{0, bones::kBoneCount};
inline constexpr Range arm{1, kArms};
inline constexpr Range pos{1, kArmLength};
inline constexpr Range orient{0, 1};
inline constexpr Range flag{0, 1};
inline constexpr Range roundWinner{0, kSeats};
inline constexpr Range reason{int(RoundEnd::Blocked), int(RoundEnd::WentOut)};
inline constexpr Range watchMode{int(WatchMode::Watch), int(WatchMode::Play)};
inline constexpr Range wave{1, kChatterSounds};
inline constexpr Range any{};
}  // namespace range

namespace msg {

// (hand position, bone) or (seat, bone) of a trailing list.
using Pair = std::pair<int, int>;

// One occupied board position.
struct BoardCell {
    int arm = 0, pos = 0, bone = 0, orient = 0;
    bool operator==(const BoardCell &) const = default;
};

// Requests, each from a player window to its host.
namespace to_host {

// PlayerWindow::logIn sends it; HostGame::login takes it.
struct Login {
    static constexpr std::string_view kCommand = "CMD_logininfo";
    bool operator==(const Login &) const = default;
    // The login name ends with its own end byte, so the message ends with two.
    static constexpr bool kDoubleEnd = true;
    int slot = 0;
    std::string version, name;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.text(m.version);
        v.rest(m.name);
    }
};

// A typed chat line or an action: the text, "|" and the colour text.
// ChatArea::sendit sends it; HostGame::relayChat relays it as to_window::ChatLine.
struct Chat {
    static constexpr std::string_view kCommand = "CMD_chat";
    bool operator==(const Chat &) const = default;
    int slot = 0;
    std::string line;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.rest(m.line);
    }
};

// ChatArea::sendAction sends it; HostGame::relayAction relays it as to_window::ActionLine.
struct Action {
    static constexpr std::string_view kCommand = "CMD_action";
    bool operator==(const Action &) const = default;
    int slot = 0;
    std::string line;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.rest(m.line);
    }
};

// A chatter sound; the host relays it to everyone as it is.
// ChatArea::sendChatterSound sends it; HostGame::relayChatterSound relays it.
struct ChatterSound {
    static constexpr std::string_view kCommand = "CMD_playasound";
    bool operator==(const ChatterSound &) const = default;
    int slot = 0, wave = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.named("wave", m.wave, range::wave);
        v.end();
    }
};

// The start request; the host announces the start in the same form. A
// target that is not a number is the host's to interpret.
// GameStartDialog::requestStart sends it; HostGame::startgame takes it.
struct StartGame {
    static constexpr std::string_view kCommand = "CMD_startgame";
    bool operator==(const StartGame &) const = default;
    std::string name, target;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.text(m.name);
        v.text(m.target);
        v.end();
    }
};

// PlayerWindow::toggleJustWatch and SeatMenu send it; HostGame::justwatch takes it.
struct JustWatch {
    static constexpr std::string_view kCommand = "CMD_justwatch";
    bool operator==(const JustWatch &) const = default;
    int slot = 0, mode = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.lastNum(m.mode, range::watchMode);
        v.end();
    }
};

// PlayerWindow::askToRemove sends it; HostGame::removeParticipant takes it.
struct RemovePlayer {
    static constexpr std::string_view kCommand = "CMD_kickhim";
    bool operator==(const RemovePlayer &) const = default;
    int requester = 0, target = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.requester, range::slot);
        v.num(m.target, range::slot);
        v.end();
    }
};

// TurnFlow::placeOnArm sends it; HostGame::placedomino takes it.
struct Place {
    static constexpr std::string_view kCommand = "CMD_placedomino";
    bool operator==(const Place &) const = default;
    int slot = 0, handpos = 0, arm = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.num(m.handpos, range::any);
        v.num(m.arm, range::any);
        v.end();
    }
};

// TurnFlow::askToPass sends it; HostGame::pass takes it.
struct Pass {
    static constexpr std::string_view kCommand = "CMD_pass";
    bool operator==(const Pass &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.end();
    }
};

// TurnFlow::askToDraw sends it; HostGame::draw takes it.
struct Draw {
    static constexpr std::string_view kCommand = "CMD_draw";
    bool operator==(const Draw &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.end();
    }
};

}  // namespace to_host

// Announcements and answers, each from the host to a player window.
namespace to_window {

// The host relays a chatter sound, and announces a game's start, in the
// request's own form.
using ChatterSound = to_host::ChatterSound;
using GameStarted = to_host::StartGame;

// HostGame::connectionAccepted sends it; PlayerWindow::logIn answers it.
struct SlotGiven {
    static constexpr std::string_view kCommand = "CMD_sendlogininfo";
    bool operator==(const SlotGiven &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.lastNum(m.slot, range::slot);
        v.end();
    }
};

// HostGame::connectionAccepted sends it; PlayerWindow::tableFull takes it.
struct TableFull {
    static constexpr std::string_view kCommand = "CMD_full";
    bool operator==(const TableFull &) const = default;
    template <class V, class M>
    static void fields(V &v, M &)
    {
        v.end();
    }
};

// Someone logged in: sent to everyone, and once per other player to the newcomer.
// HostGame::login sends it; PlayerWindow::playerArrived takes it.
struct PlayerArrived {
    static constexpr std::string_view kCommand = "CMD_newplayerinfo";
    bool operator==(const PlayerArrived &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.rest(m.name);
    }
};

// HostGame::login sends it; PlayerWindow::playerArrived takes it.
struct PlayerPresent {
    static constexpr std::string_view kCommand = "CMD_existingplayers";
    bool operator==(const PlayerPresent &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.rest(m.name);
    }
};

// To the host's own player: a player whose version is not the host's logged in.
// HostGame::login sends it; PlayerWindow::handleMessage says so in the chat.
struct NewcomerVersionDiffers {
    static constexpr std::string_view kCommand = "CMD_havewrongversion";
    bool operator==(const NewcomerVersionDiffers &) const = default;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.rest(m.name);
    }
};

// To that player: its version is not the host's.
// HostGame::login sends it; PlayerWindow::handleMessage says so in the chat.
struct HostVersionDiffers {
    static constexpr std::string_view kCommand = "CMD_wrongversion";
    bool operator==(const HostVersionDiffers &) const = default;
    template <class V, class M>
    static void fields(V &v, M &)
    {
        v.end();
    }
};

// A seat's own hand: (hand position, bone) for each bone it holds.
// Match::handMessage builds it; TurnFlow::dealmybones takes it.
struct HandDealt {
    static constexpr std::string_view kCommand = "CMD_dealmybones";
    bool operator==(const HandDealt &) const = default;
    int seat = 0;
    std::vector<Pair> hand;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.lastNum(m.seat, range::seat);
        v.list(m.hand, [](V &w, auto &p) {
            w.item(p.first, range::handPos);
            w.item(p.second, range::bone);
        });
    }
};

// The whole table for a player who arrives during a game.
// HostGame::login sends it; TurnFlow::loadstats takes it.
struct TableSnapshot {
    static constexpr std::string_view kCommand = "CMD_loadstats";
    bool operator==(const TableSnapshot &) const = default;
    int slot = 0, spinner = 0, score1 = 0, score2 = 0, boneyard = 0;
    std::vector<BoardCell> board;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.num(m.spinner, range::bone);
        v.num(m.score1, range::any);
        v.num(m.score2, range::any);
        v.lastNum(m.boneyard, range::boneyard);
        v.list(m.board, [](V &w, auto &c) {
            w.item(c.arm, range::arm);
            w.item(c.pos, range::pos);
            w.item(c.bone, range::bone);
            w.item(c.orient, range::orient);
        });
    }
};

// Match::dealbones sends it; TurnFlow::placespinner takes it.
struct Spinner {
    static constexpr std::string_view kCommand = "CMD_spinner";
    bool operator==(const Spinner &) const = default;
    int bone = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.bone, range::bone);
        v.end();
    }
};

// Match::turnNotice builds it; TurnFlow::getnextplayer takes it.
struct NextTurn {
    static constexpr std::string_view kCommand = "CMD_nextplayer";
    bool operator==(const NextTurn &) const = default;
    int seat = 0, count = 0, cannotdraw = 0, boneyard = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.num(m.count, range::handCount);
        v.num(m.cannotdraw, range::flag);
        v.num(m.boneyard, range::boneyard);
        v.end();
    }
};

// Match::placedomino sends it; TurnFlow::placedom takes it.
struct Placed {
    static constexpr std::string_view kCommand = "CMD_placedom";
    bool operator==(const Placed &) const = default;
    int seat = 0, count = 0, handpos = 0, bone = 0, arm = 0, pos = 0, orient = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.num(m.count, range::handCount);
        v.num(m.handpos, range::handPos);
        v.num(m.bone, range::bone);
        v.num(m.arm, range::arm);
        v.num(m.pos, range::pos);
        v.num(m.orient, range::orient);
        v.end();
    }
};

// Match::placedomino sends it; TurnFlow::noplay takes it.
struct PlaceRefused {
    static constexpr std::string_view kCommand = "CMD_noplay";
    bool operator==(const PlaceRefused &) const = default;
    int seat = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.end();
    }
};

// Match::draw sends it to the drawer; TurnFlow::takeDrawnBone takes it.
struct BoneDrawn {
    static constexpr std::string_view kCommand = "CMD_drawbone";
    bool operator==(const BoneDrawn &) const = default;
    int seat = 0, handpos = 0, bone = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.num(m.handpos, range::handPos);
        v.num(m.bone, range::bone);
        v.end();
    }
};

// Match::draw sends it to everyone; TurnFlow::showDrawSeen takes it.
struct DrawSeen {
    static constexpr std::string_view kCommand = "CMD_drewbone";
    bool operator==(const DrawSeen &) const = default;
    int seat = 0, count = 0, boneyard = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.num(m.count, range::handCount);
        v.num(m.boneyard, range::boneyard);
        v.end();
    }
};

// Match::passAfterDraw sends it; TurnFlow::hepasses takes it.
struct Passed {
    static constexpr std::string_view kCommand = "CMD_hepasses";
    bool operator==(const Passed &) const = default;
    int seat = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.seat, range::seat);
        v.end();
    }
};

// A round's end: (seat, bone) for every bone left, seat 1's first.
// Match::endround sends it; TurnFlow::postscores takes it.
struct RoundScored {
    static constexpr std::string_view kCommand = "CMD_postscores";
    bool operator==(const RoundScored &) const = default;
    int roundwinner = 0, reason = 0, score1 = 0, pips1 = 0, score2 = 0, pips2 = 0;
    std::vector<Pair> left;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.roundwinner, range::roundWinner);
        v.num(m.reason, range::reason);
        v.num(m.score1, range::any);
        v.num(m.pips1, range::any);
        v.num(m.score2, range::any);
        v.lastNum(m.pips2, range::any);
        v.list(m.left, [](V &w, auto &p) {
            w.item(p.first, range::seat);
            w.item(p.second, range::bone);
        });
    }
};

// The host's promise about the round about to be dealt: the SHA-256 of the
// round's 32-byte seed, as 64 lowercase hex digits. Sent to everyone before
// the round's first dealt bone, and to a newcomer who arrives during it.
// Match::promiseMessage builds it; deal::CheckFeed takes it.
struct DealCommitted {
    static constexpr std::string_view kCommand = "CMD_dealcommit";
    bool operator==(const DealCommitted &) const = default;
    std::string hash;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.text(m.hash);
        v.end();
    }
};

// The round's seed, as 64 lowercase hex digits, sent to everyone once the
// round has ended or been abandoned: anyone can recompute its deal.
// Match::reveal sends it; deal::CheckFeed takes it.
struct DealRevealed {
    static constexpr std::string_view kCommand = "CMD_dealreveal";
    bool operator==(const DealRevealed &) const = default;
    std::string seed;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.text(m.seed);
        v.end();
    }
};

// Match::checkforwin sends it; TurnFlow::winner takes it.
struct GameWon {
    static constexpr std::string_view kCommand = "CMD_winner";
    bool operator==(const GameWon &) const = default;
    std::string names;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.text(m.names);
        v.end();
    }
};

// HostGame::justwatch sends it; PlayerWindow::showWatching takes it.
struct WatchChanged {
    static constexpr std::string_view kCommand = "CMD_justwatching";
    bool operator==(const WatchChanged &) const = default;
    int slot = 0, mode = 0;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.lastNum(m.mode, range::watchMode);
        v.end();
    }
};

// HostGame::connectionClosed sends it; PlayerWindow::playerLeft takes it.
struct PlayerLeft {
    static constexpr std::string_view kCommand = "CMD_playerdisconnected";
    bool operator==(const PlayerLeft &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.num(m.slot, range::slot);
        v.rest(m.name);
    }
};

// The relayed chat and action lines: the sender's name, then what it sent.
// HostGame::relayChat sends it; ChatArea::chatReceived takes it.
struct ChatLine {
    static constexpr std::string_view kCommand = "CMD_chat";
    bool operator==(const ChatLine &) const = default;
    std::string line;
    static ChatLine relay(std::string_view name, std::string_view rest)
    {
        return {std::string(name) + " chats: " + std::string(rest)};
    }
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.rest(m.line);
    }
};

// HostGame::relayAction sends it; ChatArea::actionReceived takes it.
struct ActionLine {
    static constexpr std::string_view kCommand = "CMD_action";
    bool operator==(const ActionLine &) const = default;
    std::string line;
    static ActionLine relay(std::string_view name, std::string_view rest)
    {
        return {std::string(name) + " " + std::string(rest)};
    }
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.rest(m.line);
    }
};

}  // namespace to_window

// The text of a chat or action line: what was typed, "|", the colour text.
inline std::string withColour(std::string_view text, std::string_view colour)
{
    return std::string(text) + "|" + std::string(colour);
}

}  // namespace msg

// The whole message, end byte included.
template <class M>
std::string build(const M &m)
{
    FieldWriter w;
    M::fields(w, m);
    std::string out(M::kCommand);
    out += kSep;
    out += w.take();
    out += kEnd;
    if constexpr (requires { M::kDoubleEnd; })
        out += kEnd;
    return out;
}

// A message's fields from its argument text (after the command and "+");
// throws err::Malformed when they do not follow the layout.
template <class M>
M parse(std::string_view args)
{
    M m{};
    FieldParser p(args);
    M::fields(p, m);
    return m;
}

}  // namespace wire
