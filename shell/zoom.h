#pragma once
#include <QFont>
#include <QRect>

class QAbstractButton;
class QWidget;

// The table is laid out in its own coordinates, the size it has in a window
// of normal size. A larger window shows the whole table larger by one factor.
// The table's widgets are placed through these verbs: each keeps its place
// and font in table coordinates, and the factor of the table it lies on maps
// them to pixels, now and whenever the factor changes.
namespace shell::zoom {

// Makes `table` the widget whose descendants are zoomed, at factor 1.
void makeRoot(QWidget *table);
// Sets the factor and places every zoomed widget under the root anew.
void setFactor(QWidget *root, qreal factor);
// The factor of the table w lies on; 1 off any table.
qreal factorOf(const QWidget *w);

// Geometry in table coordinates (relative to the parent, as Qt's own).
void place(QWidget *w, const QRect &r);
void move(QWidget *w, const QPoint &at);
void resize(QWidget *w, const QSize &size);
QRect placeOf(const QWidget *w);

void setFont(QWidget *w, const QFont &font);
void setIconSize(QAbstractButton *b, const QSize &size);

}  // namespace shell::zoom
