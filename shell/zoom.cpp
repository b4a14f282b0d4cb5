#include "shell/zoom.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QVariant>
#include <QWidget>

namespace shell::zoom {

namespace {
// Kept on the widgets themselves, so they go when the widget goes.
constexpr char kFactor[] = "zoomFactor";
constexpr char kRootFont[] = "zoomRootFont";
constexpr char kPlace[] = "zoomPlace";
constexpr char kFont[] = "zoomFont";
constexpr char kIcon[] = "zoomIcon";

int scaled(int v, qreal f) { return qRound(v * f); }

// Edges are scaled, not sizes, so neighbours that touch keep touching.
QRect scaled(const QRect &r, qreal f)
{
    const QPoint topLeft(scaled(r.left(), f), scaled(r.top(), f));
    const QPoint end(scaled(r.left() + r.width(), f), scaled(r.top() + r.height(), f));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

void setSize(QFont &font, qreal size)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(size)));
    else
        font.setPointSizeF(size);
}

// Small text is fitted to whole pixels and comes out a little narrower than
// the same text larger, so a font scaled by the factor alone would wrap or
// cut lines that fit at the normal size. The larger font is trimmed until
// its lines are no wider and no taller than the normal ones scaled.
QFont scaled(QFont font, qreal f)
{
    if (f == 1.0)
        return font;
    static const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.");
    const QFontMetricsF normal(font);
    const qreal width = normal.horizontalAdvance(sample) * f, height = normal.lineSpacing() * f;
    qreal size = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF()) * f;
    for (int tries = 0; tries < 3; ++tries) {
        setSize(font, size);
        const QFontMetricsF larger(font);
        const qreal over = std::max(larger.horizontalAdvance(sample) / width, larger.lineSpacing() / height);
        if (over <= 1.0)
            break;
        size /= over;
    }
    return font;
}

void apply(QWidget *w, qreal f)
{
    const QVariant place = w->property(kPlace);
    if (place.isValid())
        w->setGeometry(scaled(place.toRect(), f));
    const QVariant font = w->property(kFont);
    if (font.isValid())
        w->setFont(scaled(font.value<QFont>(), f));
    const QVariant icon = w->property(kIcon);
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && icon.isValid()) {
        const QSize s = icon.toSize();
        b->setIconSize(QSize(scaled(s.width(), f), scaled(s.height(), f)));
    }
}
}  // namespace

void makeRoot(QWidget *table)
{
    table->setProperty(kRootFont, table->font());
    table->setProperty(kFactor, 1.0);
}

void setFactor(QWidget *root, qreal factor)
{
    if (!(factor > 0) || root->property(kFactor).toDouble() == factor)
        return;
    root->setProperty(kFactor, factor);
    root->setFont(scaled(root->property(kRootFont).value<QFont>(), factor));
    for (QWidget *w : root->findChildren<QWidget *>())
        apply(w, factor);
    root->update();
}

qreal factorOf(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant f = w->property(kFactor);
        if (f.isValid())
            return f.toDouble();
    }
    return 1.0;
}

void place(QWidget *w, const QRect &r)
{
    w->setProperty(kPlace, r);
    apply(w, factorOf(w));
}

void move(QWidget *w, const QPoint &at)
{
    QRect r = placeOf(w);
    r.moveTopLeft(at);
    place(w, r);
}

void resize(QWidget *w, const QSize &size)
{
    QRect r = placeOf(w);
    r.setSize(size);
    place(w, r);
}

QRect placeOf(const QWidget *w)
{
    const QVariant place = w->property(kPlace);
    if (place.isValid())
        return place.toRect();
    // A widget placed by Qt alone, as a new one is.
    const qreal f = factorOf(w);
    const QRect g = w->geometry();
    return f == 1.0 ? g : QRect(qRound(g.x() / f), qRound(g.y() / f), qRound(g.width() / f), qRound(g.height() / f));
}

void setFont(QWidget *w, const QFont &font)
{
    w->setProperty(kFont, font);
    apply(w, factorOf(w));
}

void setIconSize(QAbstractButton *b, const QSize &size)
{
    b->setProperty(kIcon, size);
    apply(b, factorOf(b));
}

}  // namespace shell::zoom
