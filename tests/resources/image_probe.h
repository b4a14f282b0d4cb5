#pragma once
// Looking at pictures the way a player would: colours at logical points and
// the dark blobs (pips) inside a region.
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>

#include <vector>

namespace probe {

// The pixel under a logical point of a picture, straight (not premultiplied) ARGB.
QColor at(const QPixmap &pm, QPointF logical);

// A picture drawn onto another at a logical offset, as the table composes bones.
QImage composed(const QPixmap &base, const QPixmap &overlay, QPoint at);

// Centres, in logical coordinates, of the 4-connected dark regions inside the
// logical rectangle region of an opaque image.
std::vector<QPointF> darkBlobs(const QImage &image, QRect region);

// How many distinct values lie in the list, counting values closer than tolerance as one.
int distinct(std::vector<qreal> values, qreal tolerance);

// Share of pixels with alpha below / above the given levels.
qreal shareBelowAlpha(const QPixmap &pm, int alpha);
qreal shareAboveAlpha(const QPixmap &pm, int alpha);

qreal meanGray(const QPixmap &pm);

// Pixels of a picture that differ clearly from their right or lower neighbour: its edges.
int edgePixels(const QPixmap &pm);
// Pixels of a picture drawn at twice the scale that differ clearly from the
// picture at scale 1 blown up, both pixel by pixel and smoothly: the detail
// the finer drawing adds. None for a small bitmap scaled up.
int finerPixels(const QPixmap &twice, const QPixmap &once);

}  // namespace probe
