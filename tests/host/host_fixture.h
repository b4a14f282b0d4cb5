#pragma once
// A host core on virtual time with a recording output, for tests.
#include "core/manual_scheduler.h"
#include "host/host_game.h"
#include "wire/framer.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <utility>
#include <vector>

struct RecordingOutput : host::HostOutput {
    std::vector<std::pair<host::ConnId, std::string>> sent;  // end byte stripped
    std::set<host::ConnId> closed;

    void send(host::ConnId conn, std::string_view bytes) override
    {
        if (!bytes.empty() && bytes.back() == '\xFF')
            bytes.remove_suffix(1);
        sent.emplace_back(conn, std::string(bytes));
    }
    void close(host::ConnId conn) override { closed.insert(conn); }
    void note(std::string_view text) override { notes.emplace_back(text); }
    std::vector<std::string> notes;

    // Messages to conn, oldest first, optionally only those starting with prefix.
    QStringList to(host::ConnId conn, std::string_view prefix = {}) const
    {
        QStringList out;
        for (const auto &[c, m] : sent)
            if (c == conn && m.starts_with(prefix))
                out << QString::fromStdString(m);
        return out;
    }
    // Messages with the prefix, to anyone, oldest first.
    QStringList all(std::string_view prefix) const
    {
        QStringList out;
        for (const auto &[c, m] : sent)
            if (m.starts_with(prefix))
                out << QString::fromStdString(m);
        return out;
    }
    void clear() { sent.clear(); }
};

inline std::string bare(std::string message)
{
    if (!message.empty() && message.back() == '\xFF')
        message.pop_back();
    return message;
}

struct HostFixture {
    core::ManualScheduler clock;
    RecordingOutput out;
    int botSpeed = 1000;
    host::HostGame game;
    host::ConnId nextConn = 100;

    explicit HostFixture(std::uint32_t seed = 1, host::HostLimits limits = {})
        : game(
            out, clock, [this] { return botSpeed; }, seed, std::string(wire::kVersion), limits)
    {
    }

    host::ConnId connect()
    {
        const host::ConnId id = nextConn++;
        game.connectionAccepted(id);
        return id;
    }
    // Messages as a peer sends them (the last end byte optional), cut as
    // the connection cuts them, run until handled.
    void deliver(host::ConnId conn, std::string bytes)
    {
        if (bytes.empty() || bytes.back() != '\xFF')
            bytes += '\xFF';
        wire::Framer framer;
        std::vector<std::string> messages;
        framer.feed(bytes, messages);
        for (auto &m : messages)
            game.messageArrived(conn, std::move(m));
        drain();
    }
    // Works the queue off; the clock moves only as far as that takes.
    void drain()
    {
        clock.runUntil([this] { return game.queued() == 0; }, 100000);
    }
    host::ConnId join(const std::string &name, std::string_view version = wire::kVersion)
    {
        const host::ConnId id = connect();
        deliver(id, wire::build(wire::msg::to_host::Login{slotOf(id), std::string(version), name}));
        return id;
    }
    int slotOf(host::ConnId conn) const
    {
        for (int s = 1; s <= wire::kSlots; ++s)
            if (game.slotTable()[s].conn == conn)
                return s;
        return 0;
    }
    void close(host::ConnId conn) { game.connectionClosed(conn); }

    host::Match::State &state() { return game.match().state(); }
    host::Seat &seat(int s) { return state().seats[std::size_t(s)]; }
    // Puts seat s on turn with the given draw status.
    void onTurn(int s, host::Seat::Status status = host::Seat::MayDraw)
    {
        state().current = s;
        state().turnOpen = true;
        seat(s).status = status;
    }
    void setHand(int s, std::vector<int> bones)
    {
        seat(s).clearHand();
        for (std::size_t i = 0; i < bones.size(); ++i)
            seat(s).hand[i + 1] = bones[i];
    }
    void emptyBoneyard()
    {
        while (!state().stock.empty())
            state().stock.take();
    }
};
