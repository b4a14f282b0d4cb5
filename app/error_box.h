#pragma once
// The central error report's face: a modal box titled with the program's
// name. One box at a time: errors raised while it is open (messages keep
// being handled under it) are added to it, up to a few, and the rest dropped.
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <string>

namespace app {

class ErrorBox {
public:
    explicit ErrorBox(QString title) : title_(std::move(title)) {}
    // Shows text and returns when the user has closed the box; returns at
    // once when a box is already open.
    void report(const std::string &text);
    // The box on screen, if any.
    QMessageBox *open() const { return box_; }

private:
    QString title_;
    QPointer<QMessageBox> box_;
    int added_ = 0;
};

}  // namespace app
