/*
 * Builds and repaints the domino table. The constructor creates every picture once, and later
 * calls only clear, redraw, move, show or hide them. The window's zoom module places them in table
 * coordinates, so they follow the zoom factor. Each bone laid is kept in cells_, and each arm's
 * outermost bone in ends_. markPlaces passes ends_ and the spinner from the shared TableState to
 * openends::accepting to choose which arms glow. A round runs clearboard, then placespinner, then
 * placebone for each bone laid.
 */
#include "table/board.h"

#include "shell/zoom.h"
#include "table/board_geometry.h"
#include "table/glow.h"
#include "table/picture.h"
#include "table/spoken.h"

namespace table {

using resources::List;

namespace {
// Warm light round a place that takes the lifted bone.
const QColor kPlaceGlow(255, 214, 90, 200);
}  // namespace

Board::Board(QWidget *table, QWidget *outer, TableState &state) : QObject(table), state_(state)
{
    // Creation order is stacking order: the frame lies beneath the end bones
    // so only its rim shows round the newest one.
    for (int arm = 1; arm <= wire::kArms; ++arm)
        for (int pos = 1; pos <= wire::kArmLength; ++pos) {
            // Names join arm and position, so arm 2 position 3 becomes image_bone23.
            auto *p = new Picture(QString("image_bone%1%2").arg(arm).arg(pos), table);
            // Each cell's size follows its segment's direction: the sideways small size where the
            // arm runs across, the upright one where it runs up or down.
            shell::zoom::place(p, QRect(boardgeo::cell(arm, pos),
                                        boardgeo::horizontal(arm, pos) ? boardgeo::kSmallH : boardgeo::kSmallV));
            bones_[arm - 1][pos - 1] = p;
        }
    spinner_ = new Picture("image_spinner", table);
    shell::zoom::place(spinner_, {371, 172, 33, 17});
    // Stays hidden until frameLastPlaced puts it round a bone.
    lastPlaced_ = new Picture("image_lastplaced", table, resources::lastPlacedFrame);
    shell::zoom::place(lastPlaced_, {278, 160, 70, 38});
    lastPlaced_->hide();
    for (int arm = 1; arm <= wire::kArms; ++arm)
        glows_[arm - 1] = new Glow(QString("glow_%1").arg(arm), kPlaceGlow, table);
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        auto *p = new Picture(QString("place_%1").arg(arm), table);
        p->setHint(QString::number(arm));
        p->setCursor(Qt::PointingHandCursor);
        // The arm is captured, so the one signal tells the receiver which click target was
        // released.
        connect(p, &Picture::mouseUp, this, [this, arm] { emit placeReleased(arm); });
        places_[arm - 1] = p;
    }
    // resetPlaces draws a face-down marker on each arm, and clearPlacePictures then wipes it and
    // sets the empty-place spoken name, so a new board shows no markers until placespinner calls
    // resetPlaces.
    resetPlaces();
    clearPlacePictures();
    for (int seat = 1; seat <= wire::kSeats; ++seat) {
        auto *d = new Picture(QString("image_doms%1").arg(seat), outer);
        // Seat 1's strip lies 33 units above seat 2's, the height of one upright small bone.
        shell::zoom::place(d, {199, seat == 1 ? 457 : 490, 17, 33});
        doms_[seat - 1] = d;
    }
}

void Board::placespinner(int bone)
{
    // Kept in the shared state so other parts and clearboard see the same spinner.
    state_.spinnerbone = bone;
    hideLastPlaced();
    paintSpinner();
    // resetPlaces also empties ends_, so every arm counts as open and empty after a new spinner.
    resetPlaces();
}

void Board::paintSpinner()
{
    spinner_->clear();
    // A spinner of 0 means none, and the picture stays blank.
    if (state_.spinnerbone == 0)
        return;
    faces::small(*spinner_, true, gettopnum(state_.spinnerbone), getbotnum(state_.spinnerbone));
}

void Board::resetPlaces()
{
    ends_ = {};
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        Picture *p = places_[arm - 1];
        // Arms 1 and 3 run up and down from the spinner and get the upright large marker; arms 2
        // and 4 run sideways.
        const bool upright = arm == 1 || arm == 3;
        p->show();
        p->clear();
        shell::zoom::place(p, QRect(boardgeo::emptyPlace(arm), upright ? boardgeo::kLargeV : boardgeo::kLargeH));
        p->draw(upright ? List::back_v : List::back_h, 1, {0, 0});
        p->setAccessibleName(spoken::place(arm));
    }
}

