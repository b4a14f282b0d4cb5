/*
 * Paints a button from the artwork for its current size, pressed state and display scale. When the
 * artwork gives no pixmap, it falls back to a filled box with a border and centred text. In either
 * case a focus mark goes on top while the button has keyboard focus.
 */
#include "table/picture_button.h"

#include <QPainter>

namespace table {

PictureButton::PictureButton(const QString &name, resources::Button which, const QString &text, QWidget *parent)
    : QAbstractButton(parent), which_(which)
{
    setObjectName(name);
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap pm = resources::button(which_, size(), isDown(), devicePixelRatioF());
    if (!pm.isNull()) {
        painter.drawPixmap(rect(), pm);
    } else {
        painter.fillRect(rect(), isDown() ? QColor(200, 200, 190) : QColor(238, 236, 215));
        painter.setPen(Qt::black);
        // The -1 on the far edges keeps the one-pixel outline inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    if (hasFocus())
        paintFocusMark(painter);
}

void PictureButton::paintFocusMark(QPainter &painter) const
{
    // Dark dots on a light line: seen on any artwork, light or dark.
    const QRect mark = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(mark);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(mark);
}

}  // namespace table
