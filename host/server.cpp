/*
 * Binds the host game to the network: accepted sockets become connections keyed by their id, their
 * messages and closings are passed on to HostGame, and the game's output (send, note, close) comes
 * back through Impl as its HostOutput. Impl owns the scheduler, listener, link table and game; the
 * game is declared last, so it is built after the scheduler it is given and destroyed before it.
 * Server only forwards its public calls to Impl.
 */
#include "host/server.h"

#include "core/app_error.h"
#include "core/error_report.h"
#include "core/qt_scheduler.h"
#include "host/host_game.h"
#include "host/os_seed.h"
#include "net/connection.h"
#include "net/listener.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <unordered_map>

namespace host {

namespace {
// Off unless QT_LOGGING_RULES="tesserin.host.info=true".
Q_LOGGING_CATEGORY(hostLog, "tesserin.host", QtWarningMsg)
}  // namespace

struct Server::Impl : HostOutput {
    struct Link {
        net::Connection *connection;  // a child of the listener
        QTcpSocket *socket;           // owned by the connection; kept to flush before closing
    };

    // The game is given the clock's milliseconds, cut to 32 bits, and osSeed.
    Impl(std::function<int()> botSpeed, std::string version)
        : game(*this, scheduler, std::move(botSpeed), std::uint32_t(QDateTime::currentMSecsSinceEpoch()),
               std::move(version), {}, osSeed)
    {
        listener.onAccept([this](QTcpSocket *socket) { accept(socket); });
    }

    ~Impl() override
    {
        // Those still here get the seed of a round cut short, before their
        // connections go.
        game.shutDown();
        // Each connection's closed handler is cleared before it is deleted, so the deletion cannot
        // reach closed() and erase from links during this loop.
        for (auto &[id, link] : links) {
            link.socket->flush();
            link.connection->onClosed({});
            delete link.connection;
        }
    }

    void accept(QTcpSocket *socket)
    {
        // Parented to the listener, so the connection lives past this call; its id is the key for
        // all later callbacks.
        auto *connection = new net::Connection(socket, &listener);
        const ConnId id = connection->id();
        connection->enableKeepAlive();
        links[id] = {connection, socket};
        // The handlers capture the id, not the connection, so a callback after the link is gone
        // just finds nothing.
        connection->onMessage([this, id](std::string message) { game.messageArrived(id, std::move(message)); });
        connection->onClosed([this, id] { closed(id); });
        game.connectionAccepted(id);
    }

    void closed(ConnId id)
    {
        // An unknown id returns early, so a second close report for the same connection does
        // nothing.
        const auto found = links.find(id);
        if (found == links.end())
            return;
        net::Connection *connection = found->second.connection;
        // Erased before telling the game, so anything the game sends to this id while handling the
        // close is dropped by send.
        links.erase(found);
        game.connectionClosed(id);
        // May be inside the connection's own handler.
        connection->deleteLater();
    }

    // Messages for unknown or no longer connected ids are dropped without a word.
    void send(ConnId conn, std::string_view bytes) override
    {
        const auto found = links.find(conn);
        if (found == links.end() || !found->second.connection->isConnected())
            return;
        try {
            found->second.connection->send(bytes);
        } catch (const core::err::AppError &e) {
            // One peer's broken connection must not stop the others' messages.
            note(e.what());
        }
    }

    // Logged at info level, which the category hides by default.
    void note(std::string_view text) override { qCInfo(hostLog, "%.*s", int(text.size()), text.data()); }

    void close(ConnId conn) override
    {
        const auto found = links.find(conn);
        if (found == links.end())
            return;
        // Let what was sent last (e.g. the table is full) leave first.
        found->second.socket->flush();
        // Connection::close aborts the socket and fires its closed handler, which ends in closed()
        // above.
        found->second.connection->close();
    }

    core::QtScheduler scheduler;
    net::Listener listener;
    std::unordered_map<ConnId, Link> links;
    HostGame game;
};

Server::Server(std::function<int()> botSpeed, std::string version, QObject *parent)
    : QObject(parent), impl_(std::make_unique<Impl>(std::move(botSpeed), std::move(version)))
{
    setObjectName("TServer");
}

Server::~Server() = default;

void Server::startListening(quint16 port) { impl_->listener.listen(port); }

void Server::setLoginTimeoutMs(int ms) { impl_->game.setLoginTimeoutMs(ms); }

void Server::setBotLevel(std::function<wire::BotLevel()> level) { impl_->game.match().setBotLevel(std::move(level)); }

}  // namespace host
