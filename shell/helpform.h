#pragma once
#include <QWidget>

// The help window.
class Thelp : public QWidget {
    Q_OBJECT
public:
    explicit Thelp(QWidget *parent = nullptr);
};
