#pragma once
#include "wire/messages.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wire {

// Routes a queued message to its handler by exact command name. The handler
// gets the argument text after the command word and its "+". An entry without
// "+", with an empty command or with an unknown command is dropped.
template <class... Context>
class Dispatcher {
public:
    using Handler = std::function<void(std::string_view args, Context...)>;

    void on(std::string_view command, Handler handler) { table_[std::string(command)] = std::move(handler); }

    // A handler of one message type; the fields are parsed before it runs
    // and err::Malformed leaves it unrun.
    template <class M, class F>
    void on(F handler)
    {
        on(M::kCommand, [handler](std::string_view args, Context... context) { handler(parse<M>(args), context...); });
    }

    // Returns whether a handler ran.
    bool dispatch(std::string_view line, Context... context) const
    {
        const std::string_view command = commandOf(line);
        if (command.empty())
            return false;
        const auto found = table_.find(std::string(command));
        if (found == table_.end())
            return false;
        found->second(line.substr(command.size() + 1), context...);
        return true;
    }

private:
    std::unordered_map<std::string, Handler> table_;
};

}  // namespace wire
