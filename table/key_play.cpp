/*
 * Keyboard play: each entry of the fixed kKeys table becomes a window-wide shortcut whose
 * activation goes through act, which hands it to Hand, TurnFlow or StatusPanel, the same calls a
 * click makes. An event filter on the table widget shows the focus glow round the hand row on
 * focus in and hides it on focus out.
 */
#include "table/key_play.h"

#include "table/glow.h"
#include "table/hand.h"
#include "table/status_panel.h"
#include "table/turn_flow.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace table {

const std::array<KeyPlay::Key, 15> KeyPlay::kKeys{{
    {Qt::Key_1, Verb::pick, 1},
    {Qt::Key_2, Verb::pick, 2},
    {Qt::Key_3, Verb::pick, 3},
    {Qt::Key_4, Verb::pick, 4},
    {Qt::Key_5, Verb::pick, 5},
    {Qt::Key_6, Verb::pick, 6},
    {Qt::Key_7, Verb::pick, 7},
    {Qt::Key_Left, Verb::pickBeside, -1},
    {Qt::Key_Right, Verb::pickBeside, +1},
    {Qt::SHIFT | Qt::Key_Up, Verb::place, 1},
    {Qt::SHIFT | Qt::Key_Right, Verb::place, 2},
    {Qt::SHIFT | Qt::Key_Down, Verb::place, 3},
    {Qt::SHIFT | Qt::Key_Left, Verb::place, 4},
    {Qt::Key_D, Verb::draw, 0},
    {Qt::Key_P, Verb::pass, 0},
}};

namespace {
const QColor kFocusLight(255, 255, 255, 90);
}  // namespace

KeyPlay::KeyPlay(QWidget *window, QWidget *table, Hand &hand, TurnFlow &flow, StatusPanel &panel)
    : QObject(window), focusMark_(new Glow("glow_keys", kFocusLight, table)), hand_(hand), flow_(flow), panel_(panel)
{
    focusMark_->lower();  // beneath the bones
    focusMark_->surround(Hand::row());
    // The filter only sees later focus changes, so the glow starts in the state the focus is in
    // now.
    focusMark_->setVisible(table->hasFocus());
    table->installEventFilter(this);
    for (const Key &key : kKeys) {
        auto *shortcut = new QShortcut(QKeySequence(key.key), window);
        shortcut->setContext(Qt::WindowShortcut);
        // key refers into the static kKeys array, which outlives every shortcut and this object.
        connect(shortcut, &QShortcut::activated, this, [this, &key] { act(key); });
    }
}

bool KeyPlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        focusMark_->setVisible(event->type() == QEvent::FocusIn);
    // The event is only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void KeyPlay::act(const Key &key)
{
    // A line being typed keeps every key, even those it has no use for.
    if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        return;
    // No verb is checked here for turn or button state; the called methods apply those rules.
    switch (key.verb) {
    case Verb::pick: hand_.pickBone(key.n); break;
    case Verb::pickBeside: hand_.pickBeside(key.n); break;
    case Verb::place: flow_.placeOnArm(key.n); break;
    case Verb::draw: panel_.pressDraw(); break;
    case Verb::pass: panel_.pressPass(); break;
    }
}

}  // namespace table
