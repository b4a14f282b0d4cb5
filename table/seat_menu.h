#pragma once
#include "table/table_state.h"
#include "wire/game.h"

#include <QObject>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace table {

// The pop-up menu of a seat (`popup_kick`): over a seat's name, or over the
// bones counter for seat 1. The hosting process may remove the seat's player
// or hand the seat to the computer player and back; elsewhere the items are
// shown but disabled.
class SeatMenu : public QObject {
    Q_OBJECT
public:
    // kick asks the host to remove a slot's participant; send is gated by `connected`.
    SeatMenu(QWidget *parent, const TableState &state, std::function<void(int slot)> kick,
             std::function<void(const std::string &)> send);

    // A right click on label opens the menu for the slot in the label's tag.
    void attach(QLabel *label);

    // Sets the items up for the control the menu opens over.
    void prepareFor(QLabel *clicked);
    void removePlayer();
    void setJustWatch();
    void unsetJustWatch();

    QMenu *menu() const { return menu_; }
    // The slot the menu was last opened for.
    int slot() const;

private:
    void justwatch(wire::WatchMode mode);

    const TableState &state_;
    std::function<void(int)> kick_;
    std::function<void(const std::string &)> send_;
    QMenu *menu_;
    QAction *remove_, *setWatch_, *unsetWatch_;
};

}  // namespace table
