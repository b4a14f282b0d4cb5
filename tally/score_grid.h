#pragma once
// The hidden score grid: nine columns of decimal text, row 0 the player's own
// totals, one row per tallied opponent. Kept as text, as it is stored.
#include <QString>
#include <QStringView>

#include <array>
#include <stdexcept>
#include <vector>

namespace tally {

// Text that is not a score grid.
struct DamagedText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScoreGrid {
public:
    static constexpr int kColumns = 9;
    // The largest count a cell may hold: nine digits.
    static constexpr int kMaxCount = 999'999'999;

    // One row of empty cells.
    ScoreGrid();

    int colCount() const { return kColumns; }
    int rowCount() const { return int(rows_.size()); }
    // Rows added are empty; rows cut off are gone. Never below one row.
    void setRowCount(int rows);
    const QString &cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // Removes one row, the rest keep their order; row 0 always stays.
    void moverow(int row);

    // The stored form: the column count, the row count, then every cell
    // column by column, each on a line ended by CR LF.
    QString toText() const;
    // Reads the stored form; anything else is DamagedText.
    static ScoreGrid fromText(QStringView text);

private:
    std::vector<std::array<QString, kColumns>> rows_;
};

}  // namespace tally
