/*
 * Pixel measurements for the artwork tests: the colour at a logical point, one picture painted
 * onto another, the centres of dark 4-connected blobs found by flood fill, a count of distinct
 * values, the share of pixels at alpha levels, mean grey, and counts of edges and added detail.
 * Logical coordinates become device pixels by multiplying by the picture's device pixel ratio and
 * truncating. Colour reads use straight ARGB, while edge and detail comparisons use premultiplied
 * ARGB.
 */
#include "tests/resources/image_probe.h"

#include <QPainter>

#include <algorithm>

namespace probe {

namespace {

// Straight ARGB keeps colour channels unscaled by alpha, so a half-transparent pixel still reports
// its own colour.
QImage straight(const QPixmap &pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32); }

// Colours farther apart than this in any channel look different, not merely rounded differently.
constexpr int kClearDifference = 8;

// In premultiplied form every fully transparent pixel has all channels zero, so transparent areas
// never count as edges whatever colour they hold.
QImage premultiplied(const QPixmap &pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// Clearly different means more than 8 apart in at least one of the four channels.
bool clearlyDiffer(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) > kClearDifference || qAbs(qGreen(a) - qGreen(b)) > kClearDifference
           || qAbs(qBlue(a) - qBlue(b)) > kClearDifference || qAbs(qAlpha(a) - qAlpha(b)) > kClearDifference;
}

// Dark means more than half opaque with a grey level below 110.
bool isDark(QRgb c) { return qAlpha(c) > 128 && qGray(c) < 110; }

}  // namespace

QColor at(const QPixmap &pm, QPointF logical)
{
    const qreal dpr = pm.devicePixelRatio();
    // At ratio 2 the logical point (3.5, 2) reads device pixel (7, 4).
    return QColor::fromRgba(straight(pm).pixel(int(logical.x() * dpr), int(logical.y() * dpr)));
}

QImage composed(const QPixmap &base, const QPixmap &overlay, QPoint at)
{
    QImage img = base.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With the base's ratio set, the painter takes the offset and the overlay in logical units.
    img.setDevicePixelRatio(base.devicePixelRatio());
    QPainter p(&img);
    p.drawPixmap(at, overlay);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

std::vector<QPointF> darkBlobs(const QImage &image, QRect region)
{
    const qreal dpr = image.devicePixelRatio();
    // The logical region is scaled to device pixels: (3, 3, 28, 28) at ratio 2 becomes (6, 6, 56,
    // 56).
    const QRect dev(QPoint(int(region.left() * dpr), int(region.top() * dpr)), region.size() * dpr);
    // One flag per device pixel of the region, so each pixel joins at most one blob.
    std::vector<char> seen(size_t(dev.width()) * dev.height(), 0);
    auto index = [&](QPoint p) { return size_t(p.y() - dev.top()) * dev.width() + (p.x() - dev.left()); };
    std::vector<QPointF> centres;
    for (int y = dev.top(); y <= dev.bottom(); ++y) {
        for (int x = dev.left(); x <= dev.right(); ++x) {
            const QPoint start(x, y);
            if (seen[index(start)] || !isDark(image.pixel(start)))
                continue;
            QPointF sum;
            int n = 0;
            // An explicit stack instead of recursion, so a large blob cannot exhaust the call
            // stack.
            std::vector<QPoint> stack{start};
            seen[index(start)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                // Adds each pixel's centre, half a pixel in from its corner, so the mean is the
                // blob's centre.
                sum += QPointF(p) + QPointF(0.5, 0.5);
                ++n;
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (dev.contains(q) && !seen[index(q)] && isDark(image.pixel(q))) {
                        seen[index(q)] = 1;
                        stack.push_back(q);
                    }
                }
            }
            // The mean is divided by the ratio to give logical coordinates.
            centres.push_back(sum / n / dpr);
        }
    }
    return centres;
}

int distinct(std::vector<qreal> values, qreal tolerance)
{
    // The vector is a copy, so sorting leaves the caller's list alone; a new group starts only
    // where the gap to the previous value exceeds tolerance, so 1, 1.8, 2.6 with tolerance 1 are
    // one group, and an empty list gives 0.
    std::sort(values.begin(), values.end());
    int groups = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (i == 0 || values[i] - values[i - 1] > tolerance)
            ++groups;
    return groups;
}

static qreal share(const QPixmap &pm, auto pred)
{
    const QImage img = straight(pm);
    qint64 hits = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            hits += pred(qAlpha(img.pixel(x, y)));
    return qreal(hits) / (qint64(img.width()) * img.height());
}

qreal shareBelowAlpha(const QPixmap &pm, int alpha)
{
    return share(pm, [=](int a) { return a < alpha; });
}

qreal shareAboveAlpha(const QPixmap &pm, int alpha)
{
    return share(pm, [=](int a) { return a > alpha; });
}

qreal meanGray(const QPixmap &pm)
{
    const QImage img = straight(pm);
    qint64 sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(img.pixel(x, y));
    return qreal(sum) / (qint64(img.width()) * img.height());
}

int edgePixels(const QPixmap &pm)
{
    const QImage img = premultiplied(pm);
    int edges = 0;
    // The last row and column are not starting points, as they lack a right or lower neighbour.
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); ++x)
            edges += clearlyDiffer(img.pixel(x, y), img.pixel(x + 1, y))
                     || clearlyDiffer(img.pixel(x, y), img.pixel(x, y + 1));
    return edges;
}

int finerPixels(const QPixmap &twice, const QPixmap &once)
{
    const QImage fine = premultiplied(twice);
    const QImage coarse = premultiplied(once);
    // Anything but exactly twice the coarse size counts as no detail.
    if (fine.size() != coarse.size() * 2)
        return 0;
    // The coarse picture is blown up twice, blockily and smoothly; a fine pixel counts only when
    // it clearly differs from both.
    const QImage blocky = coarse.scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage smooth = coarse.scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int finer = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            finer += clearlyDiffer(fine.pixel(x, y), blocky.pixel(x, y))
                     && clearlyDiffer(fine.pixel(x, y), smooth.pixel(x, y));
    return finer;
}

}  // namespace probe
