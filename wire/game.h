#pragma once
// The numbers and names both sides of the wire agree on.
#include <string_view>

namespace wire {

inline constexpr unsigned short kGamePort = 7772;
// A program on this machine may listen here to see how long a game runs.
inline constexpr unsigned short kLobbyPort = 9001;

// Connection slots 1..9; slots 1 and 2 are the seats, the rest watch.
inline constexpr int kSlots = 9;
inline constexpr int kSeats = 2;
// The host's own player always connects first and so holds this slot.
inline constexpr int kHostSlot = 1;
inline constexpr int kHandSize = 7;
inline constexpr int kArms = 4;
inline constexpr int kArmLength = 25;

// The computer player's name for seat 2, as every window shows it.
inline constexpr std::string_view kComputerName = "Zizo";

// The score a game is played to when no other is chosen.
inline constexpr int kDefaultTarget = 100;
// The chatter sounds a player can send: wave1 to wave14.
inline constexpr int kChatterSounds = 14;

// Why a round ended.
enum class RoundEnd { Blocked = 1, WentOut = 2 };
// A seat's just-watch request and its answer.
enum class WatchMode { Watch = 1, Play = 2 };
// How the host's computer player plays every seat it takes: the first fit it
// finds, or to win. The hosting player's choice; it is sent to nobody.
enum class BotLevel { Classic = 0, Expert = 1 };

inline constexpr bool isSlot(int slot) { return slot >= 1 && slot <= kSlots; }
inline constexpr bool isSeat(int seat) { return seat >= 1 && seat <= kSeats; }

}  // namespace wire
