#pragma once
#include <QWidget>

class QLabel;

namespace shell {


// The about window; its version label is the version the game speaks.
class Tabout : public QWidget {
    Q_OBJECT
public:
    explicit Tabout(QWidget *parent = nullptr);
    QString versionText() const;

private:
    QLabel *version_;
};

}  // namespace shell
