// The player window's network side: the dispatch table and the handlers of
// logins, arrivals and departures.
#include "wire/version.h"
#include "shell/aboutform.h"
#include "shell/chatarea.h"
#include "table/chatform.h"
#include "wire/commands.h"
#include "wire/dispatcher.h"
#include "wire/error_report.h"
#include "wire/fields.h"
#include "table/mainmenu.h"
#include "table/picture.h"
#include "table/statuspanel.h"
#include "table/turnflow.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

namespace table {

void Tchat::processsocktimer(const wire::ReceivedQueue::Entry &entry)
{
    using D = wire::Dispatcher<Tchat *>;
    static const D table = [] {
        D d;
        d.on(wire::cmd::sendlogininfo, [](std::string_view f, Tchat *w) { w->sendloginfo(f); });
        d.on(wire::cmd::chat, [](std::string_view f, Tchat *w) { w->chat_->chatReceived(f); });
        d.on(wire::cmd::action, [](std::string_view f, Tchat *w) { w->chat_->actionReceived(f); });
        d.on(wire::cmd::playasound, [](std::string_view, Tchat *) {});  // chatter sounds come with the sounds window
        d.on(wire::cmd::newplayerinfo, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        d.on(wire::cmd::existingplayers, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        d.on(wire::cmd::havewrongversion, [](std::string_view f, Tchat *w) {
            w->addlinetochat(fromWire(f) + " has a different version of the game then you.", kNoticeColour);
        });
        d.on(wire::cmd::wrongversion, [](std::string_view, Tchat *w) {
            w->addlinetochat("You have a differnt version of the game then the host.", kNoticeColour);
        });
        d.on(wire::cmd::playerdisconnected, [](std::string_view f, Tchat *w) { w->playerdisconnected(f); });
        d.on(wire::cmd::full, [](std::string_view, Tchat *w) { w->full(); });
        d.on(wire::cmd::justwatching, [](std::string_view f, Tchat *w) { w->justwatching(f); });
        d.on(wire::cmd::startgame, [](std::string_view f, Tchat *w) { w->turnflow_->startthegame(f); });
        d.on(wire::cmd::nextplayer, [](std::string_view f, Tchat *w) { w->turnflow_->getnextplayer(f); });
        d.on(wire::cmd::winner, [](std::string_view f, Tchat *w) { w->turnflow_->winner(f); });
        d.on(wire::cmd::dealmybones, [](std::string_view f, Tchat *w) { w->turnflow_->dealmybones(f); });
        d.on(wire::cmd::spinner, [](std::string_view f, Tchat *w) { w->turnflow_->placespinner(f); });
        d.on(wire::cmd::placedom, [](std::string_view f, Tchat *w) { w->turnflow_->placedom(f); });
        d.on(wire::cmd::noplay, [](std::string_view f, Tchat *w) { w->turnflow_->noplay(f); });
        d.on(wire::cmd::hepasses, [](std::string_view f, Tchat *w) { w->turnflow_->hepasses(f); });
        d.on(wire::cmd::postscores, [](std::string_view f, Tchat *w) { w->turnflow_->postscores(f); });
        d.on(wire::cmd::drawbone, [](std::string_view f, Tchat *w) { w->turnflow_->drawbone(f); });
        d.on(wire::cmd::drewbone, [](std::string_view f, Tchat *w) { w->turnflow_->drewbone(f); });
        d.on(wire::cmd::loadstats, [](std::string_view f, Tchat *w) { w->turnflow_->loadstats(f); });
        return d;
    }();
    // A bad field abandons only this message; the queue goes on.
    wire::errorreport::guard([&] { table.dispatch(entry.text, this); });
}

void Tchat::sendloginfo(std::string_view fields)
{
    wire::FieldReader r(fields);
    state_.myseat = wire::toNumber(r.rest());
    state_.connected = true;
    // The version the about window shows is the one this window speaks.
    const std::string version = aboutWindow_ ? aboutWindow_->versionText().toStdString() : std::string(wire::kVersion);
    sendText(wire::cmd::logininfoMsg(state_.myseat, version, loginName_));
}

void Tchat::newplayerinfo(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    const QString name = fromWire(r.rest());
    if (seat == state_.myseat) {
        addlinetochat("You are Connected.", kNoticeColour);
        addlinetochat("Hit Ctrl-I for Quick Instructions.", kNoticeColour);
        loadSettings_();
    } else {
        addlinetochat(name + " is Connected.", kNoticeColour);
    }
    if (seat >= 1 && seat <= state_.seatcount) {
        panel_->playername(seat)->setText(name);
        panel_->playername(seat)->show();
        panel_->score(seat)->show();
    } else {
        spyList()->addItem(QString::number(seat) + ": " + name);
        addlinetochat(seat == state_.myseat ? QString("You are spying.") : name + " is spying.", kNoticeColour);
    }
    playsounds("entered");
}

void Tchat::playerdisconnected(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    const QString name = fromWire(r.rest());
    if (seat >= 1 && seat <= state_.seatcount) {
        QLabel *label = panel_->playername(seat);
        if (label->text() != StatusPanel::kWaiting && label->text() != StatusPanel::hintOf(label))
            addlinetochat(label->text() + " disconnected.", kNoticeColour);
        label->setText("Zizo");
        panel_->eyes(seat)->hide();
        return;
    }
    const auto found = spyList()->findItems(QString::number(seat) + ": " + name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        addlinetochat(name + " has left.", kNoticeColour);
        delete found.first();
    }
}

void Tchat::justwatching(std::string_view fields)
{
    wire::FieldReader r(fields);
    const int seat = r.number();
    if (seat < 1 || seat > state_.seatcount)
        return;
    const bool watching = r.rest() == "1";
    if (seat == state_.myseat)
        menu_->JustWatch1->setChecked(watching);
    const QString name = panel_->playername(seat)->text();
    addlinetochat(name + (watching ? " is just watching" : " is now playing again"), kNoticeColour);
    panel_->eyes(seat)->setVisible(watching);
}

void Tchat::full()
{
    messageBox_("Game is full");
    close();
}

}  // namespace table
