#pragma once
#include <QDialog>

// Asks the host's player for the score to play to before a game starts.
class Tgamestart : public QDialog {
    Q_OBJECT
public:
    explicit Tgamestart(QWidget *parent = nullptr);
};
