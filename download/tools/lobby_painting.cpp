/*
 * Paints the lobby window's picture into an 800 by 678 RGB32 image. Its pixel ratio of 2 lets
 * every painter work on a 400 by 339 logical canvas. paintLobbyHall paints the layers back to
 * front, so the call order decides what covers what: wall, floor, lamp light, two back tables,
 * lamp, plaque, the front felt table and its game, then a darkening vignette. bone() builds each
 * domino from the game's own artwork, and lay() places it over a shadow at a given scale and
 * angle.
 */
#include "download/tools/lobby_painting.h"

#include "resources/artwork.h"
#include "resources/paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace download::tools {

namespace {

using resources::List;
namespace colour = resources::kit::colour;

constexpr QSize kPictureSize{400, 339};
// Painted at twice the window's scale, so the picture stays sharp on fine displays.
constexpr qreal kPictureScale = 2.0;
// Bones are drawn at twice the picture's scale and scaled down, so they stay crisp.
constexpr qreal kBoneScale = 2 * kPictureScale;
// This is where wall gives way to floor: the wall fills y 0..215 and the floor the remaining 124
// logical units.
constexpr int kWallBottom = 215;
// This is the centre of the brass rail, which spans y 147..154. The short lower panels hang
// between it and kWallBottom.
constexpr int kRail = 150;
// Floor lines radiate from this point, which lies above kWallBottom and so is hidden behind the
// wall.
constexpr QPointF kVanishingPoint{200, 120};
const QRectF kPlaque{20, 56, 244, 62};  // under the window's notice
// This is the lower end of the lamp's cord. The shade hangs from it, and the main glow in
// paintLight is centred 30 below it.
const QPointF kLamp{322, 34};

const QColor kWalnut{0x2A, 0x17, 0x0C};
const QColor kAmberWood{0x74, 0x44, 0x1E};
const QColor kDarkWood{0x3A, 0x20, 0x0F};
const QColor kFloorNear{0x24, 0x14, 0x0A};
const QColor kFloorFar{0x52, 0x30, 0x16};
const QColor kLampGlow{0xFF, 0xC8, 0x6A};
const QColor kShadow{0, 0, 0, 110};

// The rail and the plaque's rim both use these stops, so they read as the same metal.
QGradientStops polishedBrass() { return {{0, colour::goldLight}, {0.5, colour::gold}, {1, colour::goldDark}}; }

// A bone of the game's own artwork: a blank face with two pip pictures.
QPixmap bone(int first, int second, bool upright)
{
    // Upright bones use the vertical artwork and others the horizontal. The second pip picture
    // starts 32 units further along the bone's length, at (3,35) or (35,3).
    const List face = upright ? List::back_v : List::back_h;
    const List dots = upright ? List::dots_v : List::dots_h;
    QPixmap out = resources::image(face, 0, kBoneScale);
    QPainter p(&out);
    p.drawPixmap(QPoint(3, 3), resources::image(dots, first, kBoneScale));
    p.drawPixmap(upright ? QPoint(3, 35) : QPoint(35, 3), resources::image(dots, second, kBoneScale));
    return out;
}

// Draws a picture centred on centre, scaled and turned, over a soft shadow.
void lay(QPainter &p, const QPixmap &picture, QPointF centre, qreal scale, qreal degrees = 0)
{
    // deviceIndependentSize divides out the pixmap's pixel ratio, so a bone painted at kBoneScale
    // lands at its logical size times scale. Centring the box on the origin makes rotate() turn
    // the picture about its middle.
    const QSizeF size = picture.deviceIndependentSize() * scale;
    const QRectF box(QPointF(-size.width() / 2, -size.height() / 2), size);
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    // The shadow is offset down and right in the turned frame and grows with scale. It is drawn
    // first, so the picture covers all of it but that edge.
    p.drawRoundedRect(box.translated(2.5 * scale, 3 * scale), 4 * scale, 4 * scale);
    p.drawPixmap(box, picture, picture.rect());
    p.restore();
}

void paintWall(QPainter &p)
{
    QLinearGradient wood(0, 0, 0, kWallBottom);
    wood.setStops({{0, kWalnut}, {1, kAmberWood}});
    p.fillRect(QRectF(0, 0, kPictureSize.width(), kWallBottom), wood);
    // Tall panels above the rail, short raised ones below it.
    for (int x = 0; x < kPictureSize.width(); x += 50) {
        // Every 50 units a dark seam and a faint light line mark a panel edge, giving eight bays
        // across the 400-wide wall.
        p.fillRect(QRectF(x, 0, 2, kWallBottom), QColor(0, 0, 0, 70));
        p.fillRect(QRectF(x + 2, 0, 1, kWallBottom), QColor(255, 220, 160, 30));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1.5));
        p.setBrush(QColor(0, 0, 0, 25));
        // Each lower panel is inset 8 into its 50-wide bay and runs from 12 below the rail to 10
        // above the wall's foot: 215 - 150 - 22 = 43 high.
        p.drawRoundedRect(QRectF(x + 8, kRail + 12, 34, kWallBottom - kRail - 22), 3, 3);
    }
    QLinearGradient rail(0, kRail - 3, 0, kRail + 4);
    rail.setStops(polishedBrass());
    p.fillRect(QRectF(0, kRail - 3, kPictureSize.width(), 7), rail);
}

