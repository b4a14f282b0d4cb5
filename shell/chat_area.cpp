/*
 * Ties the chat's pane, entry line and phrase bar to the host connection. Typed lines, phrases and
 * chatter sounds leave through send_ as wire messages tagged with the player's seat, and incoming
 * chat and action lines are split from their colour and shown in the pane. Sending needs myseat_
 * to report a seat above zero; otherwise input is ignored. When the seat-2 caption matches the
 * computer player's name, each received chat line may draw a remark from zizotalk. The text and
 * action colours are kept here, and settingsChanged reports when the player picks one.
 */
#include "shell/chat_area.h"

#include "shell/chat_entry.h"
#include "shell/chat_pane.h"
#include "shell/colour_text.h"
#include "shell/phrase_bar.h"
#include "shell/zizo_talk.h"
#include "wire/game.h"
#include "wire/messages.h"
#include "wire/wire.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

namespace shell {

namespace {

// Text goes out as UTF-8, passed through wire::sanitize before the colour is attached.
std::string toWire(const QString &text) { return wire::sanitize(text.toUtf8().toStdString()); }

}  // namespace

ChatArea::ChatArea(QWidget *board, core::Scheduler &scheduler, Sender send, std::function<int()> myseat,
                   QObject *parent)
    : QObject(parent), send_(std::move(send)), myseat_(std::move(myseat))
{
    // This default draw, replaceable through setRandom, gives a number from 0 to bound - 1.
    random_ = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
    // In this order: the pane, then the entry, is the order of tabbing.
    pane_ = std::make_unique<ChatPane>(board);
    entry_ = std::make_unique<ChatEntry>(board, [this] { sendit(); });
    bar_ = std::make_unique<PhraseBar>(
        board, scheduler, [this](const QString &phrase) { return say(phrase); },
        [this](int tag) { sendChatterSound(tag); });
    // After the pane is used, focus goes back to the entry line.
    pane_->setFocusAfterUse(entry_->mychat());
    // This also colours the entry, so typing shows the colour that will be sent.
    setTextColour(colourtext::kBlack);
}

ChatArea::~ChatArea() = default;

// False when no seat source was given or when it reports 0 or less.
bool ChatArea::loggedIn() const { return myseat_ && myseat_() > 0; }

void ChatArea::addlinetochat(const QString &line, quint32 colour) { pane_->addlinetochat(line, colour); }

void ChatArea::showReceived(std::string_view fields)
{
    // The colour is always the last thing in the line; text may hold "|" too.
    const auto bar = fields.rfind('|');
    if (bar == std::string_view::npos) {
        addlinetochat(QString::fromUtf8(fields.data(), qsizetype(fields.size())), colourtext::kRed);
        return;
    }
    // For "a|b|X" the text is "a|b" and the colour is read from "X"; a line without "|", or with
    // an unreadable colour, is shown in red.
    const quint32 colour = colourtext::fromText(fields.substr(bar + 1)).value_or(colourtext::kRed);
    addlinetochat(QString::fromUtf8(fields.data(), qsizetype(bar)), colour);
}

bool ChatArea::zizoSitsInSeat2() const
{
    return seat2Caption_
           && seat2Caption_() == QLatin1String(wire::kComputerName.data(), qsizetype(wire::kComputerName.size()));
}

void ChatArea::chatReceived(std::string_view fields)
{
    showReceived(fields);
    if (zizoSitsInSeat2())
        computerRemark();
}

void ChatArea::actionReceived(std::string_view fields) { showReceived(fields); }

void ChatArea::computerRemark()
{
    if (!zizoSitsInSeat2())
        return;
    // The draw picks among zizotalk::kDraws outcomes, and some of them give no line, so not every
    // chat line gets a remark.
    if (auto line = zizotalk::remark(random_(zizotalk::kDraws)))
        addlinetochat(*line, kNoticeColour);
}

void ChatArea::setSeat2Caption(std::function<QString()> caption) { seat2Caption_ = std::move(caption); }
void ChatArea::setRandom(Random random) { random_ = std::move(random); }
void ChatArea::setLinkOpener(LinkOpener opener) { pane_->setLinkOpener(std::move(opener)); }

void ChatArea::sendit()
{
    if (!loggedIn())
        return;
    QLineEdit *entry = entry_->mychat();
    const QString text = entry->text();
    if (text.isEmpty())
        return;
    // Plain text goes out as chat in the text colour. A line starting with "/me" sends what
    // follows "/me " as an action. Any other line starting with "/" is cleared without being sent.
    if (!text.startsWith(u'/'))
        send_(wire::build(
            wire::msg::to_host::Chat{myseat_(), wire::msg::withColour(toWire(text), colourtext::toText(textColour_))}));
    else if (text.left(3) == QLatin1String("/me"))
        sendAction(text.mid(4));
    entry->clear();
}

void ChatArea::sendAction(const QString &text)
{
    send_(wire::build(
        wire::msg::to_host::Action{myseat_(), wire::msg::withColour(toWire(text), colourtext::toText(actionColour_))}));
}

bool ChatArea::say(const QString &phrase)
{
    // The result reports whether anything was sent.
    if (!loggedIn())
        return false;
    if (phrase.startsWith(QLatin1String("/me ")))
        sendAction(phrase.mid(4));
    else
        sendAction(QStringLiteral("says: ") + phrase);
    return true;
}

void ChatArea::sendPhrase(int n) { bar_->click(n); }
bool ChatArea::phrasesLocked() const { return bar_->locked(); }
void ChatArea::popUpSounds() { bar_->popUpSounds(); }

void ChatArea::sendChatterSound(int tag)
{
    // Tag 0 sends nothing, and neither does a seat that wire::isSeat rejects.
    if (tag == 0 || !loggedIn() || !wire::isSeat(myseat_()))
        return;
    send_(wire::build(wire::msg::to_host::ChatterSound{myseat_(), tag}));
}

QMenu *ChatArea::soundsMenu() const { return bar_->soundsMenu(); }
QString ChatArea::phrase(int n) const { return bar_->phrase(n); }
void ChatArea::setPhrase(int n, const QString &text) { bar_->setPhrase(n, text); }

void ChatArea::chooseTextColour()
{
    const QColor c = QColorDialog::getColor(colourtext::toQColor(textColour_), mainchat()->window(), "Text Color");
    // Cancelling gives an invalid colour, which leaves both the colour and the settings untouched.
    if (!c.isValid())
        return;
    setTextColour(colourtext::fromQColor(c));
    emit settingsChanged();
}

void ChatArea::chooseActionColour()
{
    const QColor c = QColorDialog::getColor(colourtext::toQColor(actionColour_), mainchat()->window(), "Action Color");
    if (c.isValid())
        setActionColour(colourtext::fromQColor(c));
    emit settingsChanged();  // saved even when the dialog was cancelled
}

void ChatArea::setTextColour(quint32 colour)
{
    textColour_ = colour;
    entry_->setTextColour(colour);
}

void ChatArea::setActionColour(quint32 colour) { actionColour_ = colour; }
quint32 ChatArea::textColour() const { return textColour_; }
quint32 ChatArea::actionColour() const { return actionColour_; }
int ChatArea::textSize() const { return pane_->textSize(); }
void ChatArea::setTextSize(int points) { pane_->setTextSize(points); }
void ChatArea::toggleScrollChatOff() { pane_->toggleScrollChatOff(); }
void ChatArea::clearChat() { pane_->clearChat(); }
void ChatArea::copySelection() { pane_->copySelection(); }
void ChatArea::pasteClipboard() { entry_->pasteClipboard(); }
QAction *ChatArea::scrollChatOffAction() { return pane_->scrollChatOffAction(); }
QPlainTextEdit *ChatArea::mainchat() const { return pane_->mainchat(); }
QLineEdit *ChatArea::mychat() const { return entry_->mychat(); }
QPushButton *ChatArea::phraseButton(int n) const { return bar_->button(n); }

// Returns the link under a point of the pane's viewport, if there is one.
std::optional<QString> ChatArea::geturlatpos(const QPoint &viewportPos) const
{
    return pane_->geturlatpos(viewportPos);
}

}  // namespace shell
