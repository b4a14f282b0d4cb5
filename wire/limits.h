#pragma once
// What either side of a connection accepts from the other. A peer that goes
// past a cap is cut off or its message dropped, so nothing it sends can make
// the receiver keep much memory or stay busy for long.
#include <cstddef>

namespace wire::limits {

// What a player may type into one chat line, in characters.
inline constexpr int kChatChars = 1000;
// A chat or action message from a player: the command, the slot, that text in
// UTF-8 (at most three bytes a character), "|" and the colour, with room for
// a phrase. The host drops longer ones.
inline constexpr std::size_t kPlayerMessageBytes = 3 * kChatChars + 128;

// A login name, in bytes of UTF-8.
inline constexpr std::size_t kNameBytes = 64;

// One message, end byte not counted; also what may wait unfinished. Twice
// the longest honest message, a relayed chat line (name and player message).
inline constexpr std::size_t kMessageBytes = 8 * 1024;
static_assert(kMessageBytes >= 2 * (kNameBytes + kPlayerMessageBytes));
// Bytes sent to a peer that it has not read yet.
inline constexpr std::size_t kUnreadBytes = 1024 * 1024;
// Received messages from one connection waiting to be handled.
inline constexpr std::size_t kQueuedMessages = 200;
inline constexpr std::size_t kQueuedBytes = 256 * 1024;
// Bytes a connection reads from its socket ahead of what it has handed on.
inline constexpr std::size_t kReadAheadBytes = 64 * 1024;
// A player window whose queue is full stops reading and works off what
// waits, one message a tick. A host that keeps it full, without a break,
// while this many are worked off (10 s at the window's pace) sends faster
// than any play or chat within the host's relay limits: it is cut off.
// Counted in messages, not time, so a slow machine cuts nobody sooner.
inline constexpr std::size_t kQueueFullMessages = 10000;

}  // namespace wire::limits
