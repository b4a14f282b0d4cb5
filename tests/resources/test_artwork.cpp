/*
 * Checks every picture the program draws by reading its pixels through probe: the image lists'
 * cell sizes, counts, index ranges and scales; pip pictures composed on their blank faces at the
 * table's offsets and counted and located as dark blobs; and faces, markers, the frame, cloth,
 * turn marker, buttons and phrase bubbles at chosen points. Each picture is made through a Maker
 * taking a logical size and a device pixel ratio, so the shared rows from addEveryPicture feed
 * both the determinism test and the detail-at-ratio-2 test. The pixmap cache is cleared before
 * each test, so earlier drawings cannot answer for later requests.
 */
#include "resources/artwork.h"
#include "shell/button_icons.h"
#include "tests/resources/image_probe.h"

#include <QIcon>
#include <QPixmapCache>
#include <QTest>

#include <functional>

using resources::Button;
using resources::List;

using Maker = std::function<QPixmap(QSize, qreal)>;
// Lets Maker be stored as a column of test data.
Q_DECLARE_METATYPE(Maker)

namespace {

// Where the table lays the two pip pictures on a blank face.
struct Composition {
    // The blank face the pips are laid on.
    List face;
    // Logical offsets of the two pip cells on that face.
    QPoint first, second;
};

// For dots_v the 28-pixel cells sit at (3,3) and (3,35) on a 34x66 back: the first ends at 31,
// leaving a 4-pixel gap, and the second ends at 63, 3 pixels from the edge; any other list gets a
// default Composition.
Composition compositionFor(List pips)
{
    switch (pips) {
    case List::dots_v: return {List::back_v, {3, 3}, {3, 35}};
    case List::dots_h: return {List::back_h, {3, 3}, {35, 3}};
    case List::little_dots_v: return {List::little_back_v, {2, 2}, {2, 18}};
    case List::little_dots_h: return {List::little_back_h, {2, 2}, {18, 2}};
    default: return {};
    }
}

bool isIvory(const QColor &c)
{
    // Ivory here is opaque and light, with red at least as strong as blue.
    return c.alpha() == 255 && c.red() > 200 && c.green() > 190 && c.blue() > 150 && c.red() >= c.blue();
}

// A button's icon as the button asks for it.
Maker fromIcon(const QIcon &icon)
{
    // The icon is captured by value, so the Maker stays usable after the caller's QIcon is gone.
    return [icon](QSize size, qreal dpr) { return icon.pixmap(size, dpr); };
}

// The pictures painted to a size asked for, at the sizes they are shown at;
// each comes back null for an empty size or a ratio that is not positive.
void addPainted()
{
    QTest::newRow("cloth") << Maker(resources::tableCloth) << QSize(783, 440);
    QTest::newRow("frame sideways") << Maker(resources::lastPlacedFrame) << QSize(70, 38);
    QTest::newRow("frame upright") << Maker(resources::lastPlacedFrame) << QSize(38, 70);
    QTest::newRow("turn marker") << Maker(resources::turnMarker) << QSize(16, 13);
    QTest::newRow("eyes") << Maker(resources::eyes) << QSize(36, 10);
    QTest::newRow("winner panel") << Maker(resources::winnerPanel) << QSize(441, 41);
    QTest::newRow("background") << Maker(resources::background) << QSize(781, 525);
    QTest::newRow("about logo") << Maker(resources::logo) << QSize(252, 75);
    QTest::newRow("board logo") << Maker(resources::logo) << QSize(155, 20);
    // Each of the four buttons in both states; done is shown at 95x20, the others at 65x28.
    for (Button b : {Button::start, Button::draw, Button::pass, Button::done})
        for (bool pressed : {false, true})
            QTest::addRow("button %d pressed %d", int(b), pressed)
                << Maker([=](QSize s, qreal d) { return resources::button(b, s, pressed, d); })
                << (b == Button::done ? QSize(95, 20) : QSize(65, 28));
    for (int n = 1; n <= 9; ++n)
        QTest::addRow("bubble %d", n) << Maker([n](QSize s, qreal d) { return resources::phraseBubble(n, s, d); })
                                      << QSize(21, 15);
    QTest::newRow("speaker") << Maker(resources::speaker) << QSize(21, 15);
    QTest::newRow("start arrow") << Maker(resources::startArrow) << QSize(16, 16);
    QTest::newRow("program icon") << Maker(resources::programIcon) << QSize(48, 48);
}

// Every picture the program draws: the image lists, the painted pictures
// and the buttons' and windows' icons as they ask for them.
void addEveryPicture()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QSize>("size");
    // All eight image lists, each index as its own row.
    for (List list : {List::dots_v, List::dots_h, List::back_v, List::back_h, List::little_dots_v, List::little_dots_h,
                      List::little_back_v, List::little_back_h})
        for (int i = 0; i < resources::count(list); ++i) {
            const bool pips = list == List::dots_v || list == List::dots_h || list == List::little_dots_v
                              || list == List::little_dots_h;
            // Pip index 0 shows no pips and indexes above 6 are unused, so they are skipped.
            if (pips && (i == 0 || i > 6))
                continue;  // blank pip cells: nothing drawn, nothing to compare
            QTest::addRow("list %d index %d", int(list), i)
                << Maker([=](QSize, qreal d) { return resources::image(list, i, d); }) << resources::cellSize(list);
        }
    addPainted();
    for (int n = 1; n <= 9; ++n)
        QTest::addRow("phrase icon %d", n) << fromIcon(shell::buttonicons::phrase(n)) << QSize(21, 15);
    QTest::newRow("sounds icon") << fromIcon(shell::buttonicons::sounds()) << QSize(21, 15);
    QTest::newRow("start icon") << fromIcon(shell::buttonicons::start()) << QSize(16, 16);
    QTest::newRow("window icon") << fromIcon(shell::buttonicons::program()) << QSize(32, 32);
}

