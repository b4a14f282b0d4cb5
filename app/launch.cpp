/*
 * Starts the game the command line asks for. With no arguments it starts a solo game hosted on the
 * loopback address. With a name, an address and a role it starts a multi-player game that hosts or
 * joins, then opens the lobby connection. The name is checked against the wire rules before any
 * connection, and a refused name is told in the chat instead.
 */
#include "app/launch.h"

#include "download/lobby_offer.h"
#include "host/server.h"
#include "table/player_window.h"
#include "wire/limits.h"
#include "wire/names.h"

namespace app {

void Launcher::processparams(const QStringList &args)
{
    player_.setHostControls(false);
    player_.setLoginName({});
    if (args.isEmpty()) {
        player_.addlinetochat("Loading Solo Game..Please wait.", shell::kNoticeColour);
        download_.show();
        hostAddress_ = "127.0.0.1";
        playerName_ = "You";
        startHosting();
        return;
    }
    player_.addlinetochat("Loading Multi-player Game.. Please Wait.", shell::kNoticeColour);
    // With one or two arguments, only the notice is shown and nothing is launched.
    if (args.size() < 3)
        return;
    playerName_ = args[0];
    hostAddress_ = args[1];
    if (const QString why = nameRefusal(playerName_); !why.isEmpty()) {
        player_.addlinetochat(why, shell::kNoticeColour);
        return;
    }
    if (args[2] == "true")
        startHosting();
    else
        joinHost();
    player_.openLobbyConnection();
}

static std::string loginNameOf(const QString &name) { return name.toStdString(); }

QString Launcher::nameRefusal(const QString &name)
{
    const auto most = qsizetype(wire::limits::kNameBytes);
    // For the message, a name longer than the limit is cut to its first kNameBytes characters plus
    // "...". The cut counts UTF-16 units, although the limit is in bytes.
    const QString shown = name.size() > most ? name.left(most) + "..." : name;
    const QString refused = "The name \"" + shown + "\" can not be used: ";
    switch (wire::nameFault(loginNameOf(name))) {
    case wire::NameFault::None: return {};
    case wire::NameFault::Empty: return refused + "it is empty.";
    case wire::NameFault::Separator: return refused + "it contains \"+\".";
    case wire::NameFault::Control: return refused + "it contains a control character.";
    case wire::NameFault::TooLong:
        return refused + "it is longer than " + QString::number(wire::limits::kNameBytes) + " bytes.";
    }
    // Reached only if nameFault returns a value that is not one of the cases above.
    return {};
}

void Launcher::startHosting()
{
    server_.startListening();  // throws: the rest of the host launch is skipped
    player_.setLoginName(loginNameOf(playerName_));
    player_.setIsHost(true);
    // The host joins its own table through the loopback address, as a player.
    player_.openGameConnection("127.0.0.1");
    player_.setHostControls(true);
}

void Launcher::joinHost()
{
    player_.setLoginName(loginNameOf(playerName_));
    player_.openGameConnection(hostAddress_);
    player_.setHostControls(false);
}

}  // namespace app
