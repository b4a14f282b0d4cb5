#pragma once
#include <QStringList>

namespace host { class TServer; }
namespace table { class Tchat; }
namespace download { class Tdownload; }

namespace app {


// The launch modes: a solo game with no arguments, or name, host address and
// role ("true" hosts) from the lobby.
class Launcher {
public:
    Launcher(table::Tchat &chat, host::TServer &server, download::Tdownload &download)
        : chat_(chat), server_(server), download_(download) {}

    void processparams(const QStringList &args);
    void hostpress();
    void joinpress();
    // Why a name given at launch can not be the player's; empty when it can.
    static QString nameRefusal(const QString &name);

private:
    table::Tchat &chat_;
    host::TServer &server_;
    download::Tdownload &download_;
    QString playerName_;
    QString hostAddress_;
};

}  // namespace app
