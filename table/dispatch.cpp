// The player window's network side: the dispatch table and the handlers of
// logins, arrivals and departures.
#include "core/error_report.h"
#include "shell/about_window.h"
#include "shell/chat_area.h"
#include "shell/spy_list_window.h"
#include "table/main_menu.h"
#include "table/picture.h"
#include "table/player_window.h"
#include "table/status_panel.h"
#include "table/turn_flow.h"
#include "wire/dispatcher.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <QAction>
#include <QLabel>

namespace table {

// The table is a function-local static, built on the first call only; it holds no window, so every
// handler reaches the window through w, which dispatch passes as this.
void PlayerWindow::handleMessage(const core::ReceivedQueue::Entry &entry)
{
    namespace msg = wire::msg;
    using D = wire::Dispatcher<PlayerWindow *>;
    static const D table = [] {
        D d;
        d.on<msg::to_window::SlotGiven>([](const auto &m, PlayerWindow *w) { w->logIn(m); });
        d.on<msg::to_window::ChatLine>([](const auto &m, PlayerWindow *w) { w->chat_->chatReceived(m.line); });
        d.on<msg::to_window::ActionLine>([](const auto &m, PlayerWindow *w) { w->chat_->actionReceived(m.line); });
        d.on<msg::to_window::ChatterSound>([](const auto &m, PlayerWindow *w) { w->hearChatterSound(m); });
        // PlayerArrived and PlayerPresent take the same path, so both print the connect line, fill
        // the seat or spy list and play the sound.
        d.on<msg::to_window::PlayerArrived>([](const auto &m, PlayerWindow *w) { w->playerArrived(m.slot, m.name); });
        d.on<msg::to_window::PlayerPresent>([](const auto &m, PlayerWindow *w) { w->playerArrived(m.slot, m.name); });
        d.on<msg::to_window::NewcomerVersionDiffers>([](const auto &m, PlayerWindow *w) {
            w->addlinetochat(fromWire(m.name) + " has a different version of the game then you.", shell::kNoticeColour);
        });
        d.on<msg::to_window::HostVersionDiffers>([](const auto &, PlayerWindow *w) {
            w->addlinetochat("You have a differnt version of the game then the host.", shell::kNoticeColour);
        });
        d.on<msg::to_window::PlayerLeft>([](const auto &m, PlayerWindow *w) { w->playerLeft(m); });
        d.on<msg::to_window::TableFull>([](const auto &, PlayerWindow *w) { w->tableFull(); });
        d.on<msg::to_window::WatchChanged>([](const auto &m, PlayerWindow *w) { w->showWatching(m); });
        d.on<msg::to_window::GameStarted>([](const auto &m, PlayerWindow *w) { w->turnflow_->startthegame(m); });
        d.on<msg::to_window::NextTurn>([](const auto &m, PlayerWindow *w) { w->turnflow_->getnextplayer(m); });
        d.on<msg::to_window::GameWon>([](const auto &m, PlayerWindow *w) { w->turnflow_->winner(m); });
        d.on<msg::to_window::HandDealt>([](const auto &m, PlayerWindow *w) { w->turnflow_->dealmybones(m); });
        d.on<msg::to_window::Spinner>([](const auto &m, PlayerWindow *w) { w->turnflow_->placespinner(m); });
        d.on<msg::to_window::Placed>([](const auto &m, PlayerWindow *w) { w->turnflow_->placedom(m); });
        d.on<msg::to_window::PlaceRefused>([](const auto &m, PlayerWindow *w) { w->turnflow_->noplay(m); });
        d.on<msg::to_window::Passed>([](const auto &m, PlayerWindow *w) { w->turnflow_->hepasses(m); });
        d.on<msg::to_window::RoundScored>([](const auto &m, PlayerWindow *w) { w->turnflow_->postscores(m); });
        d.on<msg::to_window::BoneDrawn>([](const auto &m, PlayerWindow *w) { w->turnflow_->takeDrawnBone(m); });
        d.on<msg::to_window::DrawSeen>([](const auto &m, PlayerWindow *w) { w->turnflow_->showDrawSeen(m); });
        d.on<msg::to_window::TableSnapshot>([](const auto &m, PlayerWindow *w) { w->turnflow_->loadstats(m); });
        return d;
    }();
    // A malformed message is refused whole and reported; the queue goes on.
    core::errorreport::guard([&] { table.dispatch(entry.text, this); });
}

// The seat and the connected flag are stored before sending, so the Login reply carries the seat
// just given.
void PlayerWindow::logIn(const wire::msg::to_window::SlotGiven &m)
{
    state_.myseat = m.slot;
    state_.connected = true;
    // The version the about window shows is the one this window speaks.
    const std::string version = aboutWindow_ ? aboutWindow_->versionText().toStdString() : std::string(wire::kVersion);
    // Falls back to wire::kVersion when there is no about window.
    sendText(wire::build(wire::msg::to_host::Login{state_.myseat, version, loginName_}));
}

// Two independent choices: the connect line depends on whether the seat is the player's own, and
// the placement depends on whether it is a playing seat. With seatcount 4, seat 6 goes to the spy
// list with "X is spying." Only the player's own arrival loads the settings.
void PlayerWindow::playerArrived(int seat, const std::string &wireName)
{
    const QString name = fromWire(wireName);
    if (seat == state_.myseat) {
        addlinetochat("You are Connected.", shell::kNoticeColour);
        addlinetochat("Hit Ctrl-I for Quick Instructions.", shell::kNoticeColour);
        if (settings_)
            settings_->load();
    } else {
        addlinetochat(name + " is Connected.", shell::kNoticeColour);
    }
    // Seats 1 to seatcount are playing seats; any other number, 0 or negative included, is treated
    // as a spy.
    if (seat >= 1 && seat <= state_.seatcount) {
        panel_->setName(seat, name);
    } else {
        spyList()->addSpy(seat, name);
        addlinetochat(seat == state_.myseat ? QString("You are spying.") : name + " is spying.", shell::kNoticeColour);
    }
    playsounds("entered");
}

// A playing seat falls back to the computer's name with its eyes cleared. The notice uses the name
// the panel showed, not the one in the message, and it is skipped while the seat shows the waiting
// text or a hint. A spy's departure is announced only when removeSpy reports it removed someone.
void PlayerWindow::playerLeft(const wire::msg::to_window::PlayerLeft &m)
{
    const int seat = m.slot;
    const QString name = fromWire(m.name);
    if (seat >= 1 && seat <= state_.seatcount) {
        const QString shown = panel_->name(seat);
        if (shown != StatusPanel::kWaiting && !panel_->showsHint(seat))
            addlinetochat(shown + " disconnected.", shell::kNoticeColour);
        panel_->setName(seat, fromWire(wire::kComputerName));
        panel_->showEyes(seat, false);
        return;
    }
    if (spyList()->removeSpy(seat, name))
        addlinetochat(name + " has left.", shell::kNoticeColour);
}

// Seat numbers that wire::isSeat rejects are ignored; any mode other than Watch counts as playing.
// The menu check changes only for the player's own seat.
void PlayerWindow::showWatching(const wire::msg::to_window::WatchChanged &m)
{
    const int seat = m.slot;
    if (!wire::isSeat(seat))
        return;
    const bool watching = m.mode == int(wire::WatchMode::Watch);
    if (seat == state_.myseat)
        menu_->JustWatch1->setChecked(watching);
    const QString name = panel_->name(seat);
    addlinetochat(name + (watching ? " is just watching" : " is now playing again"), shell::kNoticeColour);
    panel_->showEyes(seat, watching);
}

void PlayerWindow::tableFull()
{
    messageBox_("Game is full");
    close();
}

}  // namespace table
