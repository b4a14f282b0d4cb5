#pragma once
#include "resources/artwork.h"

#include <QAbstractButton>

namespace table {

// A button drawn from the artwork, with its text as a fallback.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString &name, resources::Button which, const QString &text, QWidget *parent);
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    resources::Button which_;
};

}  // namespace table
