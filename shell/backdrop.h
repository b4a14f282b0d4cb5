#pragma once
#include "resources/artwork.h"

#include <QWidget>

#include <functional>

namespace shell {

// A picture of the artwork painted over the whole widget at the screen's scale.
class Painting : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<QPixmap(QSize, qreal)>;
    Painting(const QString &name, Source source, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Source source_;
};

// The main window's background picture laid behind everything else of a
// window or panel, following its size; the small windows take it too, so
// they look of a piece with the table.
class Backdrop : public Painting {
    Q_OBJECT
public:
    // Fills parent and stays behind its other children.
    explicit Backdrop(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A window that is white under the background picture, as the list and help
// windows are, so their colour is right even before the picture is painted.
void whiteUnderBackdrop(QWidget *window);

}  // namespace shell
