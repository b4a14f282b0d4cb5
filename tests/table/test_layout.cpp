// A window made larger than the table keeps the table whole in its middle.
#include "tests/table/harness.h"

#include <QMap>

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void largerWindowCentresTheTable_data();
    void largerWindowCentresTheTable();
};

void TestLayout::largerWindowCentresTheTable_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
}

void TestLayout::largerWindowCentresTheTable()
{
    QFETCH(double, factor);
    Harness h;
    h.w->show();
    QWidget *frame = h.get("panel_frame");
    QWidget *board = h.get("panel_board");
    QCOMPARE(board->geometry(), frame->rect());  // at its normal size the table fills the window
    QMap<QString, QRect> places;
    for (QWidget *w : board->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            places[w->objectName()] = w->geometry();
    const QSize normal = h.w->size();
    h.w->resize((QSizeF(normal) * factor).toSize());
    QTRY_COMPARE_WITH_TIMEOUT(frame->size(), h.w->centralWidget()->size(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(frame->width() > board->width() * (factor - 0.1), 5000);
    QCOMPARE(board->size(), QSize(783, 526));
    QVERIFY(std::abs(board->geometry().center().x() - frame->rect().center().x()) <= 1);
    QVERIFY(std::abs(board->geometry().center().y() - frame->rect().center().y()) <= 1);
    for (auto at = places.cbegin(); at != places.cend(); ++at)
        QCOMPARE(board->findChild<QWidget *>(at.key())->geometry(), at.value());
    // The background picture reaches every edge.
    QWidget *backdrop = nullptr;
    for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != board)
            backdrop = w;
    QVERIFY(backdrop);
    QCOMPARE(backdrop->geometry(), frame->rect());
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
