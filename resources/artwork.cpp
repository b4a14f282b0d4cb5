/*
 * Serves the window's image lists and the named pictures, each drawn by a painter and passed
 * through kit::cached under a key built from what was asked. Image lists take their cell size and
 * picture count from info() and their drawing from draw(); the two switches must agree list by
 * list, since draw() only sees indexes that image() accepted against info()'s count. Every key
 * ends in the logical size and ratio from sizeKey(), so one picture at two sizes or scales gets
 * two keys.
 */
#include "resources/artwork.h"

#include "resources/bone_painter.h"
#include "resources/brand_painter.h"
#include "resources/decor_painter.h"
#include "resources/icon_painter.h"
#include "resources/paint_kit.h"

namespace resources {

namespace {

struct ListInfo {
    QSize cell;
    int count;
};

// An enum value outside the switch gives an empty size and a count of zero, so image() turns down
// every index of it.
ListInfo info(List list)
{
    switch (list) {
    case List::dots_v:
    case List::dots_h: return {{28, 28}, 7};
    case List::back_v: return {{34, 66}, 2};
    case List::back_h: return {{66, 34}, 2};
    case List::little_dots_v:
    case List::little_dots_h: return {{14, 14}, 10};
    case List::little_back_v: return {{17, 33}, 2};
    case List::little_back_h: return {{33, 17}, 1};
    }
    return {{}, 0};
}

// Pip cells: large 28 pixels with the classic three-by-three grid 8 apart,
// small 14 pixels with a grid 4 apart, so neighbouring pips never touch.
constexpr bones::PipShape largePips{28, 8.0, 3.0, false};
constexpr bones::PipShape smallPips{14, 4.0, 1.5, false};

// Takes the shape by value, so the shared constants stay upright and each caller gets a sideways
// copy.
bones::PipShape turned(bones::PipShape s)
{
    s.sideways = true;
    return s;
}

// The grooves sit midway between the two pip cells the table lays on the
// face: large cells at 3 and 35 leave the gap round 33, small ones at 2 and
// 18 round 17.
const bones::FaceShape largeUpright{{34, 66}, false, 33, 4, true};
// Large faces get a 4-pixel corner and a brass pin; small ones get a 2.5 corner and no pin, which
// also picks the narrower groove margin in bones::face.
const bones::FaceShape largeSideways{{66, 34}, true, 33, 4, true};
const bones::FaceShape smallUpright{{17, 33}, false, 17, 2.5, false};
const bones::FaceShape smallSideways{{33, 17}, true, 17, 2.5, false};

// Index 0 of every back list is the blank face; index 1 is the drop marker for large bones and the
// face-down bone for small upright ones. little_back_h has a count of one, so image() only ever
// asks for its face.
QPixmap draw(List list, int index, qreal dpr)
{
    switch (list) {
    case List::dots_v: return bones::pips(index, largePips, dpr);
    case List::dots_h: return bones::pips(index, turned(largePips), dpr);
    // Indexes 7 to 9 of the small lists pass a count that bones::pips lays out as no pips, giving
    // a blank cell.
    case List::little_dots_v: return bones::pips(index, smallPips, dpr);
    case List::little_dots_h: return bones::pips(index, turned(smallPips), dpr);
    case List::back_v:
        return index == 0 ? bones::face(largeUpright, dpr) : bones::dropMarker(largeUpright.size, false, dpr);
    case List::back_h:
        return index == 0 ? bones::face(largeSideways, dpr) : bones::dropMarker(largeSideways.size, true, dpr);
    case List::little_back_v: return index == 0 ? bones::face(smallUpright, dpr) : bones::faceDown(smallUpright, dpr);
    case List::little_back_h: return bones::face(smallSideways, dpr);
    }
    return {};
}

QString sizeKey(QSize size, qreal dpr)
{
    return QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(dpr);
}

decor::ButtonStyle style(Button which)
{
    switch (which) {
    case Button::start: return {QStringLiteral("Start Game"), QColor(0xC2, 0x84, 0x16)};
    case Button::draw: return {QStringLiteral("Draw"), QColor(0x2F, 0x6F, 0xA8)};
    case Button::pass: return {QStringLiteral("Pass"), QColor(0xB0, 0x41, 0x2E)};
    case Button::done: return {QStringLiteral("Done"), QColor(0x5C, 0x66, 0x70)};
    }
    return {};
}

}  // namespace

QSize cellSize(List list) { return info(list).cell; }

int count(List list) { return info(list).count; }

QPixmap image(List list, int index, qreal dpr)
{
    // The negated test also rejects a ratio that is NaN, since every comparison with NaN is false.
    if (index < 0 || index >= count(list) || !(dpr > 0))
        return {};
    // The cell size comes from the list, not the caller: dots_h picture 3 at ratio 2 is keyed
    // artwork/list/1/3/28x28@2.
    const QString key = QStringLiteral("artwork/list/%1/%2/").arg(int(list)).arg(index) + sizeKey(cellSize(list), dpr);
    return kit::cached(key, [=] { return draw(list, index, dpr); });
}

QPixmap tableCloth(QSize size, qreal dpr)
{
    return kit::cached("artwork/cloth/" + sizeKey(size, dpr), [=] { return decor::cloth(size, dpr); });
}

QPixmap lastPlacedFrame(QSize size, qreal dpr)
{
    return kit::cached("artwork/frame/" + sizeKey(size, dpr), [=] { return decor::frame(size, dpr); });
}

QPixmap turnMarker(QSize size, qreal dpr)
{
    return kit::cached("artwork/turn/" + sizeKey(size, dpr), [=] { return decor::arrow(size, dpr); });
}

QPixmap eyes(QSize size, qreal dpr)
{
    return kit::cached("artwork/eyes/" + sizeKey(size, dpr), [=] { return decor::eyes(size, dpr); });
}

QPixmap button(Button which, QSize size, bool pressed, qreal dpr)
{
    const decor::ButtonStyle s = style(which);
    // Only a Button outside style()'s switch has an empty label; it gives a null pixmap and no
    // cache entry.
    if (s.label.isEmpty())
        return {};
    const QString key = QStringLiteral("artwork/button/%1/%2/").arg(int(which)).arg(pressed) + sizeKey(size, dpr);
    return kit::cached(key, [=] { return decor::button(s, size, pressed, dpr); });
}

QPixmap winnerPanel(QSize size, qreal dpr)
{
    return kit::cached("artwork/panel/" + sizeKey(size, dpr), [=] { return decor::panel(size, dpr); });
}

QPixmap background(QSize size, qreal dpr)
{
    return kit::cached("artwork/background/" + sizeKey(size, dpr), [=] { return brand::backdrop(size, dpr); });
}

QPixmap logo(QSize size, qreal dpr)
{
    return kit::cached("artwork/logo/" + sizeKey(size, dpr), [=] { return brand::logo(size, dpr); });
}

QPixmap programIcon(QSize size, qreal dpr)
{
    return kit::cached("artwork/program/" + sizeKey(size, dpr), [=] { return brand::programIcon(size, dpr); });
}

QPixmap phraseBubble(int n, QSize size, qreal dpr)
{
    const QString key = QStringLiteral("artwork/bubble/%1/").arg(n) + sizeKey(size, dpr);
    return kit::cached(key, [=] { return icons::phraseBubble(n, size, dpr); });
}

QPixmap speaker(QSize size, qreal dpr)
{
    return kit::cached("artwork/speaker/" + sizeKey(size, dpr), [=] { return icons::speaker(size, dpr); });
}

QPixmap startArrow(QSize size, qreal dpr)
{
    return kit::cached("artwork/start/" + sizeKey(size, dpr), [=] { return icons::startArrow(size, dpr); });
}

}  // namespace resources
