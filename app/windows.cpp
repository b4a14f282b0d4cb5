#include "app/windows.h"

#include "shell/settings_location.h"

namespace app {

Windows::Windows() : settings(shell::settingsFilePath()), sounds(std::make_unique<shell::SoundEffectOutput>())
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
    chat->setCompanions(gamestart.get(), phrases.get(), spylist.get(), help.get(), about.get(), tallylist.get());
    chat->setPlayerSettings(&settings);
    chat->setSounds(&sounds);
    gamestart->setSettings(&settings);
    phrases->setSettings(&settings);
    // Closing the player window ends the program, whichever others are open.
    for (QWidget *other : std::initializer_list<QWidget *>{about.get(), spylist.get(), help.get(), gamestart.get(),
                                                            phrases.get(), download.get(), tallylist.get()})
        other->setAttribute(Qt::WA_QuitOnClose, false);
}

// The host goes first so no message reaches a window being destroyed.
Windows::~Windows() { server.reset(); }

}  // namespace app
