/*
 * Checks and repairs text before it goes on the wire: kEnd, newline and carriage return may not
 * appear in it.
 */
#include "wire.h"

namespace wire {

static bool forbidden(char c) { return c == kEnd || c == '\n' || c == '\r'; }

bool isWireSafe(std::string_view text)
{
    for (char c : text)
        if (forbidden(c))
            return false;
    return true;
}

std::string sanitize(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (forbidden(c))
            c = ' ';
    return out;
}

}  // namespace wire
