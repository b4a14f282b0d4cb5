#pragma once
#include "table/table_state.h"

#include <QObject>

#include <array>

class QWidget;

namespace table {

class Picture;

// The player's own bones: seven slots along the bottom of the window, kept
// sorted or closed up, one of which may be raised as the selected bone.
class Hand : public QObject {
    Q_OBJECT
public:
    static constexpr int kTop = 380, kRaisedTop = 375;

    Hand(QWidget *parent, TableState &state, TableHooks &hooks);

    // Where the row of slots lies, raised bones included.
    static QRect row();

    int selectedslot() const { return selectedslot_; }
    void setSelectedslot(int s);
    // The bone held in slot s, 0 for none.
    int boneAt(int s) const;

    // A dealt or drawn bone into slot s, lowered; a number that is no bone
    // leaves the slot empty.
    void putBone(int s, int bone);
    void emptySlot(int s);
    void sortbones();
    void movebones();
    void lowerAll();
    // Moves the whole row dx pixels sideways from its place (0 = at rest).
    void setShift(int dx);
    // A mouse button pressed on slot s, on the player's turn: the left one
    // picks its bone or puts the picked one back, the right one sorts the hand.
    void pressSlot(int s, Qt::MouseButton button);
    // As a click on the n-th bone held, counted from the left; empty places
    // are not counted, and without an n-th bone nothing happens.
    void pickBone(int n);
    // As a click on the next bone to the left (step -1) or right (+1) of the
    // picked one, round the end of the row; with none picked, from the end.
    void pickBeside(int step);

signals:
    void selectionChanged();

private:
    void lay(int pos);
    int positionOf(int s) const;

    TableState &state_;
    TableHooks &hooks_;
    std::array<Picture *, wire::kHandSize> slots_{};
    std::array<int, wire::kHandSize> handorder_{1, 2, 3, 4, 5, 6, 7};
    int selectedslot_ = 0;
    int shift_ = 0;
};

}  // namespace table
