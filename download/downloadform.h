#pragma once
#include <QWidget>

namespace download {

// Offers to fetch and start the lobby program.
class Tdownload : public QWidget {
    Q_OBJECT
public:
    explicit Tdownload(QWidget *parent = nullptr);
};

}  // namespace download
