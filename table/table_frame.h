#pragma once
#include <QWidget>

namespace table {

// The window's central widget: the table in the middle of the background
// picture. A window larger than the table shows the table larger, by the
// one factor that fits it whole, so every part keeps its place relative to
// the rest; the background fills what is left.
class TableFrame : public QWidget {
    Q_OBJECT
public:
    // tableSize: the table at its normal size, also the frame's least size.
    TableFrame(QSize tableSize, QWidget *parent);
    // The table, `panel_board`: its widgets are placed in table coordinates.
    QWidget *table() const { return table_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize tableSize_;
    QWidget *table_;
};

}  // namespace table
