/*
 * One menu serves every seat label: attach makes a right click run prepareFor and then pop the
 * menu up, prepareFor enables the items for the host only and copies the label's "tag" onto the
 * menu, and each item's handler reads that slot back through slot().
 */
#include "table/seat_menu.h"

#include "table/status_panel.h"
#include "wire/messages.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace table {

namespace {
const char *const kTag = "tag";
}  // namespace

SeatMenu::SeatMenu(QWidget *parent, const TableState &state, std::function<void(int)> kick,
                   std::function<void(const std::string &)> send)
    : QObject(parent), state_(state), kick_(std::move(kick)), send_(std::move(send)), menu_(new QMenu(parent))
{
    menu_->setObjectName("popup_kick");
    // 0 is no seat, so the watch items send nothing until the menu has been opened over a tagged
    // label.
    menu_->setProperty(kTag, 0);
    remove_ = menu_->addAction("Remove From Game");
    remove_->setObjectName("RemoveFromGame1");
    setWatch_ = menu_->addAction("Set to Just Watch");
    setWatch_->setObjectName("SettoJustWatch1");
    unsetWatch_ = menu_->addAction("Unset Just Watch");
    unsetWatch_->setObjectName("UnsetJustWatch1");
    connect(remove_, &QAction::triggered, this, &SeatMenu::removePlayer);
    connect(setWatch_, &QAction::triggered, this, &SeatMenu::setJustWatch);
    connect(unsetWatch_, &QAction::triggered, this, &SeatMenu::unsetJustWatch);
}

void SeatMenu::attach(QLabel *label)
{
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this, [this, label](const QPoint &pos) {
        // This must run before popup, so that the enabled items and the slot match this label.
        prepareFor(label);
        menu_->popup(label->mapToGlobal(pos));
    });
}

void SeatMenu::prepareFor(QLabel *clicked)
{
    for (QAction *item : {remove_, setWatch_, unsetWatch_})
        item->setEnabled(state_.isHost);
    // Nobody sits in an empty seat, so there is nobody to remove.
    if (clicked->text() == StatusPanel::kWaiting)
        remove_->setEnabled(false);
    // An untagged label yields 0, and the bones counter carries tag 1.
    menu_->setProperty(kTag, clicked->property(kTag).toInt());
}

int SeatMenu::slot() const { return menu_->property(kTag).toInt(); }

void SeatMenu::removePlayer() { kick_(slot()); }

void SeatMenu::setJustWatch() { justwatch(wire::WatchMode::Watch); }

void SeatMenu::unsetJustWatch() { justwatch(wire::WatchMode::Play); }

void SeatMenu::justwatch(wire::WatchMode mode)
{
    // JustWatch goes out only while connected and only for a real seat.
    if (state_.connected && wire::isSeat(slot()))
        send_(wire::build(wire::msg::to_host::JustWatch{slot(), int(mode)}));
}

}  // namespace table
