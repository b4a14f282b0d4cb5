/*
 * Tests the board layout: the fixed cell and end-bone positions from table::boardgeo, and how the
 * player window paints placed bones into the small cell pictures named image_bone<arm><pos>, the
 * large end-bone pictures place_<arm>, the spinner and the seats' bone strips. Tests feed Spinner
 * and Placed messages through a Harness and compare geometry and layer lists, where each layer
 * gives a picture list, an index in it and an offset. The last test rebuilds a board from one
 * TableSnapshot in a second harness and requires it to match the live board layer for layer and
 * pixel for pixel.
 */
#include "table/board_geometry.h"
#include "tests/table/harness.h"

using resources::List;

class TestBoard : public QObject {
    Q_OBJECT
private slots:
    void cellsAndEndBones_data();
    void cellsAndEndBones();
    void endBoneCoversItsCell();
    void paintingOrder_data();
    void paintingOrder();
    void firstBoneReplacesMarker();
    void fullArmHidesItsTarget();
    void spinnerAndStrips();
    void loadstatsMatchesLivePlay();
};

// Both ends of every segment of every arm.
void TestBoard::cellsAndEndBones_data()
{
    QTest::addColumn<int>("arm");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPoint>("end");
    // l, t is the small cell's top-left, h its orientation, and el, et the large end bone's
    // top-left from getplacetop, which may be negative, as -2 for arm 4 position 10. Rows take the
    // first and last position of each straight run: arm 1 is vertical at 1–4, horizontal at 5–14,
    // vertical at 15–16 and horizontal at 17–25, with cells 34 pixels apart, as (138 − 36) / 3
    // from position 1 to position 4.
    const struct {
        int arm, pos, l, t;
        bool h;
        int el, et;
    } rows[] = {
        {1, 1, 379, 138, false, 371, 106},  {1, 4, 379, 36, false, 371, 4},     {1, 5, 396, 36, true, 396, 27},
        {1, 14, 702, 36, true, 702, 27},    {1, 15, 718, 54, false, 710, 54},   {1, 16, 718, 88, false, 710, 88},
        {1, 17, 683, 104, true, 651, 96},   {1, 25, 411, 104, true, 379, 96},   {2, 1, 405, 172, true, 405, 163},
        {2, 10, 711, 172, true, 711, 163},  {2, 11, 727, 190, false, 719, 190}, {2, 14, 727, 292, false, 719, 292},
        {2, 15, 692, 308, true, 660, 300},  {2, 22, 454, 308, true, 422, 300},  {2, 23, 454, 274, false, 446, 242},
        {2, 25, 454, 206, false, 446, 174}, {3, 1, 379, 190, false, 371, 190},  {3, 4, 379, 292, false, 371, 292},
        {3, 5, 345, 308, true, 312, 302},   {3, 14, 39, 308, true, 6, 302},     {3, 15, 39, 274, false, 30, 242},
        {3, 16, 39, 240, false, 30, 208},   {3, 17, 57, 240, true, 57, 232},    {3, 25, 329, 240, true, 329, 232},
        {4, 1, 337, 172, true, 304, 163},   {4, 10, 31, 172, true, -2, 163},    {4, 11, 31, 138, false, 22, 105},
        {4, 14, 31, 36, false, 22, 3},      {4, 15, 49, 36, true, 49, 26},      {4, 22, 287, 36, true, 287, 26},
        {4, 23, 303, 54, false, 295, 54},   {4, 25, 303, 122, false, 295, 122},
    };
    // Row names read like "arm1 pos14".
    for (const auto &r : rows)
        QTest::addRow("arm%d pos%d", r.arm, r.pos) << r.arm << r.pos << QPoint(r.l, r.t) << r.h << QPoint(r.el, r.et);
}

void TestBoard::cellsAndEndBones()
{
    QFETCH(int, arm);
    QFETCH(int, pos);
    QFETCH(QPoint, cell);
    QFETCH(bool, horizontal);
    QFETCH(QPoint, end);
    Harness h;
    // Names join arm and position with no separator, so arm 3 position 25 is image_bone325.
    table::Picture *p = h.pic(QString("image_bone%1%2").arg(arm).arg(pos));
    QCOMPARE(p->pos(), cell);
    // Orientation is read from shape: wider than tall means horizontal.
    QCOMPARE(p->width() > p->height(), horizontal);
    QCOMPARE(table::boardgeo::getplacetop(arm, pos), end);
}

