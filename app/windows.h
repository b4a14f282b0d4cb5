#pragma once
#include "core/qt_scheduler.h"
#include "download/lobby_offer.h"
#include "files/save_failures.h"
#include "host/server.h"
#include "shell/about_window.h"
#include "shell/game_start_dialog.h"
#include "shell/help_window.h"
#include "shell/phrase_editor.h"
#include "shell/player_settings.h"
#include "shell/spy_list_window.h"
#include "shell/wave_player.h"
#include "table/player_window.h"
#include "tally/tally_window.h"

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
    std::unique_ptr<table::PlayerWindow> player;
    shell::AboutWindow *about;
    shell::SpyListWindow *spylist;
    shell::HelpWindow *help;
    shell::GameStartDialog *gamestart;
    shell::PhraseEditor *phrases;
    download::LobbyOffer *download;
    tally::TallyWindow *tallylist;
    std::unique_ptr<host::Server> server;
};

}  // namespace app
