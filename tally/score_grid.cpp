/*
 * Keeps the grid as rows of nine QString cells and converts it to and from its stored text. toText
 * writes the two counts and then every cell column by column. fromText splits on CR LF, checks
 * both counts and that every cell outside column 0 is digits, and refills a fresh grid in the same
 * column-major order. The grid never holds fewer than one row.
 */
#include "tally/score_grid.h"

#include <QStringList>

namespace tally {
namespace {

constexpr QStringView kLineEnd = u"\r\n";
// Lines before the cells: the column count and the row count.
constexpr int kCountLines = 2;
// The digits of ScoreGrid::kMaxCount.
constexpr qsizetype kMaxDigits = 9;

// Empty text passes, so empty cells are accepted; nine digits at most keep toInt within an int.
bool isCount(QStringView text)
{
    if (text.size() > kMaxDigits)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

DamagedText notInteger(QStringView text)
{
    return DamagedText("'" + text.toString().toStdString() + "' is not a valid integer value");
}

// Unlike a cell, a count line may not be empty: '' and '-1' are both refused.
int countFrom(QStringView line)
{
    if (line.isEmpty() || !isCount(line))
        throw notInteger(line);
    return line.toInt();
}

}  // namespace

ScoreGrid::ScoreGrid() : rows_(1) {}

// Zero or a negative request still leaves one row.
void ScoreGrid::setRowCount(int rows) { rows_.resize(std::max(rows, 1)); }

const QString &ScoreGrid::cell(int column, int row) const { return rows_.at(row).at(column); }

void ScoreGrid::setCell(int column, int row, const QString &text) { rows_.at(row).at(column) = text; }

// With more than two rows, each row after `row` is copied one place up and the shrink drops the
// duplicate last row; e.g. four rows, row 1: rows 2 and 3 move to 1 and 2, leaving three.
void ScoreGrid::moverow(int row)
{
    if (row < 0)
        return;
    const int rows = rowCount();
    if (rows > 2 && row < rows - 1) {
        for (int r = row; r < rows - 1; ++r)
            rows_[r] = rows_[r + 1];
    }
    if (rows > 1)
        setRowCount(rows - 1);
}

QString ScoreGrid::toText() const
{
    QString text;
    auto line = [&text](const QString &value) {
        text += value;
        text += kLineEnd;
    };
    line(QString::number(colCount()));
    line(QString::number(rowCount()));
    for (int c = 0; c < colCount(); ++c)
        for (const auto &row : rows_)
            line(row[c]);
    return text;
}

ScoreGrid ScoreGrid::fromText(QStringView text)
{
    if (!text.endsWith(kLineEnd))
        throw DamagedText("The tally does not end with a whole line");
    // Only the final CR LF is chopped, so empty cells survive as empty lines between separators.
    const QList<QStringView> lines = text.chopped(kLineEnd.size()).split(kLineEnd);
    if (lines.size() < kCountLines)
        throw DamagedText("The tally has no column and row counts");
    if (countFrom(lines[0]) != kColumns)
        throw DamagedText("The tally does not have " + std::to_string(kColumns) + " columns");
    const int rows = countFrom(lines[1]);
    // E.g. two rows need 2 + 2 * 9 = 20 lines; the product is taken in qsizetype.
    if (rows < 1 || lines.size() - kCountLines != qsizetype(rows) * kColumns)
        throw DamagedText("The tally's row count does not match its cells");
    ScoreGrid grid;
    grid.setRowCount(rows);
    auto cell = lines.cbegin() + kCountLines;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < rows; ++r, ++cell) {
            // Names sit in column 0; every other cell is a count or empty.
            if (c > 0 && !isCount(*cell))
                throw notInteger(*cell);
            grid.setCell(c, r, cell->toString());
        }
    }
    return grid;
}

}  // namespace tally
