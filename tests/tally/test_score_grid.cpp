/*
 * Checks ScoreGrid, the table of names and counts behind the tally. It covers how moverow removes
 * a row by shifting later rows up, and the text form that toText writes and fromText reads back.
 * It also checks that fromText throws DamagedText on malformed text, and that TallyBook stops a
 * count at ScoreGrid::kMaxCount. The helpers gridOf and column build and read grids whose cells
 * encode their own row number, so a row that has moved shows in its figures.
 */
#include "tally/score_grid.h"
#include "tally/tally_book.h"

#include <QTest>

using namespace tally;

namespace {

// A grid whose column 0 holds the given names, row 0 first, other cells a
// number made of row and column so that moved rows show.
ScoreGrid gridOf(const QStringList &names)
{
    ScoreGrid grid;
    // The row count is set before any setCell, and the inner loop fills every column the grid
    // reports; for {"0", "Ann"}, row 1 column 3 holds "13".
    grid.setRowCount(int(names.size()));
    for (int r = 0; r < names.size(); ++r) {
        grid.setCell(0, r, names[r]);
        for (int c = 1; c < grid.colCount(); ++c)
            grid.setCell(c, r, QString::number(r * 10 + c));
    }
    return grid;
}

QStringList column(const ScoreGrid &grid, int c)
{
    QStringList cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        cells << grid.cell(c, r);
    return cells;
}

}  // namespace

class TestScoreGrid : public QObject {
    Q_OBJECT
private slots:
    void moverow_data();
    void moverow();
    void storedForm();
    void storedFormRoundTrips();
    void damagedText_data();
    void damagedText();
    void countsStopAtTheStoredLimit();
};

void TestScoreGrid::moverow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    // Each case removes one row from a grid named by names and lists column 0 afterwards; rows
    // after the removed one close up in order.
    QTest::newRow("middle row") << QStringList{"0", "Ann", "Bob", "Cy"} << 2 << QStringList{"0", "Ann", "Cy"};
    QTest::newRow("first opponent") << QStringList{"0", "Ann", "Bob", "Cy"} << 1 << QStringList{"0", "Bob", "Cy"};
    QTest::newRow("last row") << QStringList{"0", "Ann", "Bob"} << 2 << QStringList{"0", "Ann"};
    QTest::newRow("only opponent") << QStringList{"0", "Ann"} << 1 << QStringList{"0"};
    QTest::newRow("own row alone stays") << QStringList{"0"} << 0 << QStringList{"0"};
    // With two rows nothing moves up: the last row goes whatever was asked.
    QTest::newRow("two rows drop the last") << QStringList{"0", "Ann"} << 0 << QStringList{"0"};
}

void TestScoreGrid::moverow()
{
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(QStringList, after);
    ScoreGrid grid = gridOf(names);
    grid.moverow(row);
    // Names are unique in every case, so indexOf finds each survivor's original row, and column 8
    // must still hold that row's figure; Cy from row 3 keeps "38".
    QCOMPARE(column(grid, 0), after);
    // Every remaining row carries its own figures along.
    for (int r = 0; r < grid.rowCount(); ++r)
        QCOMPARE(grid.cell(8, r), QString::number(names.indexOf(after[r]) * 10 + 8));
}

void TestScoreGrid::storedForm()
{
    ScoreGrid grid = gridOf({"0", "Ann"});
    // The stored form is the column count, the row count, then every cell column by column with
    // row 0 first, each ended by CRLF: 9 columns, 2 rows, then column 1 gives "1" then "11".
    QCOMPARE(grid.toText(), QString("9\r\n2\r\n0\r\nAnn\r\n1\r\n11\r\n2\r\n12\r\n3\r\n13\r\n4\r\n14\r\n"
                                    "5\r\n15\r\n6\r\n16\r\n7\r\n17\r\n8\r\n18\r\n"));
}

void TestScoreGrid::storedFormRoundTrips()
{
    // Cells with surrounding spaces, a non-ASCII letter, and a lone CR or LF inside must come back
    // unchanged through the CRLF-framed text.
    const ScoreGrid grid = gridOf({"0", "Ann", "  spaced  ", "Zoë", "cr\ronly", "lf\nonly", "+plus+"});
    const ScoreGrid back = ScoreGrid::fromText(grid.toText());
    QCOMPARE(back.rowCount(), grid.rowCount());
    for (int c = 0; c < grid.colCount(); ++c)
        QCOMPARE(column(back, c), column(grid, c));
}

void TestScoreGrid::damagedText_data()
{
    QTest::addColumn<QString>("text");
    // ok is a one-row grid's text, "9\r\n1\r\n" then nine cells; index 0 holds the column count
    // and index 3 the row count, which the cases below overwrite.
    const QString ok = gridOf({"0"}).toText();
    QTest::newRow("empty") << QString();
    QTest::newRow("no line end at the end") << ok.chopped(2);
    QTest::newRow("line feeds only") << QString(ok).replace("\r\n", "\n");
    QTest::newRow("counts only") << "9\r\n1\r\n";
    QTest::newRow("other column count") << QString(ok).replace(0, 1, "8");
    QTest::newRow("row count not a number") << QString(ok).replace(3, 1, "x");
    QTest::newRow("zero rows") << "9\r\n0\r\n";
    QTest::newRow("negative rows") << QString(ok).replace(3, 1, "-1");
    // A row count of 2 asks for 18 cells where only 9 follow.
    QTest::newRow("more rows than cells") << QString(ok).replace(3, 1, "2");
    QTest::newRow("a cell too many") << ok + "0\r\n";
    QTest::newRow("a count that is a word") << gridOf({"0", "Ann"}).toText().replace("\r\n11\r\n", "\r\neleven\r\n");
    QTest::newRow("a count too long") << gridOf({"0", "Ann"}).toText().replace("\r\n11\r\n", "\r\n1234567890\r\n");
    QTest::newRow("huge row count") << "9\r\n999999999\r\n";
}

void TestScoreGrid::damagedText()
{
    QFETCH(QString, text);
    // Every case must throw DamagedText rather than return a grid.
    QVERIFY_THROWS_EXCEPTION(DamagedText, ScoreGrid::fromText(text));
}

void TestScoreGrid::countsStopAtTheStoredLimit()
{
    ScoreGrid grid;
    // The own row starts one short of the cap, so the first game reaches kMaxCount and the second
    // must leave it there instead of going past.
    grid.setCell(kMyGames, 0, QString::number(ScoreGrid::kMaxCount - 1));
    TallyBook book(grid);
    book.recordGame({}, "Ann");
    QCOMPARE(book.own(kMyGames), QString::number(ScoreGrid::kMaxCount));
    book.recordGame({}, "Ann");
    QCOMPARE(book.own(kMyGames), QString::number(ScoreGrid::kMaxCount));
    // ...and the grid still reads back.
    QCOMPARE(ScoreGrid::fromText(book.grid().toText()).cell(kMyGames, 0), QString::number(ScoreGrid::kMaxCount));
}

QTEST_GUILESS_MAIN(TestScoreGrid)
#include "test_score_grid.moc"
