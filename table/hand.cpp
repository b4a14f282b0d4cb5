/*
 * Seven Picture widgets are created once, each a fixed slot that keeps the bone it holds.
 * handorder_ maps each screen position to a slot number, so sorting and closing up only reorder
 * positions and move widgets sideways, never bones between slots. A selected slot is lifted from
 * kTop to kRaisedTop, and every pick goes through pressSlot, so mouse and keys share the same turn
 * check and sound.
 */
#include "table/hand.h"

#include "shell/zoom.h"
#include "table/picture.h"
#include "table/spoken.h"

#include <algorithm>

namespace table {

namespace {
// Screen position 1 sits at x 14 and each following one is 39 pixels further right, so position 7
// is at 248.
int leftOf(int pos) { return 14 + 39 * (pos - 1); }
bool validSlot(int s) { return s >= 1 && s <= wire::kHandSize; }
void setTop(Picture *p, int top) { shell::zoom::move(p, {shell::zoom::placeOf(p).x(), top}); }
}  // namespace

Hand::Hand(QWidget *parent, TableState &state, TableHooks &hooks) : QObject(parent), state_(state), hooks_(hooks)
{
    for (int s = 1; s <= wire::kHandSize; ++s) {
        auto *p = new Picture(QString("bone_%1").arg(s), parent);
        p->setHint(QString::number(s));
        shell::zoom::place(p, {leftOf(s), kTop, 34, 66});
        p->setAccessibleName(spoken::handSlot(0));
        connect(p, &Picture::mouseDown, this,
                [this](Picture *self, Qt::MouseButton b) { pressSlot(self->hint().toInt(), b); });
        slots_[s - 1] = p;
    }
}

QRect Hand::row()
{
    // From x 14 to 248 + 34 = 282 (width 268), and from the raised top 375 to the lowered bottom
    // 446 (height 71).
    return QRect(leftOf(1), kRaisedTop, leftOf(wire::kHandSize) + 34 - leftOf(1), kTop + 66 - kRaisedTop);
}

void Hand::setSelectedslot(int s)
{
    selectedslot_ = s;
    emit selectionChanged();
}

int Hand::boneAt(int s) const { return validSlot(s) ? slots_[s - 1]->tag() : 0; }

void Hand::putBone(int s, int bone)
{
    if (!validSlot(s))
        return;  // a slot the window does not have
    Picture *p = slots_[s - 1];
    setTop(p, kTop);
    if (wire::bones::isBone(bone)) {
        p->setTag(bone);
        faces::large(*p, false, gettopnum(bone), getbotnum(bone));
    } else {
        p->setTag(0);
        p->clear();
    }
    p->setAccessibleName(spoken::handSlot(p->tag()));
}

void Hand::emptySlot(int s)
{
    if (!validSlot(s))
        return;
    slots_[s - 1]->setTag(0);
    slots_[s - 1]->clear();
    slots_[s - 1]->setAccessibleName(spoken::handSlot(0));
}

void Hand::lay(int pos)
{
    // Keeps the widget's current y, so a raised bone stays raised while the row shifts or
    // reorders.
    Picture *p = slots_[handorder_[pos - 1] - 1];
    shell::zoom::move(p, {leftOf(pos) + shift_, shell::zoom::placeOf(p).y()});
}

void Hand::setShift(int dx)
{
    shift_ = dx;
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        lay(pos);
}

void Hand::sortbones()
{
    // Seven bubble passes: ascending by bone, empty slots first, ties kept.
    for (int pass = 0; pass < wire::kHandSize; ++pass)
        for (int p = 0; p + 1 < wire::kHandSize; ++p)
            if (slots_[handorder_[p + 1] - 1]->tag() < slots_[handorder_[p] - 1]->tag())
                std::swap(handorder_[p], handorder_[p + 1]);
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        lay(pos);
}

void Hand::movebones()
{
    // Empty slots bubble to the left; the bones keep their relative order.
    for (int pass = 0; pass < wire::kHandSize; ++pass)
        for (int p = 1; p < wire::kHandSize; ++p)
            if (slots_[handorder_[p] - 1]->tag() == 0)
                std::swap(handorder_[p - 1], handorder_[p]);
    for (int pos = 1; pos <= wire::kHandSize; ++pos) {
        lay(pos);
        setTop(slots_[handorder_[pos - 1] - 1], kTop);
    }
}

void Hand::lowerAll()
{
    for (Picture *p : slots_)
        setTop(p, kTop);
}

void Hand::pressSlot(int s, Qt::MouseButton button)
{
    // Off turn every press is ignored, the right-button sort included.
    if (!state_.myTurn() || !validSlot(s))
        return;
    if (button == Qt::RightButton) {
        sortbones();
        return;
    }
    // A second press on the raised slot lowers it; a new pick first lowers the old one, so at most
    // one slot is raised.
    if (s == selectedslot_) {
        setTop(slots_[s - 1], kTop);
        setSelectedslot(0);
        return;
    }
    if (validSlot(selectedslot_))
        setTop(slots_[selectedslot_ - 1], kTop);
    setSelectedslot(s);
    setTop(slots_[s - 1], kRaisedTop);
    hooks_.sound("selectbone");
}

int Hand::positionOf(int s) const
{
    const auto at = std::find(handorder_.begin(), handorder_.end(), s);
    // Returns the 1-based screen position of slot s, or 0 when s is not in the order.
    return at == handorder_.end() ? 0 : int(at - handorder_.begin()) + 1;
}

void Hand::pickBone(int n)
{
    for (int slot : handorder_)
        if (slots_[slot - 1]->tag() != 0 && --n == 0) {
            pressSlot(slot, Qt::LeftButton);
            return;
        }
}

void Hand::pickBeside(int step)
{
    if (!state_.myTurn())
        return;
    // With nothing picked, the start is 0 or 8, so the first step lands on position 1 or 7.
    const int from = validSlot(selectedslot_) ? positionOf(selectedslot_) : (step > 0 ? 0 : wire::kHandSize + 1);
    for (int i = 1; i <= wire::kHandSize; ++i) {
        // Wraps both ways: from 7 with step +1 this gives position 1, and from 1 with step -1 the
        // negative remainder -1 becomes 7.
        const int pos = ((from + step * i - 1) % wire::kHandSize + wire::kHandSize) % wire::kHandSize + 1;
        const int s = handorder_[pos - 1];
        if (slots_[s - 1]->tag() == 0)
            continue;  // stepping passes over empty places
        // When the only filled place found is the picked one, nothing is pressed, since pressing
        // it would put it back.
        if (s != selectedslot_)
            pressSlot(s, Qt::LeftButton);
        return;
    }
}

}  // namespace table
