/*
 * Builds the ten buttons of the row on the board. Buttons 1 to 9 send their phrase through say_
 * and then lock every phrase button for kPhraseLockMs. Button 10 opens a menu whose items send
 * chatter sounds through chatter_. The lock is a flag that a scheduler timer clears and then stops
 * itself. Each phrase is stored only as its button's tooltip, so phrase() and setPhrase() read and
 * write it there.
 */
#include "shell/phrase_bar.h"

#include "core/scheduler.h"
#include "shell/button_icons.h"
#include "shell/zoom.h"
#include "wire/game.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <iterator>

namespace shell {

namespace {

constexpr int kPhraseLockMs = 2000;  // the editor promises "once every 2 seconds"
constexpr int kTop = 369;
constexpr int kPhraseLefts[PhraseBar::kSoundsButton] = {356, 383, 410, 437, 464, 490, 517, 544, 571, 598};
constexpr QSize kButtonSize{25, 19};
// The buttons have a one-pixel border: the picture fills the inside but for a pixel all round.
constexpr QSize kButtonIcon{21, 15};

const char *const kDefaultPhrases[kPhraseCount] = {
    "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",          "Brilliant!",
    "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!",
};
// The chatter sounds' captions, in the order of the items wave1 to wave14.
const char *const kChatterSounds[] = {
    "Doh",     "Cough",    "Hello",    "Thank You", "Where have you been?",
    "Snoring", "Sneezing", "Sorry",    "Welcome",   "Yeehaa",
    "Yippee",  "Oh No",    "Applause", "Honk",
};
// Keeps the menu's item count equal to the wire's count of chatter sounds, so every tag the menu
// sends is one the wire knows.
static_assert(std::size(kChatterSounds) == wire::kChatterSounds);

// A phrase button shows its phrase as its tip, and a screen reader says it.
void showPhrase(QPushButton *b, const QString &phrase)
{
    b->setToolTip(phrase);
    b->setAccessibleName(QStringLiteral("Say: ") + phrase);
}

}  // namespace

PhraseBar::PhraseBar(QWidget *board, core::Scheduler &scheduler, Say say, Chatter chatter, QObject *parent)
    : QObject(parent), say_(std::move(say)), chatter_(std::move(chatter))
{
    // The callback stops the timer before clearing the lock, so it fires once for each phrase
    // sent.
    lockTimer_ = scheduler.makeTimer([this] {
        lockTimer_->stop();
        locked_ = false;
    });
    for (int n = 1; n <= kSoundsButton; ++n) {
        auto *b = new QPushButton(board);
        b->setObjectName(QStringLiteral("b_phrase%1").arg(n));
        zoom::place(b, {QPoint(kPhraseLefts[n - 1], kTop), kButtonSize});
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QPushButton { background: white; border: 1px solid black; }");
        zoom::setIconSize(b, kButtonIcon);
        buttons_[n - 1] = b;
        if (n == kSoundsButton) {
            b->setIcon(buttonicons::sounds());
            b->setToolTip(QStringLiteral("/me waves \"Good-Bye\""));
            b->setAccessibleName(QStringLiteral("Chatter sounds"));
            // The sounds button gets no clicked handler; the event filter opens its menu instead.
            b->installEventFilter(this);
        } else {
            b->setIcon(buttonicons::phrase(n));
            showPhrase(b, QString::fromUtf8(kDefaultPhrases[n - 1]));
            // n is captured by value, so each button calls click with its own number.
            connect(b, &QPushButton::clicked, this, [this, n] { click(n); });
        }
    }
    buildSoundsMenu();
}

PhraseBar::~PhraseBar() = default;

void PhraseBar::buildSoundsMenu()
{
    // Parented to the sounds button, the menu is deleted along with it.
    popupSounds_ = new QMenu(buttons_[kSoundsButton - 1]);
    popupSounds_->setObjectName("popup_sounds");
    QAction *cancel = popupSounds_->addAction("<Cancel>");
    cancel->setObjectName("Cancel1");
    // "<Cancel>" carries the data 0 and has no handler, so choosing it sends nothing. The sounds
    // carry tags 1 upward in list order.
    cancel->setData(0);
    int tag = 0;
    for (const char *name : kChatterSounds) {
        QAction *wave = popupSounds_->addAction(QString::fromUtf8(name));
        wave->setObjectName(QStringLiteral("wave%1").arg(++tag));
        wave->setData(tag);
        wave->setToolTip(wave->text());
        connect(wave, &QAction::triggered, this, [this, tag] { chatter_(tag); });
    }
}

QString PhraseBar::phrase(int n) const
{
    // The tooltip is the phrase's only store. Numbers outside 1..9, the sounds button's 10
    // included, give an empty string.
    return (n >= 1 && n <= kPhraseCount) ? buttons_[n - 1]->toolTip() : QString();
}

void PhraseBar::setPhrase(int n, const QString &text)
{
    if (n >= 1 && n <= kPhraseCount)
        showPhrase(buttons_[n - 1], text);
}

void PhraseBar::click(int n)
{
    // A click while locked is dropped, not queued. A refused send leaves the buttons unlocked, so
    // the player can try again at once.
    if (n < 1 || n > kPhraseCount || locked_ || !say_(phrase(n)))
        return;
    locked_ = true;
    lockTimer_->start(kPhraseLockMs);
}

bool PhraseBar::locked() const { return locked_; }

void PhraseBar::popUpSounds()
{
    const QPushButton *b = buttons_[kSoundsButton - 1];
    popupSounds_->popup(b->mapToGlobal(QPoint(b->width(), b->height())));
}

QMenu *PhraseBar::soundsMenu() const { return popupSounds_; }

QPushButton *PhraseBar::button(int n) const { return (n >= 1 && n <= kSoundsButton) ? buttons_[n - 1] : nullptr; }

bool PhraseBar::eventFilter(QObject *watched, QEvent *event)
{
    QPushButton *sounds = buttons_[kSoundsButton - 1];
    // Only a release inside the button's rect opens the menu, so dragging off before letting go
    // does nothing. The event is still passed on to the button.
    if (watched == sounds && event->type() == QEvent::MouseButtonRelease
        && sounds->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        popUpSounds();
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
