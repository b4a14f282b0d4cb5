// The player window's network side: the dispatch table and the handlers of
// logins, arrivals and departures.
#include "wire/version.h"
#include "shell/aboutform.h"
#include "shell/chatarea.h"
#include "shell/spylistform.h"
#include "table/chatform.h"
#include "wire/messages.h"
#include "wire/dispatcher.h"
#include "core/error_report.h"
#include "table/mainmenu.h"
#include "table/picture.h"
#include "table/statuspanel.h"
#include "table/turnflow.h"

#include <QAction>
#include <QLabel>

namespace table {

void Tchat::processsocktimer(const core::ReceivedQueue::Entry &entry)
{
    namespace msg = wire::msg;
    using D = wire::Dispatcher<Tchat *>;
    static const D table = [] {
        D d;
        d.on<msg::SendLoginInfo>([](const auto &m, Tchat *w) { w->sendloginfo(m); });
        d.on<msg::ChatLine>([](const auto &m, Tchat *w) { w->chat_->chatReceived(m.line); });
        d.on<msg::ActionLine>([](const auto &m, Tchat *w) { w->chat_->actionReceived(m.line); });
        d.on<msg::PlaySound>([](const auto &m, Tchat *w) { w->playasound(m); });
        d.on<msg::NewPlayerInfo>([](const auto &m, Tchat *w) { w->newplayerinfo(m.slot, m.name); });
        d.on<msg::ExistingPlayers>([](const auto &m, Tchat *w) { w->newplayerinfo(m.slot, m.name); });
        d.on<msg::HaveWrongVersion>([](const auto &m, Tchat *w) {
            w->addlinetochat(fromWire(m.name) + " has a different version of the game then you.", kNoticeColour);
        });
        d.on<msg::WrongVersion>([](const auto &, Tchat *w) {
            w->addlinetochat("You have a differnt version of the game then the host.", kNoticeColour);
        });
        d.on<msg::PlayerDisconnected>([](const auto &m, Tchat *w) { w->playerdisconnected(m); });
        d.on<msg::Full>([](const auto &, Tchat *w) { w->full(); });
        d.on<msg::JustWatching>([](const auto &m, Tchat *w) { w->justwatching(m); });
        d.on<msg::StartGame>([](const auto &m, Tchat *w) { w->turnflow_->startthegame(m); });
        d.on<msg::NextPlayer>([](const auto &m, Tchat *w) { w->turnflow_->getnextplayer(m); });
        d.on<msg::Winner>([](const auto &m, Tchat *w) { w->turnflow_->winner(m); });
        d.on<msg::DealMyBones>([](const auto &m, Tchat *w) { w->turnflow_->dealmybones(m); });
        d.on<msg::Spinner>([](const auto &m, Tchat *w) { w->turnflow_->placespinner(m); });
        d.on<msg::PlaceDom>([](const auto &m, Tchat *w) { w->turnflow_->placedom(m); });
        d.on<msg::NoPlay>([](const auto &m, Tchat *w) { w->turnflow_->noplay(m); });
        d.on<msg::HePasses>([](const auto &m, Tchat *w) { w->turnflow_->hepasses(m); });
        d.on<msg::PostScores>([](const auto &m, Tchat *w) { w->turnflow_->postscores(m); });
        d.on<msg::DrawBone>([](const auto &m, Tchat *w) { w->turnflow_->drawbone(m); });
        d.on<msg::DrewBone>([](const auto &m, Tchat *w) { w->turnflow_->drewbone(m); });
        d.on<msg::LoadStats>([](const auto &m, Tchat *w) { w->turnflow_->loadstats(m); });
        return d;
    }();
    // A malformed message is refused whole and reported; the queue goes on.
    core::errorreport::guard([&] { table.dispatch(entry.text, this); });
}

void Tchat::sendloginfo(const wire::msg::SendLoginInfo &m)
{
    state_.myseat = m.slot;
    state_.connected = true;
    // The version the about window shows is the one this window speaks.
    const std::string version = aboutWindow_ ? aboutWindow_->versionText().toStdString() : std::string(wire::kVersion);
    sendText(wire::build(wire::msg::Logininfo{state_.myseat, version, loginName_}));
}

void Tchat::newplayerinfo(int seat, const std::string &wireName)
{
    const QString name = fromWire(wireName);
    if (seat == state_.myseat) {
        addlinetochat("You are Connected.", kNoticeColour);
        addlinetochat("Hit Ctrl-I for Quick Instructions.", kNoticeColour);
        if (settings_)
            settings_->load();
    } else {
        addlinetochat(name + " is Connected.", kNoticeColour);
    }
    if (seat >= 1 && seat <= state_.seatcount) {
        panel_->setName(seat, name);
    } else {
        spyList()->addSpy(seat, name);
        addlinetochat(seat == state_.myseat ? QString("You are spying.") : name + " is spying.", kNoticeColour);
    }
    playsounds("entered");
}

void Tchat::playerdisconnected(const wire::msg::PlayerDisconnected &m)
{
    const int seat = m.slot;
    const QString name = fromWire(m.name);
    if (seat >= 1 && seat <= state_.seatcount) {
        const QString shown = panel_->name(seat);
        if (shown != StatusPanel::kWaiting && !panel_->showsHint(seat))
            addlinetochat(shown + " disconnected.", kNoticeColour);
        panel_->setName(seat, fromWire(wire::kComputerName));
        panel_->showEyes(seat, false);
        return;
    }
    if (spyList()->removeSpy(seat, name))
        addlinetochat(name + " has left.", kNoticeColour);
}

void Tchat::justwatching(const wire::msg::JustWatching &m)
{
    const int seat = m.slot;
    if (!wire::isSeat(seat))
        return;
    const bool watching = m.mode == int(wire::WatchMode::Watch);
    if (seat == state_.myseat)
        menu_->JustWatch1->setChecked(watching);
    const QString name = panel_->name(seat);
    addlinetochat(name + (watching ? " is just watching" : " is now playing again"), kNoticeColour);
    panel_->showEyes(seat, watching);
}

void Tchat::full()
{
    messageBox_("Game is full");
    close();
}

}  // namespace table
