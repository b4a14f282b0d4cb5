#include "windows.h"

Windows::Windows()
{
    chat = std::make_unique<Tchat>(scheduler);
    about = std::make_unique<Tabout>();
    spylist = std::make_unique<Tspylist>();
    help = std::make_unique<Thelp>();
    gamestart = std::make_unique<Tgamestart>();
    phrases = std::make_unique<Tphrases>();
    download = std::make_unique<Tdownload>();
    tallylist = std::make_unique<Ttallylist>();
    server = std::make_unique<TServer>([this] { return chat->botSpeed(); }, about->versionText().toStdString());
    chat->setCompanions(gamestart.get(), phrases.get(), spylist.get(), help.get(), about.get(), tallylist.get());
}

// The host goes first so no message reaches a window being destroyed.
Windows::~Windows() { server.reset(); }
