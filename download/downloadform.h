#pragma once
#include <QWidget>

// Offers to fetch and start the lobby program.
class Tdownload : public QWidget {
    Q_OBJECT
public:
    explicit Tdownload(QWidget *parent = nullptr);
};
