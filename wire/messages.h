#pragma once
// Every message of the game, one struct each. A struct names its command and
// describes its fields once, in wire order; build() and parse() both follow
// that description, so the sender and the receiver cannot disagree.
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
inline constexpr Range wave{1, 14};
inline constexpr Range any{};
}  // namespace range

namespace msg {

// (hand position, bone) or (seat, bone) of a trailing list.
using Pair = std::pair<int, int>;

// --- client to host ---------------------------------------------------------

struct Logininfo {
    static constexpr std::string_view kCommand = "CMD_logininfo";
    bool operator==(const Logininfo &) const = default;
    // The login name ends with its own end byte, so the message ends with two.
    static constexpr bool kDoubleEnd = true;
    int slot = 0;
    std::string version, name;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.text(m.version); v.rest(m.name); }
};

// A typed chat line or an action: the text, "|" and the colour text.
struct Chat {
    static constexpr std::string_view kCommand = "CMD_chat";
    bool operator==(const Chat &) const = default;
    int slot = 0;
    std::string line;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.rest(m.line); }
};
struct Action {
    static constexpr std::string_view kCommand = "CMD_action";
    bool operator==(const Action &) const = default;
    int slot = 0;
    std::string line;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.rest(m.line); }
};

// A chatter sound; the host relays it to everyone in the same form.
struct PlaySound {
    static constexpr std::string_view kCommand = "CMD_playasound";
    bool operator==(const PlaySound &) const = default;
    int slot = 0, wave = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.named("wave", m.wave, range::wave); v.end(); }
};

// The start request; the host announces the start in the same form. A
// target that is not a number is the host's to interpret.
struct StartGame {
    static constexpr std::string_view kCommand = "CMD_startgame";
    bool operator==(const StartGame &) const = default;
    std::string name, target;
    template <class V, class M>
    static void fields(V &v, M &m) { v.text(m.name); v.text(m.target); v.end(); }
};

struct JustWatch {
    static constexpr std::string_view kCommand = "CMD_justwatch";
    bool operator==(const JustWatch &) const = default;
    int slot = 0, mode = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.lastNum(m.mode, range::watchMode); v.end(); }
};

struct Kickhim {
    static constexpr std::string_view kCommand = "CMD_kickhim";
    bool operator==(const Kickhim &) const = default;
    int requester = 0, target = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.requester, range::slot); v.num(m.target, range::slot); v.end(); }
};

struct PlaceDomino {
    static constexpr std::string_view kCommand = "CMD_placedomino";
    bool operator==(const PlaceDomino &) const = default;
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

struct Pass {
    static constexpr std::string_view kCommand = "CMD_pass";
    bool operator==(const Pass &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.end(); }
};
struct Draw {
    static constexpr std::string_view kCommand = "CMD_draw";
    bool operator==(const Draw &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.end(); }
};

// --- host to clients --------------------------------------------------------

struct SendLoginInfo {
    static constexpr std::string_view kCommand = "CMD_sendlogininfo";
    bool operator==(const SendLoginInfo &) const = default;
    int slot = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.lastNum(m.slot, range::slot); v.end(); }
};

struct Full {
    static constexpr std::string_view kCommand = "CMD_full";
    bool operator==(const Full &) const = default;
    template <class V, class M>
    static void fields(V &v, M &) { v.end(); }
};

// Someone logged in: sent to everyone, and once per other player to the newcomer.
struct NewPlayerInfo {
    static constexpr std::string_view kCommand = "CMD_newplayerinfo";
    bool operator==(const NewPlayerInfo &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.rest(m.name); }
};
struct ExistingPlayers {
    static constexpr std::string_view kCommand = "CMD_existingplayers";
    bool operator==(const ExistingPlayers &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.rest(m.name); }
};

struct HaveWrongVersion {
    static constexpr std::string_view kCommand = "CMD_havewrongversion";
    bool operator==(const HaveWrongVersion &) const = default;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m) { v.rest(m.name); }
};
struct WrongVersion {
    static constexpr std::string_view kCommand = "CMD_wrongversion";
    bool operator==(const WrongVersion &) const = default;
    template <class V, class M>
    static void fields(V &v, M &) { v.end(); }
};

// A seat's own hand: (hand position, bone) for each bone it holds.
struct DealMyBones {
    static constexpr std::string_view kCommand = "CMD_dealmybones";
    bool operator==(const DealMyBones &) const = default;
    int seat = 0;
    std::vector<Pair> hand;
    template <class V, class M>
    static void fields(V &v, M &m)
    {
        v.lastNum(m.seat, range::seat);
        v.list(m.hand, [](V &w, auto &p) { w.item(p.first, range::handPos); w.item(p.second, range::bone); });
    }
};

