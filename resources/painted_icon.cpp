#include "resources/painted_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace resources {

namespace {

class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(PictureMaker make) : make_(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, make_(rect.size(), dpr));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override { return make_(size, 1.0); }

    // QIcon asks in device pixels; the picture is drawn for the logical size
    // at that scale, so its lines keep their weight and gain detail.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        if (!(scale > 0))
            return {};
        return make_(QSizeF(QSizeF(size) / scale).toSize(), scale);
    }

    QIconEngine *clone() const override { return new PaintedIconEngine(make_); }
    QString key() const override { return QStringLiteral("resources::PaintedIconEngine"); }

private:
    PictureMaker make_;
};

}  // namespace

QIcon paintedIcon(PictureMaker make) { return QIcon(new PaintedIconEngine(std::move(make))); }

}  // namespace resources
