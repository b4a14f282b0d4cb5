#pragma once
#include <QObject>

#include <array>

class QLabel;
class QWidget;

namespace table {

class Picture;
class PictureButton;

// The labels and buttons round the table: seat names and scores, the turn
// marker, the status line, the boneyard count, Draw/Pass/Start and the
// winner panel. Only the widgets; the turn flow decides what they show.
class StatusPanel : public QObject {
    Q_OBJECT
public:
    static inline const QString kWaiting = QStringLiteral("<Waiting>");

    StatusPanel(QWidget *table, QWidget *outer);

    QLabel *playername(int seat) const { return names_[seat - 1]; }
    QLabel *score(int seat) const { return scores_[seat - 1]; }
    QLabel *bonus(int seat) const { return bonuses_[seat - 1]; }
    Picture *eyes(int seat) const { return eyes_[seat - 1]; }
    // The hint text of a seat's name label.
    static QString hintOf(QLabel *label);

    QLabel *status;
    Picture *turn;
    QLabel *playtoscore;
    QLabel *bones;
    PictureButton *draw;
    PictureButton *pass;
    PictureButton *start;
    QWidget *winnerPanel;
    QLabel *winner1;
    QLabel *winner2;

private:
    std::array<QLabel *, 2> names_{}, scores_{}, bonuses_{};
    std::array<Picture *, 2> eyes_{};
};

}  // namespace table