// For example "back_v @2".
QString rowName(const char *what, qreal dpr) { return QStringLiteral("%1 @%2").arg(what).arg(dpr); }

}  // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    // Clearing the cache before each test makes every picture be drawn rather than reused from an
    // earlier test.
    void init() { QPixmapCache::clear(); }

    void lists_sizesAndIndexes_data();
    void lists_sizesAndIndexes();
    void pips_countAndLayout_data();
    void pips_countAndLayout();
    void pips_sidewaysAreQuarterTurned_data();
    void pips_sidewaysAreQuarterTurned();
    void pips_unusedSmallPicturesAreBlank();
    void blankFaces_ivoryRoundedGrooved_data();
    void blankFaces_ivoryRoundedGrooved();
    void markersAndBackLetClothShowOrHideFace_data();
    void markersAndBackLetClothShowOrHideFace();
    void decor_sizesAndBadRequests_data();
    void decor_sizesAndBadRequests();
    void everyPicture_isDeterministic_data();
    void everyPicture_isDeterministic();
    void frame_showsOnlyTheRim();
    void cloth_opaqueFeltWithVignetteAndGrain();
    void turnMarker_pointsRight();
    void buttons_distinctAndPressedLooksSunk_data();
    void buttons_distinctAndPressedLooksSunk();
    void everyPicture_twiceTheDetailAtRatio2_data();
    void everyPicture_twiceTheDetailAtRatio2();
    void detailProbe_seesNoneInAScaledBitmap();
    void phraseBubbles_ivoryWithTheirOwnNumber();
};

void TestArtwork::lists_sizesAndIndexes_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("count");
    QTest::newRow("dots_v") << List::dots_v << QSize(28, 28) << 7;
    QTest::newRow("dots_h") << List::dots_h << QSize(28, 28) << 7;
    QTest::newRow("back_v") << List::back_v << QSize(34, 66) << 2;
    QTest::newRow("back_h") << List::back_h << QSize(66, 34) << 2;
    QTest::newRow("little_dots_v") << List::little_dots_v << QSize(14, 14) << 10;
    QTest::newRow("little_dots_h") << List::little_dots_h << QSize(14, 14) << 10;
    QTest::newRow("little_back_v") << List::little_back_v << QSize(17, 33) << 2;
    // little_back_h holds a single picture, one fewer than the other face lists.
    QTest::newRow("little_back_h") << List::little_back_h << QSize(33, 17) << 1;
}

