/*
 * Keeps an integer position that two auto-repeating arrow buttons step by a fixed amount between a
 * minimum and a maximum. An optional buddy edit mirrors the position as text, and each real change
 * is signalled.
 */
#include "shell/up_down.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace shell {

UpDown::UpDown(int minimum, int maximum, int step, QWidget *parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), step_(step), position_(minimum)
{
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setBuddy(QLineEdit *edit)
{
    buddy_ = edit;
    // Shows the current position in the new edit at once, with no signal because the value is
    // unchanged.
    setPosition(position_);
}

void UpDown::setPosition(int position)
{
    // The edit is refreshed even when the value is unchanged; only a real change emits.
    const bool changed = position != position_;
    position_ = position;
    if (buddy_)
        buddy_->setText(QString::number(position_));
    if (changed)
        emit positionChanged(position_);
}

// A position set off the range is clamped back by the first step: from 120, with range 0..100 and
// step 5, stepUp gives 100.
void UpDown::stepUp() { setPosition(std::clamp(position_ + step_, minimum_, maximum_)); }
void UpDown::stepDown() { setPosition(std::clamp(position_ - step_, minimum_, maximum_)); }

void UpDown::resizeEvent(QResizeEvent *)
{
    // An odd height gives the extra pixel to the down arrow.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace shell
