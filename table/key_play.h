#pragma once
#include <QKeyCombination>
#include <QObject>

#include <array>

class QWidget;

namespace table {

class Glow;
class Hand;
class StatusPanel;
class TurnFlow;

// Playing without the mouse. Each key does what a click would, under the
// same rules: nothing happens unless it is the player's turn, and Draw and
// Pass only while their button shows. Keys typed into the chat line stay
// there.
class KeyPlay : public QObject {
    Q_OBJECT
public:
    enum class Verb { pick, pickBeside, place, draw, pass };
    struct Key {
        QKeyCombination key;
        Verb verb;
        int n;  // which bone held, step (-1 left, +1 right) or arm
    };
    // 1-7 pick the first to seventh bone held, counted from the left over
    // the empty places; Left and Right step the pick; Shift with an arrow
    // places on the arm that leaves the spinner that way (Up = arm 1,
    // Right = 2, Down = 3, Left = 4); D draws, P passes.
    static const std::array<Key, 15> kKeys;

    // table is where the keys play: while it has focus a light round the
    // hand says so.
    KeyPlay(QWidget *window, QWidget *table, Hand &hand, TurnFlow &flow, StatusPanel &panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void act(const Key &key);

    Glow *focusMark_;
    Hand &hand_;
    TurnFlow &flow_;
    StatusPanel &panel_;
};

}  // namespace table