void TestArtwork::lists_sizesAndIndexes()
{
    QFETCH(List, list);
    QFETCH(QSize, cell);
    QFETCH(int, count);
    QCOMPARE(resources::cellSize(list), cell);
    QCOMPARE(resources::count(list), count);
    // Ratio 2 after 1: a cached picture of one scale must not answer for another.
    for (qreal dpr : {1.0, 2.0, 1.5}) {
        for (int i = 0; i < count; ++i) {
            const QPixmap pm = resources::image(list, i, dpr);
            QVERIFY2(!pm.isNull(), qPrintable(QStringLiteral("index %1 @%2").arg(i).arg(dpr)));
            QCOMPARE(pm.devicePixelRatio(), dpr);
            // The pixel size is the cell size times the ratio, rounded: a 17x33 cell at 1.5 gives
            // 26x50 pixels, since 25.5 rounds to 26.
            QCOMPARE(pm.size(), QSize(qRound(cell.width() * dpr), qRound(cell.height() * dpr)));
        }
        // Indexes just outside 0 to count-1 give a null picture at every ratio.
        QVERIFY(resources::image(list, -1, dpr).isNull());
        QVERIFY(resources::image(list, count, dpr).isNull());
    }
    // A ratio of zero or below gives a null picture.
    QVERIFY(resources::image(list, 0, 0).isNull());
    QVERIFY(resources::image(list, 0, -1).isNull());
}

void TestArtwork::pips_countAndLayout_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<int>("pips");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Columns and rows of the classic layouts; a bone on its side shows six as two rows of three.
    const int cols[7] = {0, 1, 2, 3, 2, 3, 2};
    const int rows[7] = {0, 1, 2, 3, 2, 3, 3};
    const std::pair<List, const char *> lists[] = {{List::dots_v, "dots_v"},
                                                   {List::dots_h, "dots_h"},
                                                   {List::little_dots_v, "little_dots_v"},
                                                   {List::little_dots_h, "little_dots_h"}};
    for (auto [list, name] : lists) {
        // A sideways list swaps columns and rows, so sideways six is 3 columns of 2 rows.
        const bool sideways = list == List::dots_h || list == List::little_dots_h;
        for (qreal dpr : {1.0, 2.0})
            for (int n = 0; n <= 6; ++n)
                QTest::addRow("%s %d @%g", name, n, dpr)
                    << list << n << dpr << (sideways ? rows[n] : cols[n]) << (sideways ? cols[n] : rows[n]);
    }
}

void TestArtwork::pips_countAndLayout()
{
    QFETCH(List, list);
    QFETCH(int, pips);
    QFETCH(qreal, dpr);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const Composition c = compositionFor(list);
    const QPixmap face = resources::image(c.face, 0, dpr);
    const QPixmap dots = resources::image(list, pips, dpr);
    // Pip cells are square, so the width is the side: 28 for the large lists, 14 for the small
    // ones.
    const int side = resources::cellSize(list).width();
    // Both halves of the composed bone, each region being the pip cell less
    // its outermost pixel, where the rounded rim of a small face passes.
    for (QPoint at : {c.first, c.second}) {
        // For dots_v's first cell (3,3,28,28) the region is (4,4,26,26).
        const QRect region = QRect(at, QSize(side, side)).adjusted(1, 1, -1, -1);
        const auto blobs = probe::darkBlobs(probe::composed(face, dots, at), region);
        QCOMPARE(int(blobs.size()), pips);
        std::vector<qreal> xs, ys;
        QPointF mean;
        for (QPointF b : blobs) {
            xs.push_back(b.x());
            ys.push_back(b.y());
            mean += b;
        }
        // Blob centres within one logical pixel of each other count as the same column or row.
        QCOMPARE(probe::distinct(xs, 1.0), columns);
        QCOMPARE(probe::distinct(ys, 1.0), rows);
        if (pips > 0) {
            // Every classic layout is centred on its half.
            const QPointF centre = QPointF(at) + QPointF(side, side) / 2.0;
            const QPointF off = mean / pips - centre;
            QVERIFY2(qAbs(off.x()) < 0.6 && qAbs(off.y()) < 0.6, "pips not centred in their half");
        }
    }
}

