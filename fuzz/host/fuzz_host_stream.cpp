// Bytes from several peers at once into the host core, with peers coming
// and going and virtual time passing, so the computer player, the pauses
// between turns and rounds and the login deadline all fire.
//
// The input is a list of steps; each starts with a byte whose value picks
// the step: connect, disconnect peer k, bytes from peer k (a length byte,
// then that many raw bytes), time passes, or a well-formed request from
// peer k built from the next bytes, which gets the fuzzer past the parser.
#include "core/manual_scheduler.h"
#include "host/host_game.h"
#include "wire/framer.h"
#include "wire/messages.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Output : host::HostOutput {
    std::set<host::ConnId> closing;
    void send(host::ConnId, std::string_view) override {}
    void close(host::ConnId conn) override { closing.insert(conn); }
    void note(std::string_view) override {}
};

class Steps {
public:
    Steps(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t n)
    {
        n = std::min(n, size_ - at_);
        std::string out(reinterpret_cast<const char *>(data_ + at_), n);
        at_ += n;
        return out;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_, at_ = 0;
};

std::string request(Steps &in, int slot)
{
    namespace msg = wire::msg;
    switch (in.byte() % 8) {
    case 0: return wire::build(msg::to_host::Login{slot, "1.0.1", in.bytes(in.byte() % 8)});
    case 1: return wire::build(msg::to_host::StartGame{"You", std::to_string(in.byte())});
    case 2: return wire::build(msg::to_host::Place{slot, in.byte() % 9, in.byte() % 6});
    case 3: return wire::build(msg::to_host::Draw{slot});
    case 4: return wire::build(msg::to_host::Pass{slot});
    case 5: return wire::build(msg::to_host::JustWatch{slot, 1 + in.byte() % 2});
    case 6: return wire::build(msg::to_host::RemovePlayer{slot, 1 + in.byte() % wire::kSlots});
    default: return wire::build(msg::to_host::Chat{slot, msg::withColour(in.bytes(in.byte() % 16), "clRed")});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    core::ManualScheduler clock;
    Output out;
    host::HostGame game(
        out, clock, [] { return 500; }, 7, "1.0.1");
    std::map<host::ConnId, wire::Framer> peers;
    host::ConnId next = 1;
    auto peer = [&](std::uint8_t k) {
        auto it = peers.begin();
        if (peers.empty())
            return it;
        std::advance(it, k % peers.size());
        return it;
    };
    auto deliver = [&](host::ConnId conn, wire::Framer &framer, const std::string &bytes) {
        std::vector<std::string> messages;
        const bool ok = framer.feed(bytes, messages);
        for (auto &m : messages)
            game.messageArrived(conn, std::move(m));
        if (!ok)
            out.close(conn);
    };
    Steps in(data, size);
    while (in.more()) {
        switch (in.byte() % 5) {
        case 0:
            if (game.connectionAccepted(next))
                peers.emplace(next, wire::Framer());
            ++next;
            break;
        case 1:
            if (auto it = peer(in.byte()); it != peers.end()) {
                game.connectionClosed(it->first);
                peers.erase(it);
            }
            break;
        case 2:
            if (auto it = peer(in.byte()); it != peers.end())
                deliver(it->first, it->second, in.bytes(in.byte()));
            break;
        case 3: clock.advance(std::int64_t(in.byte()) * 50); break;
        default:
            if (auto it = peer(in.byte()); it != peers.end()) {
                int slot = 0;
                for (int s = 1; s <= wire::kSlots; ++s)
                    if (game.slotTable()[s].conn == it->first)
                        slot = s;
                deliver(it->first, it->second, request(in, slot));
            }
            break;
        }
        // Connections the host closed report their closing, as sockets do.
        for (const host::ConnId conn : std::set<host::ConnId>(std::move(out.closing))) {
            game.connectionClosed(conn);
            peers.erase(conn);
        }
        out.closing.clear();
    }
    clock.advance(20000);
    return 0;
}
