// The player window's network side: the dispatch table and the handlers of
// logins, arrivals and departures.
#include "aboutform.h"
#include "chatarea.h"
#include "chatform.h"
#include "commands.h"
#include "dispatcher.h"
#include "error_report.h"
#include "fields.h"
#include "mainmenu.h"
#include "picture.h"
#include "statuspanel.h"
#include "turnflow.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

void Tchat::processsocktimer(const ReceivedQueue::Entry &entry)
{
    using D = Dispatcher<Tchat *>;
    static const D table = [] {
        D d;
        d.on(cmd::sendlogininfo, [](std::string_view f, Tchat *w) { w->sendloginfo(f); });
        d.on(cmd::chat, [](std::string_view f, Tchat *w) { w->chat_->chatReceived(f); });
        d.on(cmd::action, [](std::string_view f, Tchat *w) { w->chat_->actionReceived(f); });
        d.on(cmd::playasound, [](std::string_view, Tchat *) {});  // chatter sounds come with the sounds window
        d.on(cmd::newplayerinfo, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        d.on(cmd::existingplayers, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        d.on(cmd::havewrongversion, [](std::string_view f, Tchat *w) {
            w->addlinetochat(fromWire(f) + " has a different version of the game then you.", kNoticeColour);
        });
        d.on(cmd::wrongversion, [](std::string_view, Tchat *w) {
            w->addlinetochat("You have a differnt version of the game then the host.", kNoticeColour);
        });
        d.on(cmd::playerdisconnected, [](std::string_view f, Tchat *w) { w->playerdisconnected(f); });
        d.on(cmd::full, [](std::string_view, Tchat *w) { w->full(); });
        d.on(cmd::justwatching, [](std::string_view f, Tchat *w) { w->justwatching(f); });
        d.on(cmd::startgame, [](std::string_view f, Tchat *w) { w->turnflow_->startthegame(f); });
        d.on(cmd::nextplayer, [](std::string_view f, Tchat *w) { w->turnflow_->getnextplayer(f); });
        d.on(cmd::winner, [](std::string_view f, Tchat *w) { w->turnflow_->winner(f); });
        d.on(cmd::dealmybones, [](std::string_view f, Tchat *w) { w->turnflow_->dealmybones(f); });
        d.on(cmd::spinner, [](std::string_view f, Tchat *w) { w->turnflow_->placespinner(f); });
        d.on(cmd::placedom, [](std::string_view f, Tchat *w) { w->turnflow_->placedom(f); });
        d.on(cmd::noplay, [](std::string_view f, Tchat *w) { w->turnflow_->noplay(f); });
        d.on(cmd::hepasses, [](std::string_view f, Tchat *w) { w->turnflow_->hepasses(f); });
        d.on(cmd::postscores, [](std::string_view f, Tchat *w) { w->turnflow_->postscores(f); });
        d.on(cmd::drawbone, [](std::string_view f, Tchat *w) { w->turnflow_->drawbone(f); });
        d.on(cmd::drewbone, [](std::string_view f, Tchat *w) { w->turnflow_->drewbone(f); });
        d.on(cmd::loadstats, [](std::string_view f, Tchat *w) { w->turnflow_->loadstats(f); });
        return d;
    }();
    // A bad field abandons only this message; the queue goes on.
    errorreport::guard([&] { table.dispatch(entry.text, this); });
}

void Tchat::sendloginfo(std::string_view fields)
{
    FieldReader r(fields);
    state_.myseat = toNumber(r.rest());
    state_.connected = true;
    // The version the about window shows is the one this window speaks.
    const std::string version = aboutWindow_ ? aboutWindow_->versionText().toStdString() : std::string(cmd::kVersion);
    sendText(cmd::logininfoMsg(state_.myseat, version, loginName_));
}

void Tchat::newplayerinfo(std::string_view fields)
{
    FieldReader r(fields);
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
    FieldReader r(fields);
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
    FieldReader r(fields);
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
