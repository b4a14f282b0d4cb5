/*
 * Colours a flat, unfocusable button's caption with kHoverColour while the pointer is inside it,
 * and puts back the caption colour it had when built once the pointer leaves.
 */
#include "shell/hover_button.h"

namespace shell {

HoverButton::HoverButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // leaveEvent restores this colour, taken before any hover.
    normal_ = palette().color(QPalette::ButtonText);
}

void HoverButton::colourCaption(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, colour);
    setPalette(p);
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    colourCaption(kHoverColour);
    QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent *event)
{
    colourCaption(normal_);
    QPushButton::leaveEvent(event);
}

}  // namespace shell
