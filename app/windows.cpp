#include "app/windows.h"

#include "files/leftovers.h"
#include "shell/ini_file.h"
#include "shell/preferences.h"
#include "shell/settings_location.h"
#include "shell/sound_module.h"

#include <QCoreApplication>
#include <QDir>

namespace app {

namespace {

// Makes a window a dialog of the main window, keeping a kind of its own
// (the lobby's tool window) where it has one.
template <class W>
W *ownedBy(QWidget &owner, W *window)
{
    Qt::WindowFlags flags = window->windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    window->setParent(&owner, flags);
    return window;
}

}  // namespace

// A save that fails is said once in the chat, in the notice colour.
Windows::Windows()
    : saveFailures([this](const QString &line) {
          if (player)
              player->addlinetochat(line, shell::kNoticeColour);
      }),
      settings(shell::settingsFilePath()), sounds(shell::loadWaveOutput)
{
    const auto saveFailed = [this](const QString &path, const QString &reason) { saveFailures.failed(path, reason); };
    // What a crash in mid-save left behind goes before anything is read.
    files::removeSaveLeftovers(settings.path());
    tally::removeScratchLeftovers(QDir::tempPath(), QCoreApplication::applicationName());
    settings.onSaveFailed(saveFailed);
    player = std::make_unique<table::PlayerWindow>(scheduler);
    about = ownedBy(*player, new shell::AboutWindow);
    spylist = ownedBy(*player, new shell::SpyListWindow);
    help = ownedBy(*player, new shell::HelpWindow);
    gamestart = ownedBy(*player, new shell::GameStartDialog);
    phrases = ownedBy(*player, new shell::PhraseEditor);
    download = ownedBy(*player, new download::LobbyOffer);
    tally::Surroundings tallySurroundings;
    tallySurroundings.fillWhenNeeded = true;
    tallySurroundings.saveFailed = saveFailed;
    tallylist = ownedBy(*player, new tally::TallyWindow(std::move(tallySurroundings)));
    server = std::make_unique<host::Server>([this] { return player->botSpeed(); }, about->versionText().toStdString());
    server->setBotLevel([this] { return player->botLevel(); });
    // The lobby's address and place are configuration, read once.
    const shell::IniFile stored = shell::IniFile::load(settings.path());
    download->setLobbyUrl(stored.value(shell::kPreferencesSection, u"Lobbyurl").value_or(QString()));
    download->setLobbyPath(stored.value(shell::kPreferencesSection, u"Lobbypath").value_or(QString()));
    download->setCloseGame([this] { player->close(); });
    tallylist->setPlayersProvider([this] { return player->otherSeatedPlayers(); });
    QObject::connect(player.get(), &table::PlayerWindow::tallyGame, tallylist, &tally::TallyWindow::addgame);
    player->setCompanions(gamestart, phrases, spylist, help, about, tallylist);
    player->setPlayerSettings(&settings);
    player->setSounds(&sounds);
    gamestart->setSettings(&settings);
    phrases->setSettings(&settings);
}

void Windows::prepareTheRest()
{
    sounds.prepare();
    tallylist->fill();
}

// The host goes first so no message reaches a window being destroyed.
Windows::~Windows() { server.reset(); }

}  // namespace app
