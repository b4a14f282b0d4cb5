#pragma once
#include "aboutform.h"
#include "chatform.h"
#include "downloadform.h"
#include "gamestartform.h"
#include "helpform.h"
#include "phrasesform.h"
#include "qt_scheduler.h"
#include "serverform.h"
#include "spylistform.h"
#include "tallylistform.h"

#include <memory>

// Every window of the program, created once in a fixed order and kept until
// the program ends; the main window learns of the others once they exist.
struct Windows {
    Windows();
    ~Windows();

    QtScheduler scheduler;
    std::unique_ptr<Tchat> chat;
    std::unique_ptr<Tabout> about;
    std::unique_ptr<Tspylist> spylist;
    std::unique_ptr<Thelp> help;
    std::unique_ptr<Tgamestart> gamestart;
    std::unique_ptr<Tphrases> phrases;
    std::unique_ptr<Tdownload> download;
    std::unique_ptr<Ttallylist> tallylist;
    std::unique_ptr<TServer> server;
};
