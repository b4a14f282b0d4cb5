#pragma once
// Every command name and message layout of the game, in one place.
// Builders return the whole message, end byte included.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wire {

namespace cmd {

// Command words as they appear before the first "+".
inline constexpr std::string_view logininfo = "CMD_logininfo";
inline constexpr std::string_view chat = "CMD_chat";
inline constexpr std::string_view action = "CMD_action";
inline constexpr std::string_view playasound = "CMD_playasound";
inline constexpr std::string_view startgame = "CMD_startgame";
inline constexpr std::string_view justwatch = "CMD_justwatch";
inline constexpr std::string_view kickhim = "CMD_kickhim";
inline constexpr std::string_view placedomino = "CMD_placedomino";
inline constexpr std::string_view pass = "CMD_pass";
inline constexpr std::string_view draw = "CMD_draw";

inline constexpr std::string_view sendlogininfo = "CMD_sendlogininfo";
inline constexpr std::string_view full = "CMD_full";
inline constexpr std::string_view newplayerinfo = "CMD_newplayerinfo";
inline constexpr std::string_view existingplayers = "CMD_existingplayers";
inline constexpr std::string_view havewrongversion = "CMD_havewrongversion";
inline constexpr std::string_view wrongversion = "CMD_wrongversion";
inline constexpr std::string_view dealmybones = "CMD_dealmybones";
inline constexpr std::string_view loadstats = "CMD_loadstats";
inline constexpr std::string_view spinner = "CMD_spinner";
inline constexpr std::string_view nextplayer = "CMD_nextplayer";
inline constexpr std::string_view placedom = "CMD_placedom";
inline constexpr std::string_view noplay = "CMD_noplay";
inline constexpr std::string_view drawbone = "CMD_drawbone";
inline constexpr std::string_view drewbone = "CMD_drewbone";
inline constexpr std::string_view hepasses = "CMD_hepasses";
inline constexpr std::string_view postscores = "CMD_postscores";
inline constexpr std::string_view winner = "CMD_winner";
inline constexpr std::string_view justwatching = "CMD_justwatching";
inline constexpr std::string_view playerdisconnected = "CMD_playerdisconnected";


// A (position, bone) or similar pair of a trailing group list.
using Pair = std::pair<int, int>;

// One occupied board position for loadstats.
struct BoardCell {
    int arm, pos, bone, orient;
};

// --- client to host ---------------------------------------------------------
// loginName already ends with the end byte, so the message ends with two.
std::string logininfoMsg(int slot, std::string_view version, std::string_view loginName);
std::string chatMsg(int slot, std::string_view text, std::string_view colour);
std::string actionMsg(int slot, std::string_view text, std::string_view colour);
std::string playasoundMsg(int slot, int wave);
std::string startgameMsg(std::string_view name, std::string_view target);
std::string justwatchMsg(int slot, int mode);
std::string kickhimMsg(int requester, int target);
std::string placedominoMsg(int slot, int handpos, int arm);
std::string passMsg(int slot);
std::string drawMsg(int slot);

// --- host to clients --------------------------------------------------------
std::string sendlogininfoMsg(int slot);
std::string fullMsg();
std::string newplayerinfoMsg(int slot, std::string_view name);
std::string existingplayersMsg(int slot, std::string_view name);
std::string havewrongversionMsg(std::string_view name);
std::string wrongversionMsg();
// hand: (handpos, bone) for each non-empty position
std::string dealmybonesMsg(int seat, const std::vector<Pair> &hand);
std::string loadstatsMsg(int slot, int spinner, int score1, int score2, int boneyard,
                         const std::vector<BoardCell> &board);
std::string spinnerMsg(int bone);
std::string nextplayerMsg(int seat, int count, bool cannotdraw, int boneyard);
std::string placedomMsg(int seat, int count, int handpos, int bone, int arm, int pos, int orient);
std::string noplayMsg(int seat);
std::string drawboneMsg(int seat, int handpos, int bone);
std::string drewboneMsg(int seat, int count, int boneyard);
std::string hepassesMsg(int seat);
// left: (seat, bone) for every bone left in seat 1's hand, then seat 2's
std::string postscoresMsg(int roundwinner, int reason, int score1, int pips1, int score2,
                          int pips2, const std::vector<Pair> &left);
std::string winnerMsg(std::string_view names);
std::string startgameAnnounceMsg(std::string_view name, int target);
std::string justwatchingMsg(int slot, int mode);
std::string playerdisconnectedMsg(int slot, std::string_view name);
// Relays: rest is the sender's text after its slot field, passed unchanged.
std::string playasoundRelayMsg(int slot, std::string_view rest);
std::string chatRelayMsg(std::string_view name, std::string_view rest);
std::string actionRelayMsg(std::string_view name, std::string_view rest);

}  // namespace cmd

}  // namespace wire
