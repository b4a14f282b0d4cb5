// A window larger than the table shows the whole table larger, every part in
// its place relative to the rest, and centred on the background picture.
#include "tests/table/harness.h"

#include <QLineEdit>
#include <QMap>
#include <QPainter>

#include <functional>

namespace {
using wire::msg::to_window::NextTurn;

struct Place {
    QRect rect;  // in its parent's coordinates
    bool hidden;
};

// Every named widget of the table, where it is and whether it shows.
QMap<QString, Place> places(Harness &h)
{
    QWidget *board = h.get("panel_board");
    QMap<QString, Place> out;
    for (QWidget *w : board->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;  // Qt's own insides of a widget
        out[name] = {w->geometry(), w->isHidden()};
    }
    return out;
}

bool near(double a, double b) { return std::abs(a - b) <= 1.0; }

// Each part of `zoomed` lies where `plain` has it, times factor.
void compareScaled(const QMap<QString, Place> &plain, const QMap<QString, Place> &zoomed, double factor)
{
    QCOMPARE(zoomed.keys(), plain.keys());
    for (auto at = plain.cbegin(); at != plain.cend(); ++at) {
        if (at->hidden && zoomed[at.key()].hidden)
            continue;  // not seen, and placed afresh when shown
        const QRect p = at->rect, z = zoomed[at.key()].rect;
        const QByteArray what = at.key().toUtf8() + ": " + QByteArray::number(z.x()) + "," + QByteArray::number(z.y())
                                + " " + QByteArray::number(z.width()) + "x" + QByteArray::number(z.height());
        QVERIFY2(near(z.x(), p.x() * factor) && near(z.y(), p.y() * factor), what);
        QVERIFY2(near(z.width(), p.width() * factor) && near(z.height(), p.height() * factor), what);
        QVERIFY2(zoomed[at.key()].hidden == at->hidden, what);
    }
}

// Whether a label's text shows whole in its place.
bool fits(const QLabel *l)
{
    return l->wordWrap() ? l->heightForWidth(l->width()) <= l->height() : l->sizeHint().width() <= l->width();
}

// Text that shows whole at the normal size shows whole when larger.
void compareText(Harness &plain, Harness &zoomed)
{
    for (QLabel *l : plain.get("panel_board")->findChildren<QLabel *>()) {
        if (l->objectName().isEmpty() || l->text().isEmpty() || !fits(l))
            continue;
        QVERIFY2(fits(zoomed.get<QLabel>(l->objectName())), qPrintable(l->objectName() + ": " + l->text()));
    }
}

// Seat 1's hand, the spinner and the turn, as a round starts.
void startRound(Harness &h)
{
    std::vector<wire::msg::Pair> deal;
    for (int s = 1; s <= 7; ++s)
        deal.push_back({s, boneOf(s - 1, s % 7)});
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), "100"})
           + wire::build(wire::msg::to_window::HandDealt{1, deal})
           + wire::build(wire::msg::to_window::Spinner{boneOf(1, 1)}) + wire::build(NextTurn{1, 7, 0, 14}));
}

// The share of a picture's own painting that is not transparent.
double coverage(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    return double(opaque) / (image.width() * image.height());
}
}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void largerWindowScalesTheTable_data();
    void largerWindowScalesTheTable();
    void widerWindowCentresTheTable();
};

void TestLayout::largerWindowScalesTheTable_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
}

// Two windows are told the same: one at its normal size, one larger. At each
// step of a turn every part of the larger one lies where the normal one has
// it, scaled; back at its normal size it matches to the pixel.
void TestLayout::largerWindowScalesTheTable()
{
    QFETCH(double, factor);
    Harness plain, zoomed;
    plain.w->show();
    zoomed.w->show();
    QWidget *frame = zoomed.get("panel_frame");
    QWidget *board = zoomed.get("panel_board");
    QCOMPARE(board->geometry(), frame->rect());  // at its normal size the table fills the window
    const QSize normal = zoomed.w->size();
    zoomed.w->resize((QSizeF(normal) * factor).toSize());
    QTRY_VERIFY_WITH_TIMEOUT(frame->width() == qRound(783 * factor), 5000);
    QVERIFY(near(board->width(), 783 * factor) && near(board->height(), 526 * factor));
    QVERIFY(std::abs(board->geometry().center().x() - frame->rect().center().x()) <= 1);
    QVERIFY(std::abs(board->geometry().center().y() - frame->rect().center().y()) <= 1);

    const std::vector<std::pair<const char *, std::function<void(Harness &)>>> steps = {
        {"logged in", [](Harness &h) { h.login(1, "Ann", "Bob"); }},
        {"a round starts", startRound},
        {"a bone is lifted, the places that take it glow", [](Harness &h) { h.mouse("bone_2", Qt::LeftButton); }},
        {"it is placed and the turn passes",
         [](Harness &h) {
             h.feed(wire::build(wire::msg::to_window::Placed{1, 6, 2, boneOf(1, 2), 2, 1, 0})
                    + wire::build(NextTurn{2, 7, 0, 14}));
         }},
        {"the other seat goes out",
         [](Harness &h) {
             h.feed(wire::build(wire::msg::to_window::RoundScored{
                 2, int(wire::RoundEnd::WentOut), 0, 12, 0, 12, {{1, boneOf(5, 6)}}}));
         }},
        {"the quick instructions open", [](Harness &h) { h.w->findChild<QAction *>("QuickInstructions1")->trigger(); }},
    };
    for (const auto &[what, step] : steps) {
        step(plain);
        step(zoomed);
        qInfo("%s", what);
        compareScaled(places(plain), places(zoomed), factor);
        compareText(plain, zoomed);
        if (QTest::currentTestFailed())
            return;
    }

    // Text grows with the table, set by the table or by the widget.
    QVERIFY(near(zoomed.get("mychat")->font().pointSizeF(), plain.get("mychat")->font().pointSizeF() * factor));
    QVERIFY(
        near(zoomed.get("label_status")->font().pointSizeF(), plain.get("label_status")->font().pointSizeF() * factor));
    // Pictures fill their larger place rather than its top-left corner.
    QVERIFY(near(coverage(zoomed.get("bone_1")) * 100, coverage(plain.get("bone_1")) * 100));

    zoomed.w->resize(normal);
    QTRY_COMPARE_WITH_TIMEOUT(board->size(), QSize(783, 526), 5000);
    const auto back = places(zoomed), before = places(plain);
    for (auto at = before.cbegin(); at != before.cend(); ++at)
        QVERIFY2(back[at.key()].rect == at->rect, qPrintable(at.key()));
    QCOMPARE(zoomed.get("mychat")->font(), plain.get("mychat")->font());
}

// A window wider than tall grows the table only as far as its height allows
// and fills both sides with the background picture.
void TestLayout::widerWindowCentresTheTable()
{
    Harness h;
    h.w->show();
    QWidget *frame = h.get("panel_frame");
    QWidget *board = h.get("panel_board");
    const QSize normal = h.w->size();
    h.w->resize(normal.width() * 2, normal.height());
    QTRY_COMPARE_WITH_TIMEOUT(frame->width(), 2 * 783, 5000);
    QCOMPARE(board->size(), QSize(783, 526));
    QVERIFY(std::abs(board->geometry().center().x() - frame->rect().center().x()) <= 1);
    QWidget *backdrop = h.get("image_back");
    QCOMPARE(backdrop->parentWidget(), frame);
    QCOMPARE(backdrop->geometry(), frame->rect());
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