void TestArtwork::pips_sidewaysAreQuarterTurned_data()
{
    QTest::addColumn<List>("upright");
    QTest::addColumn<List>("sideways");
    QTest::addColumn<int>("pips");
    for (int n = 1; n <= 6; ++n) {
        QTest::addRow("large %d", n) << List::dots_v << List::dots_h << n;
        QTest::addRow("small %d", n) << List::little_dots_v << List::little_dots_h << n;
    }
}

void TestArtwork::pips_sidewaysAreQuarterTurned()
{
    QFETCH(List, upright);
    QFETCH(List, sideways);
    QFETCH(int, pips);
    const int side = resources::cellSize(upright).width();
    const QRect cell(0, 0, side, side);
    // darkBlobs expects an opaque image, so the pips are composed on a plain ivory fill twice the
    // cell size at ratio 2.
    const QPixmap ivory = [&] {
        QPixmap pm(cell.size() * 2);
        pm.setDevicePixelRatio(2);
        pm.fill(QColor(0xF4, 0xEC, 0xD4));
        return pm;
    }();
    const auto v = probe::darkBlobs(probe::composed(ivory, resources::image(upright, pips, 2), {}), cell);
    const auto h = probe::darkBlobs(probe::composed(ivory, resources::image(sideways, pips, 2), {}), cell);
    QCOMPARE(h.size(), v.size());
    // Each upright pip turned a quarter round the cell's centre lands on a sideways pip.
    const QPointF mid(side / 2.0, side / 2.0);
    for (QPointF p : v) {
        const QPointF d = p - mid;
        // A quarter turn maps the offset (dx, dy) to (-dy, dx): a pip at mid + (3, -5) should land
        // on a sideways pip at mid + (5, 3).
        const QPointF turned = mid + QPointF(-d.y(), d.x());
        const bool found = std::any_of(h.begin(), h.end(),
                                       [&](QPointF q) { return (q - turned).manhattanLength() < 1.0; });
        QVERIFY2(found, qPrintable(QStringLiteral("no sideways pip near (%1, %2)").arg(turned.x()).arg(turned.y())));
    }
}

void TestArtwork::pips_unusedSmallPicturesAreBlank()
{
    for (List list : {List::little_dots_v, List::little_dots_h})
        for (int i = 7; i <= 9; ++i)
            QCOMPARE(probe::shareBelowAlpha(resources::image(list, i, 2), 1), 1.0);
}

void TestArtwork::blankFaces_ivoryRoundedGrooved_data()
{
    QTest::addColumn<List>("face");
    QTest::addColumn<List>("pips");
    QTest::addColumn<qreal>("dpr");
    for (qreal dpr : {1.0, 2.0}) {
        QTest::newRow(qPrintable(rowName("back_v", dpr))) << List::back_v << List::dots_v << dpr;
        QTest::newRow(qPrintable(rowName("back_h", dpr))) << List::back_h << List::dots_h << dpr;
        QTest::newRow(qPrintable(rowName("little_back_v", dpr))) << List::little_back_v << List::little_dots_v << dpr;
        QTest::newRow(qPrintable(rowName("little_back_h", dpr))) << List::little_back_h << List::little_dots_h << dpr;
    }
}