// The large end bone lies over the small one at its position and reaches
// one small bone further out; a slip in any table row breaks this.
void TestBoard::endBoneCoversItsCell()
{
    // All 100 cells of the four 25-position arms are checked against the boardgeo functions alone,
    // with no window involved.
    for (int arm = 1; arm <= 4; ++arm)
        for (int pos = 1; pos <= 25; ++pos) {
            const bool h = table::boardgeo::horizontal(arm, pos);
            const QRect small(table::boardgeo::cell(arm, pos), h ? table::boardgeo::kSmallH : table::boardgeo::kSmallV);
            const QRect large(table::boardgeo::getplacetop(arm, pos),
                              h ? table::boardgeo::kLargeH : table::boardgeo::kLargeV);
            QVERIFY2(large.contains(small), qPrintable(QString("arm %1 pos %2").arg(arm).arg(pos)));
            // Only the previous cell is compared, which covers every pair of neighbours along one
            // arm.
            if (pos > 1) {  // neighbours along the arm never overlap
                const bool hp = table::boardgeo::horizontal(arm, pos - 1);
                const QRect before(table::boardgeo::cell(arm, pos - 1),
                                   hp ? table::boardgeo::kSmallH : table::boardgeo::kSmallV);
                QVERIFY2(!before.intersects(small), qPrintable(QString("arm %1 pos %2").arg(arm).arg(pos)));
            }
        }
}

// Bone 1-4 (number 11) with each orientation in each kind of segment: which
// value the first (top or left) half shows.
void TestBoard::paintingOrder_data()
{
    QTest::addColumn<int>("arm");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("orient");
    QTest::addColumn<int>("firstHalf");
    // orient is the value sent in Placed and first the value expected in the top or left half; the
    // same orient can put either value first, as arm 1 position 1 shows 1 first with orient 1
    // while horizontal position 5 needs orient 0.
    const struct {
        int arm, pos, orient, first;
    } rows[] = {
        {1, 1, 1, 1},  {1, 1, 0, 4},  {1, 5, 0, 1},  {1, 5, 1, 4},  {1, 15, 0, 1}, {1, 17, 1, 1}, {3, 2, 1, 1},
        {3, 6, 0, 1},  {3, 16, 1, 4}, {3, 20, 0, 4}, {2, 1, 1, 1},  {2, 1, 0, 4},  {2, 12, 1, 1}, {2, 15, 0, 1},
        {2, 24, 1, 4}, {4, 3, 1, 1},  {4, 11, 0, 4}, {4, 16, 0, 1}, {4, 23, 0, 1},
    };
    for (const auto &r : rows)
        QTest::addRow("arm%d pos%d o%d", r.arm, r.pos, r.orient) << r.arm << r.pos << r.orient << r.first;
}

void TestBoard::paintingOrder()
{
    QFETCH(int, arm);
    QFETCH(int, pos);
    QFETCH(int, orient);
    QFETCH(int, firstHalf);
    Harness h;
    h.login(1);
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)}));
    // Seat 2 places 1–4 at the row's cell; the small cell and the arm's end bone must both show
    // it.
    h.feed(wire::build(wire::msg::to_window::Placed{2, 6, 1, boneOf(1, 4), arm, pos, orient}));
    // The other half is whichever of 1 and 4 the row did not put first.
    const int second = firstHalf == 1 ? 4 : 1;
    const bool horiz = table::boardgeo::horizontal(arm, pos);
    const List smallDots = horiz ? List::little_dots_h : List::little_dots_v;
    const QPoint smallSecond = horiz ? QPoint(18, 2) : QPoint(2, 18);
    // Small bone: back at the origin, first half at (2, 2), second half 16 pixels further along
    // the bone's length.
    const std::vector<table::Picture::Layer> small = {
        {horiz ? List::little_back_h : List::little_back_v, 0, {0, 0}},
        {smallDots, firstHalf, {2, 2}},
        {smallDots, second, smallSecond},
    };
    QCOMPARE(h.pic(QString("image_bone%1%2").arg(arm).arg(pos))->layers(), small);
    const List bigDots = horiz ? List::dots_h : List::dots_v;
    // Large end bone: the same order at (3, 3), the second half 32 pixels further, on a 66 by 34
    // face.
    const std::vector<table::Picture::Layer> large = {
        {horiz ? List::back_h : List::back_v, 0, {0, 0}},
        {bigDots, firstHalf, {3, 3}},
        {bigDots, second, horiz ? QPoint(35, 3) : QPoint(3, 35)},
    };
    table::Picture *place = h.pic(QString("place_%1").arg(arm));
    QCOMPARE(place->layers(), large);
    QCOMPARE(place->size(), horiz ? QSize(66, 34) : QSize(34, 66));
}

