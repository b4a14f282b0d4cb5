#pragma once
#include "host/slot_table.h"

#include <string_view>

namespace host {

// How the game reaches its connections.
class HostOutput {
public:
    virtual ~HostOutput() = default;
    virtual void send(ConnId conn, std::string_view bytes) = 0;
    // Closes the connection. It may report connectionClosed() back at once
    // or later; the game handles either.
    virtual void close(ConnId conn) = 0;
    // Something worth a line in a log: a peer's dropped message, a flood.
    virtual void note(std::string_view text) = 0;
};

}  // namespace host
