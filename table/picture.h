#pragma once
#include "resources/artwork.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace table {

// A picture component: a stack of image-list pictures drawn at given points,
// or one picture stretched over the whole component. It keeps what was drawn
// rather than pixels, so it repaints crisply at any display scale.
class Picture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QString hint READ hint WRITE setHint)
public:
    struct Layer {
        resources::List list;
        int index;
        QPoint at;
        bool operator==(const Layer &) const = default;
    };
    using Source = std::function<QPixmap(QSize, qreal)>;

    explicit Picture(const QString &name, QWidget *parent, Source stretched = {});

    void clear();
    void draw(resources::List list, int index, QPoint at);
    const std::vector<Layer> &layers() const { return layers_; }
    bool isBlank() const { return layers_.empty() && !stretched_; }

    // Small values riding on the component: the bone held, the slot or arm it stands for.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    QString hint() const { return hint_; }
    void setHint(const QString &hint) { hint_ = hint; }

signals:
    void mouseDown(Picture *self, Qt::MouseButton button);
    void mouseUp(Picture *self, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<Layer> layers_;
    Source stretched_;
    int tag_ = 0;
    QString hint_;
};

// Bone faces, composed from a blank face and two pip pictures.
namespace faces {
// Large bone (hand slot or an arm's end): first half top/left, second bottom/right.
void large(Picture &p, bool horizontal, int first, int second);
// Small bone on the board or face up in a strip, drawn at x offset dx.
void small(Picture &p, bool horizontal, int first, int second, int dx = 0);
// A bone laid onto p with its face's corner at `at`, large or small.
void bone(Picture &p, bool isLarge, bool horizontal, int first, int second, QPoint at);
// A bone's values in painting order.
void inOrder(int bone, bool topFirst, int &first, int &second);
}  // namespace faces

}  // namespace table
