/*
 * Paints artwork straight from a source function instead of a stored bitmap. Backdrop is one such
 * painting, of the background; it follows its parent's size through an event filter and sits below
 * the parent's other children.
 */
#include "shell/backdrop.h"

#include <QEvent>
#include <QPainter>

namespace shell {

Painting::Painting(const QString &name, Source source, QWidget *parent) : QWidget(parent), source_(std::move(source))
{
    setObjectName(name);
}

void Painting::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is asked for afresh on each paint, at the current size and scale; a null picture
    // leaves the area unpainted.
    const QPixmap picture = source_(size(), devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
}

Backdrop::Backdrop(QWidget *parent)
    : Painting(
        "image_back", [](QSize s, qreal d) { return resources::background(s, d); }, parent)
{
    // Clicks pass through to the widgets above it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    lower();
    parent->installEventFilter(this);
}

bool Backdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Returning false lets the parent handle its own resize as well.
    return false;
}

void whiteUnderBackdrop(QWidget *window)
{
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    new Backdrop(window);
}

}  // namespace shell
