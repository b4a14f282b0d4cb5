#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace app {

namespace {
// Further errors a box takes while it is open; later ones are dropped.
constexpr int kAddedErrors = 5;
}  // namespace

void ErrorBox::report(const std::string &text)
{
    const QString line = QString::fromStdString(text);
    if (box_) {
        if (added_ < kAddedErrors) {
            ++added_;
            box_->setText(box_->text() + "\n" + line);
        }
        return;
    }
    QMessageBox box(QMessageBox::Critical, title_, line, QMessageBox::Ok, QApplication::activeWindow());
    box_ = &box;
    added_ = 0;
    box.exec();
}

}  // namespace app
