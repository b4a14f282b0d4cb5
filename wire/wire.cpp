#include "wire/wire.h"

namespace wire {

static bool forbidden(char c) { return c == kEnd || c == '\n' || c == '\r'; }

std::string sanitize(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (forbidden(c))
            c = ' ';
    return out;
}

}  // namespace wire