void TestArtwork::blankFaces_ivoryRoundedGrooved()
{
    QFETCH(List, face);
    QFETCH(List, pips);
    QFETCH(qreal, dpr);
    const QPixmap pm = resources::image(face, 0, dpr);
    const QSize size = resources::cellSize(face);
    const Composition c = compositionFor(pips);
    // Half a pip cell, to aim at the centre of each cell.
    const qreal half = resources::cellSize(pips).width() / 2.0;

    // Opaque ivory where each half's pips go.
    for (QPoint at : {c.first, c.second}) {
        // The centre of each pip cell on the blank face must be opaque ivory.
        const QColor mid = probe::at(pm, QPointF(at) + QPointF(half, half));
        QVERIFY2(isIvory(mid), qPrintable(mid.name(QColor::HexArgb)));
    }
    // Rounded: the very corners let the table through.
    for (QPointF corner : {QPointF(0, 0), QPointF(size.width() - 0.1, 0), QPointF(0, size.height() - 0.1),
                           QPointF(size.width() - 0.1, size.height() - 0.1)})
        QVERIFY(probe::at(pm, corner).alpha() < 40);
    // A dark groove in the gap between the two pip cells, off the middle (where a pin may sit).
    const bool horizontal = size.width() > size.height();
    // Halfway between the end of the first cell and the start of the second, less half a pixel:
    // for back_v (35 + 3 + 28) / 2 - 0.5 = 32.5, in the 31 to 35 gap.
    const qreal gap = ((horizontal ? c.second.x() : c.second.y()) + (horizontal ? c.first.x() : c.first.y()) + 2 * half)
                          / 2.0
                      - 0.5;
    // 30 % across the face, away from its middle: 10.2 on a 34-wide upright face.
    const qreal across = (horizontal ? size.height() : size.width()) * 0.3;
    const QColor groove = probe::at(pm, horizontal ? QPointF(gap, across) : QPointF(across, gap));
    // The groove must be opaque and dark by the same grey limit darkBlobs uses.
    QVERIFY2(qGray(groove.rgb()) < 110 && groove.alpha() == 255, qPrintable(groove.name(QColor::HexArgb)));
}

void TestArtwork::markersAndBackLetClothShowOrHideFace_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<bool>("seeThrough");
    QTest::newRow("upright marker") << List::back_v << true;
    QTest::newRow("sideways marker") << List::back_h << true;
    QTest::newRow("face-down bone") << List::little_back_v << false;
}

void TestArtwork::markersAndBackLetClothShowOrHideFace()
{
    QFETCH(List, list);
    QFETCH(bool, seeThrough);
    for (qreal dpr : {1.0, 2.0}) {
        // Index 1 holds the marker or back, index 0 the blank face it is compared with.
        const QPixmap pm = resources::image(list, 1, dpr);
        const QPixmap blank = resources::image(list, 0, dpr);
        if (seeThrough) {
            // The drop target is an outline with words: mostly cloth, clearly drawn.
            QVERIFY(probe::shareBelowAlpha(pm, 128) > 0.4);
            QVERIFY(probe::shareAboveAlpha(pm, 200) > 0.05);
        } else {
            // A bone's back hides its face and must not be mistaken for it.
            QCOMPARE(probe::at(pm, QPointF(8.5, 5)).alpha(), 255);
            QVERIFY(!isIvory(probe::at(pm, QPointF(8.5, 5))));
            // On average the back is at least 60 grey levels darker than the blank face.
            QVERIFY(probe::meanGray(pm) < probe::meanGray(blank) - 60);
        }
    }
}

void TestArtwork::decor_sizesAndBadRequests_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QSize>("size");
    // The same rows as addPainted, so every painted picture is also checked for bad requests.
    addPainted();
}

void TestArtwork::decor_sizesAndBadRequests()
{
    QFETCH(Maker, make);
    QFETCH(QSize, size);
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap pm = make(size, dpr);
        QVERIFY(!pm.isNull());
        QCOMPARE(pm.devicePixelRatio(), dpr);
        // The pixel size is the logical size times the ratio, and the device-independent size
        // gives back the logical size asked for.
        QCOMPARE(pm.size(), size * dpr);
        QCOMPARE(pm.deviceIndependentSize(), QSizeF(size));
    }
    // An empty size, a negative width or a zero ratio each give a null picture.
    QVERIFY(make(QSize(0, 0), 1).isNull());
    QVERIFY(make(QSize(-5, 10), 1).isNull());
    QVERIFY(make(size, 0).isNull());
}

