#pragma once
#include <QStringList>

namespace host {
class Server;
}
namespace table {
class PlayerWindow;
}
namespace download {
class LobbyOffer;
}

namespace app {

// The launch modes: a solo game with no arguments, or name, host address and
// role ("true" hosts) from the lobby.
class Launcher {
public:
    Launcher(table::PlayerWindow &player, host::Server &server, download::LobbyOffer &download)
        : player_(player), server_(server), download_(download)
    {
    }

    void processparams(const QStringList &args);
    void startHosting();
    void joinHost();
    // Why a name given at launch can not be the player's; empty when it can.
    static QString nameRefusal(const QString &name);

private:
    table::PlayerWindow &player_;
    host::Server &server_;
    download::LobbyOffer &download_;
    QString playerName_;
    QString hostAddress_;
};

}  // namespace app
