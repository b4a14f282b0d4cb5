#pragma once
#include <QWidget>

namespace shell {

// The list of onlookers, with removal for the host.
class Tspylist : public QWidget {
    Q_OBJECT
public:
    explicit Tspylist(QWidget *parent = nullptr);
};

}  // namespace shell