void TestArtwork::everyPicture_isDeterministic_data() { addEveryPicture(); }

void TestArtwork::everyPicture_isDeterministic()
{
    QFETCH(Maker, make);
    QFETCH(QSize, size);
    for (qreal dpr : {1.0, 2.0}) {
        const QImage first = make(size, dpr).toImage();
        QVERIFY(!first.isNull());
        QPixmapCache::clear();  // the second picture is drawn afresh, not remembered
        const QImage second = make(size, dpr).toImage();
        QCOMPARE(second, first);
    }
}

void TestArtwork::frame_showsOnlyTheRim()
{
    for (qreal dpr : {1.0, 2.0}) {
        // A frame for a sideways bone, 70x38 logical.
        const QPixmap pm = resources::lastPlacedFrame({70, 38}, dpr);
        // The bone lies from 2 pixels in; its rounded corners must show gold, not cloth.
        for (QPointF p : {QPointF(1, 19), QPointF(35, 1), QPointF(2.5, 2.5), QPointF(67.5, 35.5)}) {
            const QColor c = probe::at(pm, p);
            QCOMPARE(c.alpha(), 255);
            // Gold here has red at least 60 above blue and green above blue.
            QVERIFY2(c.red() > c.blue() + 60 && c.green() > c.blue(), qPrintable(c.name()));
        }
        // The middle, where the bone lies, is fully transparent.
        QCOMPARE(probe::at(pm, {35, 19}).alpha(), 0);
    }
}

void TestArtwork::cloth_opaqueFeltWithVignetteAndGrain()
{
    const QSize size(400, 300);
    // At ratio 2 the image is 800x600 device pixels.
    const QPixmap pm = resources::tableCloth(size, 2);
    // No pixel below alpha 255: the cloth is fully opaque.
    QCOMPARE(probe::shareBelowAlpha(pm, 255), 0.0);
    const QColor centre = probe::at(pm, {200, 135});
    const QColor corner = probe::at(pm, {1, 1});
    for (const QColor &c : {centre, corner})
        QVERIFY2(c.green() > c.red() && c.green() > c.blue(), qPrintable(c.name()));
    // The vignette: the centre is more than 20 green levels brighter than the corner.
    QVERIFY(centre.green() > corner.green() + 20);
    // Neighbouring pixels differ: the felt has a grain, not a flat fill.
    const QImage img = pm.toImage();
    int changes = 0;
    // Reads device pixels directly: row 270 is logical row 135, and 199 neighbouring pairs from x
    // 400 to 599 are compared, over 100 of which must differ.
    for (int x = 1; x < 200; ++x)
        changes += img.pixel(400 + x, 270) != img.pixel(400 + x - 1, 270);
    QVERIFY(changes > 100);
}

void TestArtwork::turnMarker_pointsRight()
{
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap pm = resources::turnMarker({16, 13}, dpr);
        // Opaque at the tip and tail on the middle row, transparent in the corners beside them: an
        // arrow pointing right.
        QVERIFY(probe::at(pm, {14.5, 6.5}).alpha() > 200);  // the tip
        QVERIFY(probe::at(pm, {1.5, 6.5}).alpha() > 200);   // the tail
        QCOMPARE(probe::at(pm, {14.5, 0.5}).alpha(), 0);
        QCOMPARE(probe::at(pm, {1.5, 0.5}).alpha(), 0);
        QCOMPARE(probe::at(pm, {14.5, 12.5}).alpha(), 0);
    }
}

void TestArtwork::buttons_distinctAndPressedLooksSunk_data()
{
    QTest::addColumn<Button>("which");
    QTest::addColumn<QSize>("size");
    QTest::newRow("start") << Button::start << QSize(120, 28);
    QTest::newRow("draw") << Button::draw << QSize(65, 28);
    QTest::newRow("pass") << Button::pass << QSize(65, 28);
    QTest::newRow("done") << Button::done << QSize(70, 20);
}