void TestBoard::firstBoneReplacesMarker()
{
    Harness h;
    h.login(1);
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(6, 6)}));
    // Right after the spinner, every arm's target shows the marker alone.
    for (int arm = 1; arm <= 4; ++arm) {
        table::Picture *p = h.pic(QString("place_%1").arg(arm));
        QVERIFY(!p->isHidden());
        QCOMPARE(p->layers().size(), std::size_t(1));
        QCOMPARE(p->layers()[0].index, 1);  // the "Place Bone Here" marker
    }
    // The four markers sit above, right of, below and left of the spinner.
    QCOMPARE(h.pic("place_1")->geometry(), QRect(371, 97, 34, 66));
    QCOMPARE(h.pic("place_2")->geometry(), QRect(413, 162, 66, 34));
    QCOMPARE(h.pic("place_3")->geometry(), QRect(371, 197, 34, 66));
    QCOMPARE(h.pic("place_4")->geometry(), QRect(296, 162, 66, 34));

    h.feed(wire::build(wire::msg::to_window::Placed{2, 6, 3, boneOf(6, 2), 2, 1, 0}));
    // The first bone on arm 2 replaces the marker, moving place_2 from (413, 162) to (405, 163),
    // the end-bone corner the table gives for arm 2 position 1.
    QCOMPARE(h.pic("place_2")->geometry(), QRect(405, 163, 66, 34));
    QCOMPARE(h.pic("place_2")->layers()[0].index, 0);  // a blank face under pips
    // The newest-bone frame is 2 pixels wider on each side than the end bone: (403, 161, 70, 38)
    // around (405, 163, 66, 34).
    QCOMPARE(h.pic("image_lastplaced")->geometry(), QRect(403, 161, 70, 38));
    QVERIFY(h.shown("image_lastplaced"));
    QCOMPARE(h.sounds, QStringList{"placebone"});
    // Seat 2's strip shows six bones at 17 pixels each after placing.
    QCOMPARE(h.pic("image_doms2")->width(), 17 * 6);
}

void TestBoard::fullArmHidesItsTarget()
{
    Harness h;
    h.login(1);
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(0, 0)}));
    // Seat 1 fills positions 24 and 25 of arm 3; only the last position hides that arm's target.
    h.feed(wire::build(wire::msg::to_window::Placed{1, 6, 1, boneOf(0, 1), 3, 24, 1}));
    QVERIFY(h.shown("place_3"));
    h.feed(wire::build(wire::msg::to_window::Placed{1, 5, 2, boneOf(1, 2), 3, 25, 1}));
    QVERIFY(!h.shown("place_3"));
    for (int arm : {1, 2, 4})
        QVERIFY(h.shown(QString("place_%1").arg(arm)));
    // The next round's spinner brings the target back.
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(2, 2)}));
    QVERIFY(h.shown("place_3"));
    // The new round also clears the cells, so the last cell of arm 3 is blank again.
    QVERIFY(h.pic("image_bone325")->isBlank());
}

