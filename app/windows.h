#pragma once
#include "shell/aboutform.h"
#include "table/chatform.h"
#include "download/downloadform.h"
#include "shell/gamestartform.h"
#include "shell/helpform.h"
#include "shell/phrasesform.h"
#include "shell/playersettings.h"
#include "shell/wave_player.h"
#include "net/qt_scheduler.h"
#include "host/serverform.h"
#include "shell/spylistform.h"
#include "tally/tallylistform.h"

#include <memory>

namespace app {

// Every window of the program, created once in a fixed order and kept until
// the program ends; the main window learns of the others once they exist.
struct Windows {
    Windows();
    ~Windows();

    net::QtScheduler scheduler;
    // Before the windows, so they never outlive what they use.
    shell::PlayerSettings settings;
    shell::WavePlayer sounds;
    std::unique_ptr<table::Tchat> chat;
    std::unique_ptr<shell::Tabout> about;
    std::unique_ptr<shell::Tspylist> spylist;
    std::unique_ptr<shell::Thelp> help;
    std::unique_ptr<shell::Tgamestart> gamestart;
    std::unique_ptr<shell::Tphrases> phrases;
    std::unique_ptr<download::Tdownload> download;
    std::unique_ptr<tally::Ttallylist> tallylist;
    std::unique_ptr<host::TServer> server;
};

}  // namespace app