void paintLight(QPainter &p)
{
    p.save();
    // Screen mode only lightens, so the glows brighten the wall and floor without darkening
    // anything. save/restore keeps the mode from reaching later layers.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (const auto &[centre, radius, strength] :
         {std::tuple{kLamp + QPointF(0, 30), 190.0, 150}, std::tuple{QPointF(110, 90), 150.0, 70}}) {
        // Each tuple is centre, radius and alpha: the main glow has radius 190 and alpha 150, and
        // a weaker fill at (110,90) has radius 150 and alpha 70.
        QRadialGradient glow(centre, radius);
        QColor warm = kLampGlow;
        warm.setAlpha(strength);
        glow.setStops({{0, warm}, {1, Qt::transparent}});
        // The gradient fills the whole canvas. It is transparent beyond its radius, so only the
        // area near its centre changes.
        p.fillRect(QRectF(QPointF(0, 0), kPictureSize), glow);
    }
    p.restore();
}

void paintLamp(QPainter &p)
{
    p.setPen(QPen(colour::goldDark, 1.5));
    p.drawLine(QPointF(kLamp.x(), 0), kLamp);
    // The shade is a trapezoid 16 wide at the top, 52 at the bottom and 18 tall.
    QPainterPath shade;
    shade.moveTo(kLamp + QPointF(-8, 0));
    shade.lineTo(kLamp + QPointF(8, 0));
    shade.lineTo(kLamp + QPointF(26, 18));
    shade.lineTo(kLamp + QPointF(-26, 18));
    shade.closeSubpath();
    QLinearGradient brass(kLamp + QPointF(-26, 0), kLamp + QPointF(26, 0));
    brass.setStops({{0, colour::goldDark}, {0.4, colour::goldLight}, {1, colour::goldDark}});
    p.setPen(Qt::NoPen);
    p.setBrush(brass);
    p.drawPath(shade);
    QRadialGradient bulb(kLamp + QPointF(0, 20), 14);
    bulb.setStops({{0, Qt::white}, {0.4, kLampGlow}, {1, Qt::transparent}});
    p.setBrush(bulb);
    // The ellipse is 14 by 10 against the gradient's radius of 14, so the bulb is flattened and
    // its glow fades out before the sides.
    p.drawEllipse(kLamp + QPointF(0, 20), 14, 10);
}

void paintPlaque(QPainter &p)
{
    p.setPen(QPen(colour::goldDark, 1.5));
    // Two wires hang from the top edge to the plaque, each 30 in from one of its sides.
    for (qreal x : {kPlaque.left() + 30, kPlaque.right() - 30})
        p.drawLine(QPointF(x, 0), QPointF(x, kPlaque.top()));
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    p.drawRoundedRect(kPlaque.translated(4, 5), 6, 6);
    QLinearGradient rim(kPlaque.topLeft(), kPlaque.bottomRight());
    rim.setStops(polishedBrass());
    p.setBrush(rim);
    p.drawRoundedRect(kPlaque, 6, 6);
    QLinearGradient ivory(kPlaque.topLeft(), kPlaque.bottomLeft());
    ivory.setStops({{0, colour::ivoryLight}, {1, colour::ivoryShade}});
    p.setBrush(ivory);
    // The ivory face is inset 5 on every side, leaving a 5-wide brass frame around it. It is left
    // blank.
    p.drawRoundedRect(kPlaque.adjusted(5, 5, -5, -5), 4, 4);
}

void paintFloor(QPainter &p)
{
    const QRectF floor(0, kWallBottom, kPictureSize.width(), kPictureSize.height() - kWallBottom);
    QLinearGradient depth(floor.topLeft(), floor.bottomLeft());
    depth.setStops({{0, kFloorFar}, {1, kFloorNear}});
    p.fillRect(floor, depth);
    p.setPen(QPen(QColor(0, 0, 0, 80), 1));
    // x runs from -400 to 800 in steps of 45, so lines that leave through the side edges still
    // cover the whole floor.
    for (int x = -400; x <= 800; x += 45) {
        // t is how far from the vanishing point to the bottom edge the wall ends: (215 - 120) /
        // (339 - 120), about 0.434. Each line starts at that fraction, at y = 215.
        const qreal t = (kWallBottom - kVanishingPoint.y()) / (kPictureSize.height() - kVanishingPoint.y());
        const QPointF bottom(x, kPictureSize.height());
        p.drawLine(kVanishingPoint + (bottom - kVanishingPoint) * t, bottom);
    }
}