// One occupied board position.
struct BoardCell {
    int arm = 0, pos = 0, bone = 0, orient = 0;
    bool operator==(const BoardCell &) const = default;
};

// The whole table for a player who arrives during a game.
struct LoadStats {
    static constexpr std::string_view kCommand = "CMD_loadstats";
    bool operator==(const LoadStats &) const = default;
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

struct Spinner {
    static constexpr std::string_view kCommand = "CMD_spinner";
    bool operator==(const Spinner &) const = default;
    int bone = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.bone, range::bone); v.end(); }
};

struct NextPlayer {
    static constexpr std::string_view kCommand = "CMD_nextplayer";
    bool operator==(const NextPlayer &) const = default;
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

struct PlaceDom {
    static constexpr std::string_view kCommand = "CMD_placedom";
    bool operator==(const PlaceDom &) const = default;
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

struct NoPlay {
    static constexpr std::string_view kCommand = "CMD_noplay";
    bool operator==(const NoPlay &) const = default;
    int seat = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.seat, range::seat); v.end(); }
};

struct DrawBone {
    static constexpr std::string_view kCommand = "CMD_drawbone";
    bool operator==(const DrawBone &) const = default;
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

struct DrewBone {
    static constexpr std::string_view kCommand = "CMD_drewbone";
    bool operator==(const DrewBone &) const = default;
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

struct HePasses {
    static constexpr std::string_view kCommand = "CMD_hepasses";
    bool operator==(const HePasses &) const = default;
    int seat = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.seat, range::seat); v.end(); }
};

// A round's end: (seat, bone) for every bone left, seat 1's first.
struct PostScores {
    static constexpr std::string_view kCommand = "CMD_postscores";
    bool operator==(const PostScores &) const = default;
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
        v.list(m.left, [](V &w, auto &p) { w.item(p.first, range::seat); w.item(p.second, range::bone); });
    }
};

// The host's promise about the round about to be dealt: the SHA-256 of the
// round's 32-byte seed, as 64 lowercase hex digits. Sent to everyone before
// the round's first dealt bone, and to a newcomer who arrives during it.
struct DealCommit {
    static constexpr std::string_view kCommand = "CMD_dealcommit";
    bool operator==(const DealCommit &) const = default;
    std::string hash;
    template <class V, class M>
    static void fields(V &v, M &m) { v.text(m.hash); v.end(); }
};

// The round's seed, as 64 lowercase hex digits, sent to everyone once the
// round has ended or been abandoned: anyone can recompute its deal.
struct DealReveal {
    static constexpr std::string_view kCommand = "CMD_dealreveal";
    bool operator==(const DealReveal &) const = default;
    std::string seed;
    template <class V, class M>
    static void fields(V &v, M &m) { v.text(m.seed); v.end(); }
};

struct Winner {
    static constexpr std::string_view kCommand = "CMD_winner";
    bool operator==(const Winner &) const = default;
    std::string names;
    template <class V, class M>
    static void fields(V &v, M &m) { v.text(m.names); v.end(); }
};

struct JustWatching {
    static constexpr std::string_view kCommand = "CMD_justwatching";
    bool operator==(const JustWatching &) const = default;
    int slot = 0, mode = 0;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.lastNum(m.mode, range::watchMode); v.end(); }
};

struct PlayerDisconnected {
    static constexpr std::string_view kCommand = "CMD_playerdisconnected";
    bool operator==(const PlayerDisconnected &) const = default;
    int slot = 0;
    std::string name;
    template <class V, class M>
    static void fields(V &v, M &m) { v.num(m.slot, range::slot); v.rest(m.name); }
};

// The relayed chat and action lines: the sender's name, then what it sent.
struct ChatLine {
    static constexpr std::string_view kCommand = "CMD_chat";
    bool operator==(const ChatLine &) const = default;
    std::string line;
    static ChatLine relay(std::string_view name, std::string_view rest)
    {
        return {std::string(name) + " chats: " + std::string(rest)};
    }
    template <class V, class M>
    static void fields(V &v, M &m) { v.rest(m.line); }
};
struct ActionLine {
    static constexpr std::string_view kCommand = "CMD_action";
    bool operator==(const ActionLine &) const = default;
    std::string line;
    static ActionLine relay(std::string_view name, std::string_view rest)
    {
        return {std::string(name) + " " + std::string(rest)};
    }
    template <class V, class M>
    static void fields(V &v, M &m) { v.rest(m.line); }
};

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
