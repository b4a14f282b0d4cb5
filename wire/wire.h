#pragma once
// The wire format shared by the host and every player window.
//
//   message  := "CMD_" name "+" fields END
//   END      := the single byte 0xFF (never occurs inside a message)
//   fields   := field ("+" field)* ["+"]
//
// Text is 8-bit and carried verbatim; integers are decimal without sign or
// leading zeros; booleans are "0"/"1". A receiver cuts the byte stream at each
// END (see Framer), takes the text before the first "+" as the command and
// hands the rest to the command's handler (see Dispatcher), which reads its
// fields from the front (see FieldParser):
//   - a field is the text before the next "+"; reading it removes it and "+";
//   - a last number may stand without "+" behind it, and a last text field
//     takes the remaining text whole (chat text may hold "+");
//   - a trailing list of groups follows a last number, each value preceded
//     by "+", until the text ends;
//   - a missing field, or text left after the last, makes the message
//     malformed.
// Every command name and every layout is defined in messages.h, nowhere else.
#include <string>
#include <string_view>

namespace wire {

inline constexpr char kEnd = '\xFF';
inline constexpr char kSep = '+';

// Replaces end bytes and line breaks by spaces so user text can go on the
// wire: an end byte would cut the message, and the receiving queues are line
// based.
std::string sanitize(std::string_view text);

// The command word of a message: the text before its first "+"; empty when
// there is none.
std::string_view commandOf(std::string_view message);

}  // namespace wire
