/*
 * Blanks end bytes and line breaks in user text, and cuts a message's command word at its first
 * "+".
 */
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

std::string_view commandOf(std::string_view message)
{
    const auto at = message.find(kSep);
    // Without any "+", the result is empty, even for a bare command name.
    return at == std::string_view::npos ? std::string_view() : message.substr(0, at);
}

}  // namespace wire
