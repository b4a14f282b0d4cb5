#include "shell/game_start_dialog.h"

#include "shell/backdrop.h"
#include "shell/button_icons.h"
#include "shell/player_settings.h"
#include "shell/up_down.h"
#include "wire/game.h"
#include "wire/messages.h"
#include "wire/wire.h"

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace shell {

GameStartDialog::GameStartDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Tgamestart");
    setWindowTitle("Tesserin Dominoes - Game Start");
    setFixedSize(257, 140);
    setModal(false);
    new Backdrop(this);

    auto *title = new QLabel("Game Option", this);
    title->setObjectName("label_title");
    title->setGeometry(0, 0, 257, 29);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *label = new QLabel("Play to Score:", this);
    label->move(32, 54);

    edit_ = new QLineEdit(this);
    edit_->setObjectName("edit_playtoscore");
    edit_->setGeometry(136, 52, 41, 21);
    edit_->setReadOnly(true);

    upDown_ = new UpDown(50, 200, 10, this);
    upDown_->setObjectName("UpDown1");
    upDown_->setGeometry(177, 52, 16, 21);
    upDown_->setPosition(wire::kDefaultTarget);
    upDown_->setBuddy(edit_);

    start_ = new QPushButton(buttonicons::start(), "Start", this);
    start_->setObjectName("button_start");
    start_->setGeometry(80, 96, 102, 28);
    connect(start_, &QPushButton::clicked, this, &GameStartDialog::requestStart);
    // Enter starts; Up and Down step the score, whichever control has focus.
    start_->setDefault(true);
    for (auto [key, step] : {std::pair{Qt::Key_Up, &UpDown::stepUp}, std::pair{Qt::Key_Down, &UpDown::stepDown}})
        connect(new QShortcut(key, this), &QShortcut::activated, upDown_, step);
}

// Opened, it takes the keyboard, so Enter starts at once, and closed, it
// gives it back. A window manager would hand it over; without one nothing
// else does.
void GameStartDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QApplication::activeWindow() != this)
        lender_ = QApplication::activeWindow();
    activateWindow();
    start_->setFocus();
}

void GameStartDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;  // minimised with the desktop, say: it comes back as it was
    if (lender_ && lender_->isVisible())
        lender_->activateWindow();
    lender_ = nullptr;
}

void GameStartDialog::setSender(Sender send) { send_ = std::move(send); }
void GameStartDialog::setPlayerName(const QString &name) { name_ = name; }
void GameStartDialog::setSettings(PlayerSettings *settings) { settings_ = settings; }
int GameStartDialog::playToScore() const { return upDown_->position(); }
void GameStartDialog::setPlayToScore(int score) { upDown_->setPosition(score); }

void GameStartDialog::requestStart()
{
    // The name is a field of its own: a "+" in it would shift the score field.
    std::string name = wire::sanitize(name_.toUtf8().toStdString());
    std::replace(name.begin(), name.end(), wire::kSep, ' ');
    if (send_)
        send_(wire::build(wire::msg::to_host::StartGame{name, edit_->text().toStdString()}));
    hide();
    if (settings_)
        settings_->save();
}

}  // namespace shell
