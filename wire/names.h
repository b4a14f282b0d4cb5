#pragma once
// Player names travel as fields of later messages ("CMD_startgame+",
// "CMD_winner+"), so a name that holds the separator or the end byte would
// shift or cut the fields of every message that carries it.
#include <string_view>

namespace wire {

enum class NameFault { None, Empty, Separator, Control, TooLong };

// Whether a name (UTF-8) can go on the wire: not empty (a seat without a
// name is shown as the computer player's), no "+", no control character or
// end byte, at most limits::kNameBytes.
NameFault nameFault(std::string_view name);

}  // namespace wire