// A small round table at the back with two chairs and a game under way.
void paintBackTable(QPainter &p, QPointF top)
{
    // Chair backs: carved walnut catching the lamp on their rims.
    QLinearGradient chair(0, top.y() - 30, 0, top.y() + 32);
    chair.setStops({{0, kAmberWood}, {0.3, kDarkWood}, {1, kWalnut}});
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x48, 120), 1));
    p.setBrush(chair);
    for (int side : {-1, 1}) {
        // The two chairs stand 62 to the left and right of the table's centre.
        const qreal x = top.x() + side * 62;
        p.drawRoundedRect(QRectF(x - 10, top.y() - 30, 20, 44), 9, 6);
        p.drawRect(QRectF(x - 8, top.y() + 14, 3, 24));
        p.drawRect(QRectF(x + 5, top.y() + 14, 3, 24));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkWood);
    p.drawRect(QRectF(top.x() - 5, top.y(), 10, 40));
    p.drawEllipse(QPointF(top.x(), top.y() + 40), 22, 5);
    p.setBrush(colour::goldDark);
    // The brass ellipse lies 2 lower and is larger than the felt drawn over it, so a gold rim
    // shows around the felt.
    p.drawEllipse(top + QPointF(0, 2), 52, 13);
    QRadialGradient felt(top, 50);
    felt.setStops({{0, colour::feltCentre}, {1, colour::feltEdge}});
    p.setBrush(felt);
    p.drawEllipse(top, 48, 10);
    const QPixmap small = resources::image(List::little_back_h, 0, kBoneScale);
    for (int i = -1; i <= 1; ++i)
        lay(p, small, top + QPointF(i * 17, -1), 0.5);
}

void paintFeltTable(QPainter &p)
{
    // The trapezoid reaches x -60 to 460 at the bottom, past both edges of the 400-wide canvas, so
    // its sides leave the picture.
    const QPolygonF felt{{40, 240}, {360, 240}, {460, 339}, {-60, 339}};
    QRadialGradient light(QPointF(200, 300), 260);
    light.setStops({{0, colour::feltCentre}, {0.6, colour::felt}, {1, colour::feltEdge}});
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(felt);
    QLinearGradient rim(0, 232, 0, 242);
    rim.setStops({{0, colour::goldLight}, {0.3, colour::gold}, {1, kDarkWood}});
    p.setBrush(rim);
    // The rim band covers y 232..242. Drawn after the felt, it hides the felt's top edge at 240.
    p.drawPolygon(QPolygonF{{34, 232}, {366, 232}, {372, 242}, {28, 242}});
}

// The line of play around the spinner, a boneyard and a player's hand.
void paintGame(QPainter &p)
{
    constexpr qreal kPlayScale = 0.42;
    const QPointF spinner(200, 270);
    lay(p, bone(6, 6, true), spinner, kPlayScale);
    // Each pair lists first the pip that faces the spinner. Left bones are drawn with the pair
    // reversed, so that pip still ends up on the spinner's side.
    const std::pair<int, int> right[] = {{6, 3}, {3, 1}}, left[] = {{6, 4}, {4, 4}};
    for (int i = 0; i < 2; ++i) {
        // The first flat bone's centre is 21 from the spinner's, and the next is 28.5 further out.
        lay(p, bone(right[i].first, right[i].second, false), spinner + QPointF(21 + i * 28.5, 0), kPlayScale);
        lay(p, bone(left[i].second, left[i].first, false), spinner - QPointF(21 + i * 28.5, 0), kPlayScale);
    }
    // This bone sits 29 above the spinner at 0.9 of the play scale, with its six at the lower end,
    // touching the spinner.
    lay(p, bone(5, 6, true), spinner - QPointF(0, 29), kPlayScale * 0.9);

    const QPixmap back = resources::image(List::little_back_v, 1, kBoneScale);
    const QPointF yard(70, 300);
    for (int i = 0; i < 5; ++i)
        lay(p, back, yard + QPointF(i * 13 - (i % 2) * 3, (i % 3) * 6), 0.95, -12 + i * 7);

    const std::pair<int, int> hand[] = {{2, 5}, {0, 3}, {1, 6}, {5, 5}};
    for (int i = 0; i < 4; ++i)
        lay(p, bone(hand[i].first, hand[i].second, true), QPointF(282 + i * 26, 318 - (i % 2) * 4), 0.62, -9 + i * 6);
}

void paintVignette(QPainter &p)
{
    QRadialGradient dusk(QPointF(200, 180), 300);
    // The gradient is clear out to 165 units from (200,180), 55% of its 300 radius, then darkens
    // to alpha 150 at the edge.
    dusk.setStops({{0.55, Qt::transparent}, {1, QColor(0, 0, 0, 150)}});
    p.fillRect(QRectF(QPointF(0, 0), kPictureSize), dusk);
}

}  // namespace

QImage paintLobbyHall()
{
    // RGB32 has no alpha. paintWall and paintFloor together cover every pixel before anything
    // translucent is drawn.
    QImage picture(kPictureSize * kPictureScale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(kPictureScale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintWall(p);
    paintFloor(p);
    // The light comes after wall and floor but before the tables, so only the room behind them is
    // brightened.
    paintLight(p);
    paintBackTable(p, {82, 192});
    paintBackTable(p, {318, 196});
    paintLamp(p);
    paintPlaque(p);
    paintFeltTable(p);
    paintGame(p);
    paintVignette(p);
    return picture;
}

}  // namespace download::tools
