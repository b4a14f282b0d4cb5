#include "app/windows.h"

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
    chat->setCompanions(gamestart.get(), phrases.get(), spylist.get(), help.get(), about.get(), tallylist.get());
}

// The host goes first so no message reaches a window being destroyed.
Windows::~Windows() { server.reset(); }

}  // namespace app
