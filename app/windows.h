#pragma once
#include "shell/aboutform.h"
#include "table/chatform.h"
#include "download/downloadform.h"
#include "files/save_failures.h"
#include "shell/gamestartform.h"
#include "shell/helpform.h"
#include "shell/phrasesform.h"
#include "shell/playersettings.h"
#include "shell/wave_player.h"
#include "core/qt_scheduler.h"
#include "host/serverform.h"
#include "shell/spylistform.h"
#include "tally/tallylistform.h"

#include <memory>

namespace app {

// Every window of the program, created once in a fixed order and kept until
// the program ends. The small windows belong to the main window: they stay
// above it, close with it and are deleted with it.
struct Windows {
    Windows();
    ~Windows();
    // What the first screen does not show, made ready once it is up: the
    // sound device found, the tally read.
    void prepareTheRest();

    core::QtScheduler scheduler;
    // Before the windows, so they never outlive what they use.
    files::SaveFailures saveFailures;
    shell::PlayerSettings settings;
    shell::WavePlayer sounds;
    std::unique_ptr<table::Tchat> chat;
    shell::Tabout *about;
    shell::Tspylist *spylist;
    shell::Thelp *help;
    shell::Tgamestart *gamestart;
    shell::Tphrases *phrases;
    download::Tdownload *download;
    tally::Ttallylist *tallylist;
    std::unique_ptr<host::TServer> server;
};

}  // namespace app