void Board::placebone(int arm, int pos, int bone, int orientation)
{
    if (!boardgeo::valid(arm, pos))
        return;  // nothing to draw outside the table
    Cell &c = cells_[arm - 1][pos - 1];
    c = {bone, boardgeo::horizontal(arm, pos), boardgeo::flipped(arm, pos, orientation)};
    placeboardbone(bone, arm, pos, c.flipped, c.horizontal);
    // Only a position at or beyond the recorded end replaces it, so redrawing a bone further in
    // leaves the open end alone.
    if (pos >= ends_[arm - 1].pos)
        ends_[arm - 1] = {pos, bone, orientation};

    Picture *p = places_[arm - 1];
    p->setVisible(pos != wire::kArmLength);  // a full arm takes no more bones
    // The large end bone moves to just beyond pos and repeats this bone's faces. Its spoken name
    // changes with it, so the click target always shows and names the arm's open end.
    shell::zoom::move(p, boardgeo::getplacetop(arm, pos));
    int first = 0, second = 0;
    // inOrder uses the flipped flag to choose which face comes first, so the small and large
    // pictures of one bone agree.
    faces::inOrder(bone, c.flipped, first, second);
    faces::large(*p, c.horizontal, first, second);
    p->setAccessibleName(spoken::place(arm, first, second));
}

void Board::placeboardbone(int bone, int arm, int pos, bool flipped, bool horizontal)
{
    Picture *p = bones_[arm - 1][pos - 1];
    p->clear();
    int first = 0, second = 0;
    faces::inOrder(bone, flipped, first, second);
    faces::small(*p, horizontal, first, second);
}

void Board::frameLastPlaced(int arm, int pos)
{
    if (!boardgeo::valid(arm, pos))
        return;
    // The frame is 2 units larger on every side than the large end bone, so 66x34 becomes 70x38
    // and 34x66 becomes 38x70. It therefore starts 2 up and 2 left.
    const QPoint at = boardgeo::getplacetop(arm, pos) - QPoint(2, 2);
    // Reads the cell that placebone recorded, so this has to follow placebone for the same arm and
    // position.
    const bool h = cells_[arm - 1][pos - 1].horizontal;
    shell::zoom::place(lastPlaced_, {at.x(), at.y(), h ? 70 : 38, h ? 38 : 70});
    lastPlaced_->show();
}

void Board::hideLastPlaced() { lastPlaced_->hide(); }

void Board::clearPlacePictures()
{
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        places_[arm - 1]->clear();
        places_[arm - 1]->setAccessibleName(spoken::emptyPlace(arm));
    }
}

void Board::countdoms(int seat, int count)
{
    if (!wire::isSeat(seat))
        return;
    Picture *d = doms_[seat - 1];
    d->clear();
    // With the clamp, a negative count draws nothing. A count of 7 gives a strip 119 wide, with
    // backs at x 0, 17, ... 102.
    count = std::clamp(count, 0, wire::bones::kBoneCount);
    shell::zoom::resize(d, {17 * count, 33});
    for (int i = 0; i < count; ++i)
        d->draw(List::little_back_v, 1, {17 * i, 0});
}

void Board::showHandLeft(int seat, const std::vector<int> &bones)
{
    Picture *d = doms_[seat - 1];
    d->clear();
    // The same layout as countdoms, but face up: each bone is drawn upright, 17 units right of the
    // one before.
    shell::zoom::resize(d, {17 * int(bones.size()), 33});
    for (std::size_t i = 0; i < bones.size(); ++i)
        faces::small(*d, false, gettopnum(bones[i]), getbotnum(bones[i]), 17 * int(i));
}

void Board::clearboard()
{
    spinner_->clear();
    for (auto &arm : bones_)
        for (Picture *p : arm)
            p->clear();
    clearPlacePictures();
    // Each seat's strip is refilled with a full hand of backs.
    for (int seat = 1; seat <= wire::kSeats; ++seat)
        countdoms(seat, wire::kHandSize);
    // Zero here makes paintSpinner draw nothing.
    state_.spinnerbone = 0;
    ends_ = {};
}

void Board::markPlaces(int bone)
{
    const auto takes = openends::accepting(bone, state_.spinnerbone, ends_);
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        Glow *g = glows_[arm - 1];
        const Picture *place = places_[arm - 1];
        // A hidden place means the arm is full, because placebone hides it at the last position,
        // so a full arm never glows even when its end would match.
        if (takes[arm - 1] && !place->isHidden())
            g->surround(shell::zoom::placeOf(place));
        else
            g->hide();
    }
}

}  // namespace table
