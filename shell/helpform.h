#pragma once
#include <QWidget>

namespace shell {

// The help window.
class Thelp : public QWidget {
    Q_OBJECT
public:
    explicit Thelp(QWidget *parent = nullptr);
};

}  // namespace shell
