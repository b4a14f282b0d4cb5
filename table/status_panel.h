#pragma once
#include "wire/game.h"

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QWidget;

namespace table {

class Glow;
class Picture;
class PictureButton;

// The labels and buttons round the table: seat names and scores, the turn
// marker, the status line, the boneyard count, Draw/Pass/Start and the
// winner panel. It shows what it is told; the turn flow decides what.
class StatusPanel : public QObject {
    Q_OBJECT
public:
    static inline const QString kWaiting = QStringLiteral("<Waiting>");

    StatusPanel(QWidget *table, QWidget *outer);

    // Seats 1 and 2.
    QString name(int seat) const;
    void setName(int seat, const QString &name);
    // Whether the name shown is the seat's hint (the computer player's name
    // on seat 2): its departure is no player's.
    bool showsHint(int seat) const;
    void setScore(int seat, int score);
    // The pips a round added, "+n"; empty clears it.
    void setBonus(int seat, const QString &text);
    void clearBonuses();
    void showEyes(int seat, bool watching);
    // Moves the turn marker beside the seat's name and lights the seat's row.
    void pointAt(int seat);
    // Puts the row's light out; the marker stays where it is.
    void hideTurn();
    // How the last round ended, above the table until the next one.
    void showRoundSummary(const QString &text);
    void hideRoundSummary();

    void setStatus(const QString &text);
    void setBones(const QString &count);
    void setPlayToScore(const QString &target);

    // Exactly one of Draw and Pass, or neither.
    void showDraw();
    void showPass();
    void hideDrawPass();
    // As a click on Draw or Pass, only while that button shows.
    void pressDraw();
    void pressPass();
    void showStart(bool visible);

    void showWinner(const QString &text);
    void hideWinner();
    QString winnerText() const;

    // The widget a seat's right click opens the seat menu on: the name
    // label, or for slot 1 also the bones counter.
    QLabel *nameLabel(int seat) const;
    QLabel *bonesLabel() const { return bones_; }
    // Tab goes from first to Start, Draw and Pass.
    void chainFocusAfter(QWidget *first);

signals:
    void startClicked();
    void drawClicked();
    void passClicked();

private:
    QLabel *status_;
    Picture *turn_;
    Glow *turnGlow_;
    QLabel *roundSummary_;
    QLabel *playtoscore_;
    QLabel *bones_;
    PictureButton *draw_;
    PictureButton *pass_;
    PictureButton *start_;
    QWidget *winnerPanel_;
    QLabel *winner1_;
    QLabel *winner2_;
    std::array<QLabel *, wire::kSeats> names_{}, scores_{}, bonuses_{};
    std::array<Picture *, wire::kSeats> eyes_{};
};

}  // namespace table
