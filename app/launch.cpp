#include "app/launch.h"

#include "table/player_window.h"
#include "download/lobby_offer.h"
#include "host/server.h"
#include "wire/limits.h"
#include "wire/names.h"


namespace app {

void Launcher::processparams(const QStringList &args)
{
    chat_.setHostControls(false);
    chat_.setLoginName({});
    if (args.isEmpty()) {
        chat_.addlinetochat("Loading Solo Game..Please wait.", table::Tchat::kNoticeColour);
        download_.show();
        hostAddress_ = "127.0.0.1";
        playerName_ = "You";
        hostpress();
        return;
    }
    chat_.addlinetochat("Loading Multi-player Game.. Please Wait.", table::Tchat::kNoticeColour);
    if (args.size() < 3)
        return;
    playerName_ = args[0];
    hostAddress_ = args[1];
    if (const QString why = nameRefusal(playerName_); !why.isEmpty()) {
        chat_.addlinetochat(why, table::Tchat::kNoticeColour);
        return;
    }
    if (args[2] == "true")
        hostpress();
    else
        joinpress();
    chat_.openLobbyConnection();
}

static std::string loginNameOf(const QString &name) { return name.toStdString(); }

QString Launcher::nameRefusal(const QString &name)
{
    const auto most = qsizetype(wire::limits::kNameBytes);
    const QString shown = name.size() > most ? name.left(most) + "..." : name;
    const QString refused = "The name \"" + shown + "\" can not be used: ";
    switch (wire::nameFault(loginNameOf(name))) {
    case wire::NameFault::None:
        return {};
    case wire::NameFault::Empty:
        return refused + "it is empty.";
    case wire::NameFault::Separator:
        return refused + "it contains \"+\".";
    case wire::NameFault::Control:
        return refused + "it contains a control character.";
    case wire::NameFault::TooLong:
        return refused + "it is longer than " + QString::number(wire::limits::kNameBytes) + " bytes.";
    }
    return {};
}

void Launcher::hostpress()
{
    server_.startListening();  // throws: the rest of the host launch is skipped
    chat_.setLoginName(loginNameOf(playerName_));
    chat_.setIsHost(true);
    chat_.openGameConnection("127.0.0.1");
    chat_.setHostControls(true);
}

void Launcher::joinpress()
{
    chat_.setLoginName(loginNameOf(playerName_));
    chat_.openGameConnection(hostAddress_);
    chat_.setHostControls(false);
}

}  // namespace app