void TestArtwork::buttons_distinctAndPressedLooksSunk()
{
    QFETCH(Button, which);
    QFETCH(QSize, size);
    const QPixmap up = resources::button(which, size, false, 2);
    const QPixmap down = resources::button(which, size, true, 2);
    // The pressed button is on average more than 10 grey levels darker.
    QVERIFY(probe::meanGray(down) < probe::meanGray(up) - 10);
    // Opaque at the top middle, near-transparent in the rounded corner.
    QCOMPARE(probe::at(up, {size.width() / 2.0, 3}).alpha(), 255);
    QVERIFY(probe::at(up, {0, 0}).alpha() < 40);  // rounded
    // No two buttons look alike at the same size.
    for (Button other : {Button::start, Button::draw, Button::pass, Button::done})
        if (other != which)
            QVERIFY(resources::button(other, size, false, 2).toImage() != up.toImage());
}

void TestArtwork::everyPicture_twiceTheDetailAtRatio2_data() { addEveryPicture(); }

void TestArtwork::everyPicture_twiceTheDetailAtRatio2()
{
    QFETCH(Maker, make);
    QFETCH(QSize, size);
    const QPixmap once = make(size, 1);
    const QPixmap twice = make(size, 2);
    QCOMPARE(once.devicePixelRatio(), 1.0);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(once.size(), size);
    QCOMPARE(twice.size(), size * 2);
    const int edges = probe::edgePixels(once);
    // Without edges the ratio check below would pass trivially.
    QVERIFY(edges > 0);
    // Drawn afresh at the finer scale, the edges come out sharper than the
    // coarse picture blown up: at least one finer pixel for every fourth edge.
    const int finer = probe::finerPixels(twice, once);
    // For example 200 edges need at least 50 finer pixels.
    QVERIFY2(finer * 4 >= edges, qPrintable(QStringLiteral("%1 finer pixels, %2 edges").arg(finer).arg(edges)));
}

void TestArtwork::detailProbe_seesNoneInAScaledBitmap()
{
    // The measure above must be able to fail: a 1x picture blown up adds nothing.
    const QPixmap once = resources::phraseBubble(5, {21, 15}, 1);
    for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        // A fast blow-up matches finerPixels' blocky comparison and a smooth one its smooth
        // comparison, so no pixel differs from both and the count is 0.
        QPixmap blownUp = once.scaled(once.size() * 2, Qt::IgnoreAspectRatio, mode);
        // The ratio is set to match a ratio-2 picture, though finerPixels compares only sizes and
        // pixels.
        blownUp.setDevicePixelRatio(2);
        QCOMPARE(probe::finerPixels(blownUp, once), 0);
    }
    // The bubble drawn at ratio 2 must add detail that the blow-ups do not.
    QVERIFY(probe::finerPixels(resources::phraseBubble(5, {21, 15}, 2), once) > 0);
}

void TestArtwork::phraseBubbles_ivoryWithTheirOwnNumber()
{
    const QSize size(21, 15);
    std::vector<QImage> seen;
    for (int n = 1; n <= 9; ++n) {
        const QPixmap pm = resources::phraseBubble(n, size, 1);
        // An ivory bubble round a dark digit, legible at 100 %.
        QVERIFY2(isIvory(probe::at(pm, {3, 3})), qPrintable(probe::at(pm, {3, 3}).name()));
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        int ink = 0;
        // At ratio 1 device and logical pixels match; opaque pixels with grey below 120 in x 6 to
        // 14, y 2 to 9 are counted as the digit's ink, and there must be at least 6.
        for (int y = 2; y < 10; ++y)
            for (int x = 6; x < 15; ++x)
                ink += qAlpha(img.pixel(x, y)) == 255 && qGray(img.pixel(x, y)) < 120;
        QVERIFY2(ink >= 6, qPrintable(QStringLiteral("bubble %1: %2 dark pixels").arg(n).arg(ink)));
        // Each bubble must differ from all earlier ones, so no two numbers share a picture.
        for (const QImage &other : seen)
            QVERIFY(other != img);
        seen.push_back(img);
    }
}

// QTEST_MAIN makes a GUI application, which QPixmap and QPainter require.
QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