void TestBoard::spinnerAndStrips()
{
    Harness h;
    h.login(1);
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(3, 3)}));
    // The spinner is painted small and horizontal, with 3 in both halves.
    const std::vector<table::Picture::Layer> spinner = {
        {List::little_back_h, 0, {0, 0}}, {List::little_dots_h, 3, {2, 2}}, {List::little_dots_h, 3, {18, 2}}};
    QCOMPARE(h.pic("image_spinner")->layers(), spinner);
    // Seat 1's strip starts seven bones of 17 pixels wide and 33 tall.
    QCOMPARE(h.pic("image_doms1")->geometry(), QRect(199, 457, 17 * 7, 33));
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 0, false, 14}));
    // After this NextTurn seat 1's strip holds no bones: zero width and no layers.
    QCOMPARE(h.pic("image_doms1")->width(), 0);
    QVERIFY(h.pic("image_doms1")->layers().empty());
    h.feed(wire::build(wire::msg::to_window::DrawSeen{2, 3, 13}));
    const auto &doms = h.pic("image_doms2")->layers();
    QCOMPARE(doms.size(), std::size_t(3));
    // Strip bones are 17 pixels apart, so the third sits at x 34.
    QCOMPARE(doms[2], (table::Picture::Layer{List::little_back_v, 1, {34, 0}}));
}

// A late joiner's board, rebuilt at once, looks exactly like the board the
// live players saw grow bone by bone (the newest-bone frame aside).
void TestBoard::loadstatsMatchesLivePlay()
{
    const int spinner = boneOf(5, 5);
    // Each bone matches the open value before it on its arm, as 5–2, 2–2, 2–0, 0–3, 3–6 up arm 1
    // from the 5–5 spinner.
    const std::vector<wire::msg::BoardCell> cells = {
        {1, 1, boneOf(5, 2), 0}, {1, 2, boneOf(2, 2), 1}, {1, 3, boneOf(2, 0), 0}, {1, 4, boneOf(0, 3), 1},
        {1, 5, boneOf(3, 6), 0}, {2, 1, boneOf(5, 1), 1}, {3, 1, boneOf(5, 4), 1}, {4, 1, boneOf(5, 6), 0},
        {4, 2, boneOf(6, 6), 1}, {4, 3, boneOf(6, 4), 0},
    };
    Harness live, late;
    live.login(1);
    late.login(3);
    live.w->show();
    late.w->show();
    live.feed(wire::build(wire::msg::to_window::Spinner{spinner}));
    // The live window gets one Placed per cell, in list order.
    for (const auto &c : cells)
        live.feed(wire::build(wire::msg::to_window::Placed{2, 5, 1, c.bone, c.arm, c.pos, c.orient}));
    // The late window gets the whole board in one TableSnapshot, with scores 12 and 30 and 9
    // bones, checked at the end.
    late.feed(wire::build(wire::msg::to_window::TableSnapshot{3, spinner, 12, 30, 9, cells}));
    // A snapshot never shows the newest-bone frame, so hiding it in the live window lets the
    // whole-panel images compare equal.
    live.pic("image_lastplaced")->hide();
    QVERIFY(!late.shown("image_lastplaced"));

    for (int arm = 1; arm <= 4; ++arm) {
        for (int pos = 1; pos <= 25; ++pos) {
            const QString name = QString("image_bone%1%2").arg(arm).arg(pos);
            QCOMPARE(late.pic(name)->layers(), live.pic(name)->layers());
        }
        const QString place = QString("place_%1").arg(arm);
        QCOMPARE(late.pic(place)->geometry(), live.pic(place)->geometry());
        QCOMPARE(late.pic(place)->layers(), live.pic(place)->layers());
    }
    QCOMPARE(late.pic("image_spinner")->layers(), live.pic("image_spinner")->layers());
    // A pixel-for-pixel check of the whole panel catches any difference the layer checks miss.
    QCOMPARE(late.get("panel_main")->grab().toImage(), live.get("panel_main")->grab().toImage());
    QCOMPARE(late.text("label_bones"), QString("BONES: 9"));
    QCOMPARE(late.text("label_score1"), QString("12"));
    QCOMPARE(late.text("label_score2"), QString("30"));
}

QTEST_MAIN(TestBoard)
#include "test_board.moc"
