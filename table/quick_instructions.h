#pragma once
#include <QFrame>

namespace table {

// The quick instructions (`panel_help`): how to place a bone, in two painted
// examples made from the table's own pieces, laid over the middle of the
// board until its button is pressed.
class QuickInstructions : public QFrame {
    Q_OBJECT
public:
    // Hidden until asked for; board is the green table panel.
    explicit QuickInstructions(QWidget *board);

    // Help > "Quick Instructions" (Ctrl+I), at any time.
    void open();
};

}  // namespace table
