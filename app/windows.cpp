#include "app/windows.h"

#include "shell/inifile.h"
#include "shell/preferences.h"
#include "shell/settings_location.h"

namespace app {

Windows::Windows()
{
    chat = std::make_unique<table::Tchat>(scheduler);
    about = std::make_unique<shell::Tabout>();
    spylist = std::make_unique<shell::Tspylist>();
    help = std::make_unique<shell::Thelp>();
    gamestart = std::make_unique<shell::Tgamestart>();
    phrases = std::make_unique<shell::Tphrases>();
    download = std::make_unique<download::Tdownload>();
    tallylist = std::make_unique<tally::Ttallylist>();
    server = std::make_unique<host::TServer>([this] { return chat->botSpeed(); }, about->versionText().toStdString());
    // The lobby's address and place are configuration, read once.
    const shell::IniFile settings = shell::IniFile::load(shell::settingsFilePath());
    download->setLobbyUrl(settings.value(shell::kPreferencesSection, u"Lobbyurl").value_or(QString()));
    download->setLobbyPath(settings.value(shell::kPreferencesSection, u"Lobbypath").value_or(QString()));
    download->setCloseGame([this] { chat->close(); });
    tallylist->setPlayersProvider([this] { return chat->otherSeatedPlayers(); });
    QObject::connect(chat.get(), &table::Tchat::tallyGame, tallylist.get(), &tally::Ttallylist::addgame);
    chat->setCompanions(gamestart.get(), phrases.get(), spylist.get(), help.get(), about.get(), tallylist.get());
}

// The host goes first so no message reaches a window being destroyed.
Windows::~Windows() { server.reset(); }

}  // namespace app
