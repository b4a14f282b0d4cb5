#pragma once
#include <QStringList>

class TServer;
class Tchat;
class Tdownload;

// The launch modes: a solo game with no arguments, or name, host address and
// role ("true" hosts) from the lobby.
class Launcher {
public:
    Launcher(Tchat &chat, TServer &server, Tdownload &download)
        : chat_(chat), server_(server), download_(download) {}

    void processparams(const QStringList &args);
    void hostpress();
    void joinpress();

private:
    Tchat &chat_;
    TServer &server_;
    Tdownload &download_;
    QString playerName_;
    QString hostAddress_;
};
