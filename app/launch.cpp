#include "app/launch.h"

#include "table/chatform.h"
#include "download/downloadform.h"
#include "host/serverform.h"
#include "wire/wire.h"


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
    if (args[2] == "true")
        hostpress();
    else
        joinpress();
    chat_.openLobbyConnection();
}

static std::string loginNameOf(const QString &name)
{
    // Names travel as middle fields elsewhere, so they must stay wire safe.
    return wire::sanitize(name.toStdString());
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
