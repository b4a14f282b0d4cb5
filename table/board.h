#pragma once
#include "table/open_ends.h"
#include "table/table_state.h"

#include <QObject>

#include <array>
#include <vector>

class QWidget;

namespace table {

class Glow;
class Picture;

// The table: the spinner, four arms of small bones, each arm's large end
// bone that doubles as the click target for playing onto it, the frame
// round the newest bone, and the face-down strips of both hands.
class Board : public QObject {
    Q_OBJECT
public:
    struct Cell {
        int bone = 0;
        bool horizontal = false;
        bool flipped = false;
    };

    // Builds the table's pictures on `table` and the strips on `outer`.
    Board(QWidget *table, QWidget *outer, TableState &state);

    // A new round's spinner on a board already cleared.
    void placespinner(int bone);
    void placebone(int arm, int pos, int bone, int orientation);
    void placeboardbone(int bone, int arm, int pos, bool flipped, bool horizontal);
    void countdoms(int seat, int count);
    // Shows a seat's bones left at a round's end face up in its strip.
    void showHandLeft(int seat, const std::vector<int> &bones);
    void clearboard();
    void resetPlaces();
    void paintSpinner();
    void frameLastPlaced(int arm, int pos);
    void hideLastPlaced();
    void clearPlacePictures();
    // Marks the arms that take bone (0 marks none).
    void markPlaces(int bone);

signals:
    // Mouse released over an arm's click target.
    void placeReleased(int arm);

private:
    TableState &state_;
    Picture *spinner_;
    Picture *lastPlaced_;
    std::array<std::array<Picture *, wire::kArmLength>, wire::kArms> bones_{};
    std::array<std::array<Cell, 28>, wire::kArms> cells_{};  // room beyond the last position, as the table has
    std::array<Picture *, wire::kArms> places_{};
    std::array<Glow *, wire::kArms> glows_{};
    openends::Ends ends_{};
    std::array<Picture *, wire::kSeats> doms_{};
};

}  // namespace table
