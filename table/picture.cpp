#include "table/picture.h"

#include "table/tablestate.h"

#include <QMouseEvent>
#include <QPainter>

namespace table {

using resources::List;

Picture::Picture(const QString &name, QWidget *parent, Source stretched)
    : QWidget(parent), stretched_(std::move(stretched))
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::clear()
{
    layers_.clear();
    update();
}

void Picture::draw(List list, int index, QPoint at)
{
    layers_.push_back({list, index, at});
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    if (stretched_) {
        const QPixmap whole = stretched_(size(), dpr);
        if (!whole.isNull())
            painter.drawPixmap(rect(), whole);
    }
    for (const Layer &l : layers_) {
        const QPixmap pm = resources::image(l.list, l.index, dpr);
        if (!pm.isNull())
            painter.drawPixmap(l.at, pm);
    }
}

void Picture::mousePressEvent(QMouseEvent *event) { emit mouseDown(this, event->button()); }

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only over the picture it started on.
    if (rect().contains(event->position().toPoint()))
        emit mouseUp(this, event->button());
}

namespace faces {

void large(Picture &p, bool horizontal, int first, int second)
{
    p.clear();
    if (horizontal) {
        p.resize(66, 34);
        p.draw(List::back_h, 0, {0, 0});
        p.draw(List::dots_h, first, {3, 3});
        p.draw(List::dots_h, second, {35, 3});
    } else {
        p.resize(34, 66);
        p.draw(List::back_v, 0, {0, 0});
        p.draw(List::dots_v, first, {3, 3});
        p.draw(List::dots_v, second, {3, 35});
    }
}

void small(Picture &p, bool horizontal, int first, int second, int dx)
{
    if (horizontal) {
        p.draw(List::little_back_h, 0, {dx, 0});
        p.draw(List::little_dots_h, first, {dx + 2, 2});
        p.draw(List::little_dots_h, second, {dx + 18, 2});
    } else {
        p.draw(List::little_back_v, 0, {dx, 0});
        p.draw(List::little_dots_v, first, {dx + 2, 2});
        p.draw(List::little_dots_v, second, {dx + 2, 18});
    }
}

void inOrder(int bone, bool topFirst, int &first, int &second)
{
    first = topFirst ? gettopnum(bone) : getbotnum(bone);
    second = topFirst ? getbotnum(bone) : gettopnum(bone);
}

}  // namespace faces

}  // namespace table
