#pragma once
#include <QWidget>

namespace tally {

// The record of games and wins against chosen opponents.
class Ttallylist : public QWidget {
    Q_OBJECT
public:
    explicit Ttallylist(QWidget *parent = nullptr);
};

}  // namespace tally
